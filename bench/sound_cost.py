"""What the game's sound costs: the game replaying a recording under Xvfb,
with SDL's disk audio driver writing to /dev/null, once muted and once not.
Both runs replay the same game (bench/quiet_game.sim): its countdown and
first dots sound in its first 3.6 s, then nothing sounds to its end.

Read from /proc over the same stretches of both runs: wakes (voluntary
context switches) and CPU of every thread of the process. While sounding,
the audio device's thread wakes once per 10 ms buffer; after a second of
silence the device is closed and the figures must be the muted run's.
"""
import os
import subprocess
import time

from x_session import GameWindow

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDING = os.path.join(HERE, "quiet_game.sim")
CAPTION_REGEX = r"^Gulpo replay \(Esc to quit\)$"
SOUNDING = (0.5, 3.5)  # s after the window shows: the device is open
SILENT = (6.0, 20.0)   # s: more than a second after the last sound (3.6 s)


def threads_total(pid):
    """(voluntary context switches, ns on a CPU) summed over every thread."""
    wakes = cpu = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                wakes += next(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches:"))
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                cpu += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile (the audio device's, once closed)
    return wakes, cpu


def run(build, server, muted):
    """Wakes per second and CPU (%) over SOUNDING and over SILENT."""
    env = dict(server.env(), SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    args = [f"{build}/gulpo", "--replay", RECORDING] + (["--mute"] if muted else [])
    game = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        GameWindow(server, CAPTION_REGEX)
        shown = time.monotonic()
        figures = []
        for start, end in (SOUNDING, SILENT):
            time.sleep(max(0.0, shown + start - time.monotonic()))
            a, a_at = threads_total(game.pid), time.monotonic()
            time.sleep(max(0.0, shown + end - time.monotonic()))
            b, b_at = threads_total(game.pid), time.monotonic()
            seconds = b_at - a_at
            figures.append({"wakes_per_s": (b[0] - a[0]) / seconds, "cpu_pct": 100 * (b[1] - a[1]) / (seconds * 1e9)})
        game.wait(timeout=60)
        return figures
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def measure(build, server):
    return run(build, server, muted=True), run(build, server, muted=False)


def rows(figures, mark):
    (muted_sounding, muted_silent), (sounding, silent) = figures
    name = "Sound, a replay under Xvfb, disk audio driver"
    extra = sounding["wakes_per_s"] - muted_sounding["wakes_per_s"]
    wakes = silent["wakes_per_s"] / max(muted_silent["wakes_per_s"], 1e-9)
    cpu = silent["cpu_pct"] / max(muted_silent["cpu_pct"], 1e-9)
    return [
        (f"{name}, sounding ({SOUNDING[1] - SOUNDING[0]:.0f} s): wakes per second of all threads, more than muted",
         "≤ 1 per 10 ms buffer (100)",
         f"{extra:.0f} ({sounding['wakes_per_s']:.0f} against {muted_sounding['wakes_per_s']:.0f} muted); "
         f"CPU {sounding['cpu_pct']:.2f} % against {muted_sounding['cpu_pct']:.2f} %", mark(extra <= 105)),
        (f"{name}, silent ({SILENT[1] - SILENT[0]:.0f} s, device closed): wakes per second, sound on ÷ muted",
         "1 (no wake of its own)",
         f"{wakes:.3f} ({silent['wakes_per_s']:.1f} against {muted_silent['wakes_per_s']:.1f})",
         mark(wakes <= 1.02)),
        (f"{name}, silent: CPU of all threads, sound on ÷ muted", "≈ 1",
         f"{cpu:.2f} ({silent['cpu_pct']:.2f} % against {muted_silent['cpu_pct']:.2f} %)", mark(cpu <= 1.2)),
    ]
