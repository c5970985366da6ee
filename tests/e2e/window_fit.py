"""The window's scale under a window manager: its frame counts against the
work area, as the window manager reports it or with an allowance when it does
not; and a window manager that forces a larger size gets black around the game.

Usage: window_fit.py GULPO_BINARY
"""
import contextlib
import os
import subprocess
import sys

from gulpo_e2e import AT_96_DPI, Game, Layout, board_faults, is_black
from x_session import XvfbDisplay, end_with_parent, kept_as_fault, run_check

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


@contextlib.contextmanager
def game_under_fake_wm(binary, screen, dpi, extents, options, layout):
    """A display of `screen` and `dpi` with the test's window manager on it
    (frame `extents`, its `options`) and the game started under it: yields the
    game; all three end with the block."""
    with XvfbDisplay(screen=f"{screen}x24", dpi=dpi) as xvfb:
        wm = subprocess.Popen(["/usr/bin/python3", "-B", os.path.join(HERE, "fake_wm.py"), xvfb.name,
                               ",".join(map(str, extents)), *options],
                              stdout=subprocess.PIPE, text=True, preexec_fn=end_with_parent)
        try:
            if wm.stdout.readline().strip() != "ready":
                raise AssertionError("the window manager did not start")
            game = Game(binary, xvfb, layout)
            try:
                yield game
            finally:
                game.kill()
        finally:
            wm.kill()
            wm.wait()


def one_case(binary, screen, dpi, extents, options, expected):
    with game_under_fake_wm(binary, screen, dpi, extents, options, Layout(expected[0] // 384)) as game:
        assert game.window.size() == expected, f"client area {game.window.size()}, not {expected}"
        game.drawn_frame()


def forced_larger(binary):
    """A window manager that gives the window more room than it asked for."""
    with game_under_fake_wm(binary, "800x600", None, (0, 0, 0, 0), ["--force", "500x600"], AT_96_DPI) as game:
        assert game.window.size() == (500, 600), f"not forced: {game.window.size()}"
        shot = game.drawn_frame()
        faults = board_faults(shot)
        assert not faults, "; ".join(faults[:3])
        outside = [(x, y) for y in range(0, 600, 3) for x in range(0, 500, 3)
                   if (x >= 384 or y >= 525) and not is_black(shot.getpixel((x, y)))]
        assert not outside, f"outside the game's area, {len(outside)} pixels not black, e.g. " \
                            f"{outside[0]} {shot.getpixel(outside[0])}"


def fits(binary):
    faults = []
    for screen, dpi, extents, options, expected in CASES:
        case = f"{screen} at {dpi} dpi, frame {extents} {' '.join(options)}"
        with kept_as_fault(faults, f"{case}: "):
            one_case(binary, screen, dpi, extents, options, expected)
            print(f"{case}: {expected[0]} by {expected[1]}")
    with kept_as_fault(faults, "forced to 500 by 600: "):
        forced_larger(binary)
        print("forced to 500 by 600: black around the game")
    return faults


if __name__ == "__main__":
    sys.exit(run_check(fits, sys.argv, __doc__))
