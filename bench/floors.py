"""The game against the least a present can do, on the same areas.

record_areas: gulpo-bench-frames plays the bench's fixed game on virtual
time on an Xvfb of depth 24 and writes the area of every image the game's
X11 present puts (link_hooks.h): the game's own changed areas, tick by tick.
The minimal presents (gulpo-bench-x11-floor, gulpo-bench-wayland-floor) send
those areas from a given tick on; presents.py runs them beside the games, in
step with them.

instructions: the whole loop's instructions per frame of ordinary play,
counted by callgrind over every thread of gulpo-bench-loop --bare, played
by the scripted player, with the game's clock slowed 20 times from FIRST_TICK
on (slow_clock.h), so that under callgrind every base tick still gets its
frame. The counts are of the slowed stretch only, from half a second into
it (a loop that fell behind under valgrind during the countdown has caught
up by then) to its end.

protocol: the game and the minimal client on two westons at once, each
under WAYLAND_DEBUG=client, after the countdown: commits a second of the
busiest surface while it has something to draw (a caught player's still
stretch left out), and the pixels damaged per commit over all surfaces, as
the protocol log gives them.
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from wayland_protocol import window_commits  # noqa: E402
from weston_session import WestonSession  # noqa: E402
from x_session import XvfbDisplay  # noqa: E402

# Base tick 300, 3 s in: "GO!" was shown at 2 s and is gone; everything moves.
FIRST_TICK = 300
SLOW_S = 1.5  # of game time counted, slowed: 150 base ticks, 30 s of real time
SETTLE_S = 0.5  # slowed, before the count (slow_clock.h's kSettleMs)
PROTOCOL_WARM_UP_S = 4.5
PROTOCOL_S = 8.0
# A gap between commits longer than this is a stretch with nothing to draw.
STILL_MS = 250


def json_line(text):
    return json.loads([line for line in text.splitlines() if line.startswith("{")][-1])


def record_areas(build, path, seconds):
    """Writes the game's areas of its first `seconds` to `path`; returns the
    mean pixels a tick of ordinary play."""
    with XvfbDisplay(screen="800x600x24", connect=False) as server:
        subprocess.run([f"{build}/bench/gulpo-bench-frames", str(seconds)],
                       env=dict(server.env(), GULPO_BENCH_AREAS=path), check=True, capture_output=True, timeout=120)
    pixels = {}
    with open(path) as f:
        for line in f:
            tick, _, _, w, h = map(int, line.split())
            if tick >= FIRST_TICK:
                pixels[tick] = pixels.get(tick, 0) + w * h
    ticks = max(pixels) - FIRST_TICK + 1
    return sum(pixels.values()) / ticks


def callgrind_total(folder):
    """Instructions of the dump named "slowed play"."""
    for name in glob.glob(os.path.join(folder, "cg.*")):
        with open(name) as f:
            text = f.read()
        if "slowed play" in text:
            found = re.search(r"^(?:summary|totals): (\d+)", text, re.M)
            if found:
                return int(found.group(1))
    raise RuntimeError("callgrind wrote no counts of the slowed play")


def instructions(build, depths=(24, 30)):
    """{depth: (instructions per frame, frames, base ticks)}; the depths run at once."""
    seconds = FIRST_TICK / 100 + SETTLE_S + SLOW_S
    runs = []
    try:
        for depth in depths:
            server = XvfbDisplay(screen=f"800x600x{depth}", connect=False)
            folder = tempfile.mkdtemp(prefix="gulpo-callgrind-")
            env = dict(server.env(), GULPO_BENCH_SLOW_AFTER_MS=str(FIRST_TICK * 10))
            game = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={folder}/cg.%p",
                                     f"{build}/bench/gulpo-bench-loop", str(seconds), "--bare"],
                                    env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            runs.append((depth, server, folder, game))
        out = {}
        for depth, _, folder, game in runs:
            text, _ = game.communicate(timeout=600)
            if game.returncode != 0:
                raise RuntimeError(f"gulpo-bench-loop under callgrind failed at depth {depth}")
            r = json_line(text)
            out[depth] = (callgrind_total(folder) / max(r["frames_slowed"], 1), r["frames_slowed"],
                          r["base_ticks_slowed"])
        return out
    finally:
        for _, server, folder, game in runs:
            if game.poll() is None:
                game.kill()
                game.wait()
            server.close()
            for name in glob.glob(os.path.join(folder, "*")):
                os.remove(name)
            os.rmdir(folder)


REQUEST = re.compile(r"^\[\s*(\d+)\.(\d+)\]\s+(?:\{[^}]*\}\s+)?-> wl_surface@(\d+)\.(commit|damage|damage_buffer)\((.*)\)")


def protocol_figures(log, warm_up_s):
    """From a WAYLAND_DEBUG=client log: ((commits a second, seconds counted)
    of the surface that commits most (frames_a_second), pixels weston redraws
    per such commit over the window's surfaces, commits). Damage under an
    opaque subsurface is left out, as weston leaves it out
    (wayland_protocol.py): SDL damages its whole surface after each frame
    shown, under the game's opaque subsurface."""
    with open(log, errors="replace") as f:
        lines = f.read().splitlines()
    commits, warm, first = {}, [], None
    for line in lines:
        found = REQUEST.match(line)
        if not found:
            warm.append(line)
            continue
        ms = int(found.group(1)) + int(found.group(2)) / 1000
        first = ms if first is None else first
        if ms - first < warm_up_s * 1000:
            warm.append(line)
        elif found.group(4) == "commit":
            commits.setdefault(found.group(3), []).append(ms)
    if not commits:
        raise RuntimeError(f"no commits in the protocol log {log}")
    # The window's commits after the warm-up: those of the whole log less
    # those of its requests before.
    shown = sum(c.shown for c in window_commits("\n".join(lines))[len(window_commits("\n".join(warm))):])
    busiest = max(commits.values(), key=len)
    return frames_a_second(busiest), shown / len(busiest), len(busiest)


def frames_a_second(commits_ms):
    """(frames a second, seconds counted) over the stretches in which the
    window had something to show. In play the clock's label alone changes
    every 200 ms; a longer gap between commits is a caught player's still
    stretch (every mover stopped for 2.5 s, then the countdown), in which a
    frame a second is all there is to draw, and is left out."""
    frames, seconds = 0, 0.0
    for was, now in zip(commits_ms, commits_ms[1:]):
        if now - was <= STILL_MS:
            frames += 1
            seconds += (now - was) / 1000
    return (frames / seconds if seconds > 0 else 0.0), seconds


def protocol(build, areas):
    """{"game": figures, "floor": figures} (protocol_figures), run side by side."""
    seconds = PROTOCOL_WARM_UP_S + PROTOCOL_S
    # The client's log is read from half a second in: it then sends the areas
    # of the ticks that the game's log covers.
    first = int(PROTOCOL_WARM_UP_S * 100) - 50
    commands = {"game": [f"{build}/bench/gulpo-bench-loop", str(seconds), "--bare"],
                "floor": [f"{build}/bench/gulpo-bench-wayland-floor", areas, str(seconds), str(first)]}
    sessions, processes, logs = [], {}, {}
    try:
        for name, command in commands.items():
            session = WestonSession()
            sessions.append(session)
            logs[name] = tempfile.NamedTemporaryFile("w+", prefix=f"gulpo-protocol-{name}-")
            processes[name] = subprocess.Popen(command, env=dict(session.env(), WAYLAND_DEBUG="client"),
                                               stdout=subprocess.DEVNULL, stderr=logs[name])
        for name, p in processes.items():
            if p.wait(timeout=seconds + 60) != 0:
                raise RuntimeError(f"{name} under WAYLAND_DEBUG failed, status {p.returncode}")
        return {"game": protocol_figures(logs["game"].name, PROTOCOL_WARM_UP_S),
                "floor": protocol_figures(logs["floor"].name, 0.5)}
    finally:
        for p in processes.values():
            if p.poll() is None:
                p.kill()
                p.wait()
        for session in sessions:
            session.close()
        for log in logs.values():
            log.close()


def rows(ipf, areas_px, proto, mark):
    out = []
    for depth, (per_frame, frames, ticks) in sorted(ipf.items()):
        target = "≤ 15,000" if depth == 24 else "≤ 1.15 × depth 24"
        ok = per_frame <= 15000 if depth == 24 else per_frame <= 1.15 * ipf[24][0]
        out.append((f"Instructions per frame, whole process, ordinary play (callgrind, clock slowed 20×): "
                    f"X11 depth {depth}", target,
                    f"{per_frame:,.0f} ({frames} frames in {ticks} base ticks)"
                    + (f"; {per_frame / ipf[24][0]:.2f} × depth 24" if depth != 24 else ""), mark(ok)))
    game, floor = proto["game"], proto["floor"]
    (game_rate, game_s), (floor_rate, _) = game[0], floor[0]
    out.append(("Wayland (protocol log): frames a second, the game ÷ the minimal client",
                "within 10 %", f"{game_rate:.1f} ÷ {floor_rate:.1f} = {game_rate / floor_rate:.2f} "
                f"(the game's {game_s:.1f} s with something to draw)",
                mark(abs(game_rate / floor_rate - 1) <= 0.1)))
    out.append(("Wayland (protocol log): pixels weston redraws per frame, the game ÷ the minimal client's (the "
                "changed areas)", "≤ 2",
                f"{game[1]:,.0f} ÷ {floor[1]:,.0f} = {game[1] / floor[1]:.1f}; the areas average "
                f"{areas_px:,.0f} pixels a tick", mark(game[1] / floor[1] <= 2)))
    return out
