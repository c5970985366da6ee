"""The window's scale under a window manager: its frame counts against the
work area, as the window manager reports it or with an allowance when it does
not; and a window manager that forces a larger size gets black around the game.

Usage: window_fit.py GULPO_BINARY
"""
import os
import subprocess
import sys

from gulpo_e2e import AT_96_DPI, Game, Layout, board_faults, is_black
from x_session import XvfbDisplay, end_with_parent

HERE = os.path.dirname(os.path.abspath(__file__))

# screen, dpi, the window manager's frame (left, right, top, bottom), its options, client area
CASES = [
    ("1920x1080", 192, (1, 1, 36, 1), [], (384, 525)),        # 1050 rows and a title bar do not fit 1080
    ("1920x1080", 192, (0, 0, 0, 0), [], (768, 1050)),        # a frameless window manager: they do
    ("1920x1200", 192, (1, 1, 36, 1), [], (768, 1050)),
    ("1920x1200", 192, (1, 1, 36, 1), ["--workarea-height", "1080"], (384, 525)),  # a panel takes 120 rows
    ("1920x1080", 192, (0, 0, 0, 0), ["--no-frame-requests"], (384, 525)),  # no answer: the allowance counts
    ("1920x1200", 192, (0, 0, 0, 0), ["--no-frame-requests"], (768, 1050)),
]


def start_wm(xvfb, extents, options):
    wm = subprocess.Popen(["/usr/bin/python3", "-B", os.path.join(HERE, "fake_wm.py"), xvfb.name,
                           ",".join(map(str, extents)), *options],
                          stdout=subprocess.PIPE, text=True, preexec_fn=end_with_parent)
    if wm.stdout.readline().strip() != "ready":
        wm.kill()
        raise AssertionError("the window manager did not start")
    return wm


def one_case(binary, screen, dpi, extents, options, expected):
    xvfb = XvfbDisplay(screen=f"{screen}x24", dpi=dpi)
    wm = start_wm(xvfb, extents, options)
    try:
        game = Game(binary, xvfb, Layout(expected[0] // 384))
        try:
            assert game.window.size() == expected, f"client area {game.window.size()}, not {expected}"
            game.drawn_frame()
        finally:
            game.kill()
    finally:
        wm.kill()
        wm.wait()
        xvfb.close()


def forced_larger(binary):
    """A window manager that gives the window more room than it asked for."""
    xvfb = XvfbDisplay()
    wm = start_wm(xvfb, (0, 0, 0, 0), ["--force", "500x600"])
    try:
        game = Game(binary, xvfb, AT_96_DPI)
        try:
            assert game.window.size() == (500, 600), f"not forced: {game.window.size()}"
            shot = game.drawn_frame()
            faults = board_faults(shot)
            assert not faults, "; ".join(faults[:3])
            outside = [(x, y) for y in range(0, 600, 3) for x in range(0, 500, 3)
                       if (x >= 384 or y >= 525) and not is_black(shot.getpixel((x, y)))]
            assert not outside, f"outside the game's area, {len(outside)} pixels not black, e.g. " \
                                f"{outside[0]} {shot.getpixel(outside[0])}"
        finally:
            game.kill()
    finally:
        wm.kill()
        wm.wait()
        xvfb.close()


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    failures = []
    for screen, dpi, extents, options, expected in CASES:
        case = f"{screen} at {dpi} dpi, frame {extents} {' '.join(options)}"
        try:
            one_case(argv[1], screen, dpi, extents, options, expected)
            print(f"{case}: {expected[0]} by {expected[1]}")
        except AssertionError as fault:
            failures.append(f"{case}: {fault}")
    try:
        forced_larger(argv[1])
        print("forced to 500 by 600: black around the game")
    except AssertionError as fault:
        failures.append(f"forced to 500 by 600: {fault}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
