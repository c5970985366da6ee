"""The game and its X server beside the floor of any 10 ms game, in one run.

Under one Xvfb, three processes run at once: the game's own loop
(gulpo-bench-loop --bare, played by the scripted player), and beside it the
floor, a bare thread that wakes at 100 Hz on absolute deadlines and does
nothing else (gulpo-bench-timer). Their costs are read from /proc over the
same stretch of time: CPU from schedstat (nanoseconds on a CPU) of the
game's loop thread, the floor's thread and every thread of the X server;
wakes from the voluntary context switches of the loop's thread. Frames and
bytes sent come from the loop's own count (link_hooks.h). Absolute figures
move with the machine's load; the ratios to the floor, taken in the same
seconds, are the figures that count.

Stretches of playing and of minimised, in turn, three times over (the
floor's own small cost is noisy, so the table takes the median of each
figure). No window manager runs under the
bench's Xvfb, so the bench minimises the window as a window manager does
(ICCCM's iconic state is the window unmapped by the window manager): it
unmaps the window from another client, and maps it again after the
stretch. SDL reports that as the window hidden, and then shown.
"""
import os
import struct
import subprocess
import tempfile
import time

from x_session import GameWindow

CAPTION_REGEX = r"^Gulpo \(Esc to quit\)$"
WARM_UP_S = 4.0  # the countdown ("Ready?", "Set...", "GO!") is over
SETTLE_S = 0.5   # after the window is unmapped


def cpu_ns(pid, tid=None):
    """Nanoseconds on a CPU: of one thread, or summed over every thread."""
    tids = [tid] if tid is not None else os.listdir(f"/proc/{pid}/task")
    total = 0
    for t in tids:
        try:
            with open(f"/proc/{pid}/task/{t}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def voluntary_switches(pid):
    """Of the process's first thread: each is one sleep and one wake."""
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise RuntimeError("no voluntary_ctxt_switches")


class Sample:
    def __init__(self, game, floor, server, counters):
        self.time = time.monotonic()
        self.game_cpu = cpu_ns(game, game)
        self.floor_cpu = cpu_ns(floor, floor)
        self.server_cpu = cpu_ns(server)
        self.game_wakes = voluntary_switches(game)
        self.floor_wakes = voluntary_switches(floor)
        with open(counters, "rb") as f:
            self.frames, self.bytes = struct.unpack("<QQ", f.read(16))


def stretch(a, b):
    seconds = b.time - a.time
    floor = max(b.floor_cpu - a.floor_cpu, 1)
    return {
        "seconds": seconds,
        "game_cpu_pct": 100 * (b.game_cpu - a.game_cpu) / (seconds * 1e9),
        "server_cpu_pct": 100 * (b.server_cpu - a.server_cpu) / (seconds * 1e9),
        "floor_cpu_pct": 100 * floor / (seconds * 1e9),
        "game_ratio": (b.game_cpu - a.game_cpu) / floor,
        "server_ratio": (b.server_cpu - a.server_cpu) / floor,
        "game_wakes_per_s": (b.game_wakes - a.game_wakes) / seconds,
        "floor_wakes_per_s": (b.floor_wakes - a.floor_wakes) / seconds,
        "frames": b.frames - a.frames,
        "frames_per_s": (b.frames - a.frames) / seconds,
        "bytes_per_s": (b.bytes - a.bytes) / seconds,
    }


def measure(build, server, playing_s, minimised_s, cycles=3):
    """Plays, minimises and restores the window `cycles` times; returns the
    playing and the minimised stretches, each a list of dicts of figures."""
    total = WARM_UP_S + cycles * (playing_s + SETTLE_S + minimised_s + SETTLE_S) + 1.0
    with tempfile.NamedTemporaryFile(prefix="gulpo-bench-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None,
                                     delete=False) as f:
        counters = f.name
    env = dict(server.env(), GULPO_BENCH_COUNTERS=counters)
    floor = subprocess.Popen([f"{build}/bench/gulpo-bench-timer", str(total + 1.0)], stdout=subprocess.DEVNULL)
    game = subprocess.Popen([f"{build}/bench/gulpo-bench-loop", str(total), "--bare"], env=env,
                            stdout=subprocess.PIPE, text=True)
    try:
        if game.stdout.readline().strip() != "started":
            raise RuntimeError("gulpo-bench-loop did not start")
        window = GameWindow(server, CAPTION_REGEX)
        xwindow = server.x.create_resource_object("window", window.id)
        time.sleep(WARM_UP_S)

        pids = (game.pid, floor.pid, server.server.pid, counters)
        playing, minimised = [], []
        for _ in range(cycles):
            start = Sample(*pids)
            time.sleep(playing_s)
            playing.append(stretch(start, Sample(*pids)))
            xwindow.unmap()
            server.x.sync()
            time.sleep(SETTLE_S)
            start = Sample(*pids)
            time.sleep(minimised_s)
            minimised.append(stretch(start, Sample(*pids)))
            xwindow.map()
            server.x.sync()
            time.sleep(SETTLE_S)

        game.communicate(timeout=60)
        floor.wait(timeout=60)
        if game.returncode != 0:
            raise RuntimeError("gulpo-bench-loop failed")
        return playing, minimised
    finally:
        for p in (game, floor):
            if p.poll() is None:
                p.kill()
                p.wait()
        os.remove(counters)
