"""The game window's size on displays of several densities: whole multiples of
96 dpi from the desktop's Xft.dpi resource, else from the screen's size in
millimetres, lowered while the window would not fit the screen.

Usage: window_scale.py GULPO_BINARY
"""
import sys
import time

from gulpo_e2e import Game, Layout, check_window
from x_session import XvfbDisplay

# screen, density the server reports, X resources the desktop set, client area
CASES = [
    ("800x600", None, "", (384, 525)),
    ("3840x2160", 192, "", (768, 1050)),
    ("3840x2160", 288, "", (1152, 1575)),
    ("3840x2160", 96, "Xft.dpi:\t192\n", (768, 1050)),
    ("3840x2160", 192, "Xft.dpi:\t96\n", (384, 525)),   # the desktop's setting wins
    ("3840x2160", 96, "Xft.dpi:\t191\n", (384, 525)),   # whole multiples only
    ("3840x2160", 96, "Xft.dpi:\t300\n", (1152, 1575)),
    ("3840x2160", 192, "Xft.dpi:\tlarge\n", (768, 1050)),  # no number: the screen's size counts
    ("3840x2160", 192, "Xcursor.size:\t48\n", (768, 1050)),
    ("1600x1000", 192, "", (384, 525)),   # 1050 rows do not fit
    ("3840x1200", 288, "", (768, 1050)),  # 3 times does not fit, 2 times does
]


def window_size(binary, screen, dpi, resources, expected):
    xvfb = XvfbDisplay(screen=f"{screen}x24", dpi=dpi)
    try:
        if resources:
            xvfb.load_resources(resources)
        game = Game(binary, xvfb, Layout(expected[0] // 384))
        try:
            check_window(game)
            game.drawn_frame()
            sent = time.monotonic()
            game.window.click_close_box()
            game.expect_exit("the close box", sent)
        finally:
            game.kill()
    finally:
        xvfb.close()


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    failures = []
    for screen, dpi, resources, expected in CASES:
        case = f"{screen} at {dpi or 'default'} dpi, resources {resources!r}"
        try:
            window_size(argv[1], screen, dpi, resources, expected)
            print(f"{case}: {expected[0]} by {expected[1]}")
        except AssertionError as fault:
            failures.append(f"{case}: {fault}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
