"""The game window's size on displays of several densities: whole multiples of
96 dpi from the desktop's Xft.dpi resource, else from the screen's size in
millimetres, lowered while the window would not fit the screen. Then --scale
at 96 and 192 dpi: its size, the very picture that the density draws at that
multiple, and a scale too large for the screen lowered with one line saying so.

On weston (`wayland`): --scale multiplies the window's logical size, and the
output's scale still applies on top.

Usage: window_scale.py GULPO_BINARY [wayland]
"""
import sys
import tempfile
import time

from gulpo_e2e import HUD_LABELS, LBL_START, Game, Layout, check_window, wall_faults
from x_session import XvfbDisplay, kept_as_fault, run_case_table, run_check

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


# screen, dpi, --scale, the scale drawn, the line on standard error
SCALE_CASES = [
    ("1920x1200", 96, 2, 2, ""),
    ("3840x2160", 96, 3, 3, ""),
    ("3840x2160", 192, 1, 1, ""),   # the option wins over the density
    ("3840x2160", 192, 3, 3, ""),
    ("1920x1200", 96, 3, 2, "gulpo: --scale 3 does not fit the screen; drawing at --scale 2"),
    ("1920x1080", 192, 8, 1, "gulpo: --scale 8 does not fit the screen; drawing at --scale 1"),
]
# The density that draws each multiple without the option, on a screen large enough.
DENSITY_OF_SCALE = {1: 96, 2: 192, 3: 288}


def still_parts(shot, scale):
    """The picture less what changes during the countdown: the big label
    and the clock, which reads 1000 from "Set..." on."""
    shot = shot.copy()
    for x, y, w, h in (LBL_START, HUD_LABELS["lblTime"][0]):
        shot.paste((255, 0, 255), (x * scale, y * scale, (x + w) * scale, (y + h) * scale))
    return shot


def countdown_picture(binary, screen, dpi, args, scale, stderr=None):
    """The window's picture in the countdown, before anything moves."""
    xvfb = XvfbDisplay(screen=f"{screen}x24", dpi=dpi)
    try:
        game = Game(binary, xvfb, Layout(scale), args=args, stderr=stderr)
        try:
            check_window(game)
            return still_parts(game.drawn_frame(), scale)
        finally:
            game.kill()
    finally:
        xvfb.close()


def scale_option(binary, screen, dpi, asked, scale, line, references):
    if scale not in references:
        references[scale] = countdown_picture(binary, "3840x2160", DENSITY_OF_SCALE[scale], [], scale)
    with tempfile.TemporaryFile("w+") as errors:
        picture = countdown_picture(binary, screen, dpi, ["--scale", str(asked)], scale, errors)
        errors.seek(0)
        said = errors.read()
    assert said == (line + "\n" if line else ""), f"standard error {said!r}, not {line!r}"
    assert picture.tobytes() == references[scale].tobytes(), \
        f"not the picture that {DENSITY_OF_SCALE[scale]} dpi draws"


# the output's scale, --scale, the multiple drawn in the output's pixels
WAYLAND_CASES = [(1, 2, 2), (2, 2, 4)]


def wayland(binary):
    from wayland_weston import game_area
    from weston_session import WestonGame
    from x_session import poll

    failures = []
    for output_scale, asked, drawn in WAYLAND_CASES:
        case = f"weston at output scale {output_scale}, --scale {asked}"
        try:
            with WestonGame(binary, args=("--scale", str(asked)), scale=output_scale, output=(1000, 1200)) as weston:
                layout = Layout(drawn)

                def shown():
                    area = game_area(weston.session.screenshot(), layout)
                    return area is not None and not wall_faults(area, layout)
                poll(f"the maze drawn {drawn} times over", shown, timeout=60, interval=0.3)
                weston.process.kill()
                weston.process.wait()
                said = weston.errors()  # all of it, the game gone
            assert not said, f"standard error {said!r}"
            print(f"{case}: drawn at {drawn}")
        except AssertionError as fault:
            failures.append(f"{case}: {fault}")
    return failures


def x11(binary):
    faults = []
    for screen, dpi, resources, expected in CASES:
        case = f"{screen} at {dpi or 'default'} dpi, resources {resources!r}"
        with kept_as_fault(faults, f"{case}: "):
            window_size(binary, screen, dpi, resources, expected)
            print(f"{case}: {expected[0]} by {expected[1]}")
    references = {}
    for screen, dpi, asked, scale, line in SCALE_CASES:
        case = f"{screen} at {dpi} dpi, --scale {asked}"
        with kept_as_fault(faults, f"{case}: "):
            scale_option(binary, screen, dpi, asked, scale, line, references)
            print(f"{case}: drawn at {scale}" + (f", saying {line!r}" if line else ""))
    return faults


def main(argv):
    if argv[2:] == []:
        return run_check(x11, argv, __doc__)
    return run_case_table({"wayland": wayland}, argv, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
