"""The Wayland present under weston, at an output scale of 1 or 2: what the
compositor shows after frames of only the changed areas equals what it shows
after the same scene is repainted whole (the frames come from
wayland_frames, which stops at each checkpoint until told to go on).

Usage: wayland_partial_whole.py WAYLAND_FRAMES_BINARY SCALE
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from gulpo_e2e import Layout  # noqa: E402
from wayland_weston import game_area_corner  # noqa: E402
from weston_session import WestonSession  # noqa: E402
from x_session import end_with_parent  # noqa: E402

FRAMES, EVERY = 400, 40
FADE_IN_S = 1.0  # weston fades a new window in: the first checkpoint waits it out


def steady_screenshot(session, timeout=5):
    """The output once three screenshots in a row agree: weston has put the
    frame it reported shown on its X window, and no animation of its own
    (the fade-in of a new window) is running."""
    deadline = time.monotonic() + timeout
    shots = [session.screenshot().tobytes()]
    while True:
        time.sleep(0.1)
        shot = session.screenshot()
        shots = shots[-1:] + [shot.tobytes()]
        if len(shots) == 2 and shots[0] == shots[1]:
            time.sleep(0.1)
            if session.screenshot().tobytes() == shots[1]:
                return shot
        if time.monotonic() > deadline:
            raise AssertionError("weston's output never settled")


def window_box(shot, layout):
    """Where the game's window is on the output: weston's own picture around
    it may still be fading in."""
    corner = game_area_corner(shot, layout)
    if corner is None:
        raise AssertionError("no maze on weston's output")
    left, top = corner
    w, h = layout.client_size
    return left, top, left + w, top + h


def first_difference(a, b):
    pa, pb = a.load(), b.load()
    width, height = a.size
    for y in range(height):
        for x in range(width):
            if pa[x, y] != pb[x, y]:
                return x, y, pa[x, y], pb[x, y]
    return None


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    binary, scale = argv[1], int(argv[2])
    layout = Layout(scale)
    session = WestonSession(scale=scale)
    faults = []
    try:
        frames = subprocess.Popen([binary, str(scale), str(FRAMES), str(EVERY)], env=session.env(),
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                  preexec_fn=end_with_parent)
        checked = 0
        partial = None
        for line in frames.stdout:
            kind, base = line.split()
            if checked == 0 and kind == "partial":
                time.sleep(FADE_IN_S)
            shot = steady_screenshot(session)
            if kind == "partial":
                partial = shot
            else:
                box = window_box(partial, layout)
                found = first_difference(partial.crop(box), shot.crop(box))
                if found:
                    faults.append(f"scale {scale}, frame {base}: at {found[:2]} partial {found[2]}, whole {found[3]}")
                checked += 1
            frames.stdin.write("go on\n")
            frames.stdin.flush()
        status = frames.wait(timeout=30)
        if status != 0:
            faults.append(f"scale {scale}: wayland_frames ended with status {status}")
        if checked < FRAMES // EVERY - 1:
            faults.append(f"scale {scale}: only {checked} checkpoints")
        if not faults:
            print(f"scale {scale}: {checked} checkpoints, partial and whole the same")
    finally:
        session.close()
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
