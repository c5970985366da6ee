"""End-to-end tests of the game binary in a real window on a private Xvfb
display, checked from outside as a user sees and uses it.

Usage:
  gulpo_e2e.py GULPO_BINARY open-and-play       window, first frame, Esc before and after "GO!"
  gulpo_e2e.py GULPO_BINARY close-in-countdown  the close box during "Ready?"
  gulpo_e2e.py GULPO_BINARY close-in-play       the close box while the player moves
  gulpo_e2e.py GULPO_BINARY --screenshot PNG    save a picture of the game in play

Options, after the above:
  --screen WxH   the display's size (default 800x600)
  --dpi N        the density the display reports; the window is then expected
                 at the scale the game's own rule gives (gulpo-art --window)
"""
import argparse
import contextlib
import os
import subprocess
import sys
import time

from PIL import Image, ImageDraw, ImageFont

from machine_pace import patient
from x_session import GameWindow, XvfbDisplay, end_with_parent, poll

CAPTION_REGEX = r"^Gulpo \(Esc to quit\)$"
CLIENT_SIZE = (384, 525)  # at 96 dpi
FONT_DIR = "/usr/share/fonts/truetype/liberation2"
SERIF_BOLD = f"{FONT_DIR}/LiberationSerif-Bold.ttf"
SANS = f"{FONT_DIR}/LiberationSans-Regular.ttf"
SANS_BOLD = f"{FONT_DIR}/LiberationSans-Bold.ttf"



def gulpo_art():
    """The project's gulpo-art: GULPO_ART if set, else the one of the build
    folder the test runs in (ctest runs it inside), else the one in build/."""
    if os.environ.get("GULPO_ART"):
        return os.environ["GULPO_ART"]
    here = os.getcwd()
    while os.path.dirname(here) != here:
        if os.path.exists(os.path.join(here, "CMakeCache.txt")):
            return os.path.join(here, "gulpo-art")
        here = os.path.dirname(here)
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "gulpo-art")


def project_maze():
    """The maze as the game has it, printed by `gulpo-art --maze`: its rows
    ('#' solid wall, 'w' decorative wall, 'T' tunnel portal, 'o' dot, '.'
    open), the tile size in twips, and each actor's start tile (col, row)."""
    art = gulpo_art()
    try:
        out = subprocess.run([art, "--maze"], capture_output=True, text=True, check=True, timeout=30).stdout
        lines = out.splitlines()
        tile_at = next(i for i, line in enumerate(lines) if line.startswith("tile "))
        tile = int(lines[tile_at].split()[1])
        starts = {name: (int(left) // tile, int(top) // tile)
                  for name, left, top in (line.split() for line in lines[tile_at + 1:])}
    except (OSError, subprocess.SubprocessError, StopIteration, ValueError) as e:
        sys.exit(f"gulpo_e2e: cannot read the maze from {art} --maze: {e!r}")
    return lines[:tile_at], tile, starts


MAZE, TILE_TWIPS, STARTS = project_maze()
BOARD_ORIGIN = 2  # pixels at 96 dpi: the board's border
CELL = TILE_TWIPS // 15  # pixels at 96 dpi (15 twips a pixel): a tile
PLAYER_START = STARTS["imgGulpo"]
GHOUL_STARTS = [start for name, start in STARTS.items() if name.startswith("imgGhoul")]
# lblStart on screen (x, y, w, h) at 96 dpi: opaque, drawn over the maze.
LBL_START = (BOARD_ORIGIN + 120, BOARD_ORIGIN + 80, 141, 50)
# The labels and life icons below the board, at 96 dpi.
# name: (x, y, w, h), thin border, caption when the window opens, font, pixel height, centred, colour class
HUD_LABELS = {
    "Label2": ((23, 467, 53, 21), False, "Score", SANS_BOLD, 16, False, "white"),
    "lblScore": ((7, 486, 81, 34), True, "0", SANS, 24, True, "white"),
    "Label3": ((315, 467, 42, 21), False, "Time", SANS_BOLD, 16, False, "white"),
    "lblTime": ((295, 486, 81, 35), True, "0", SANS, 24, True, "green"),
}
LIFE_ICONS = [(126, 478, 41, 42), (172, 478, 41, 42), (219, 478, 41, 42)]
# s: "at once" takes milliseconds; the rest is room for two loaded cores,
# where a test's own steps have been seen to stall for over a second.
# Stretched further by the machine's pace.
EXIT_PROMPTLY = 5.0
# s after the game's process started: "GO!" comes 2 s after its clock
# starts, which is later; Esc sent before this lands in the countdown.
ESC_SAFE_UNTIL = 1.5


class Layout:
    """Where things are on screen when the window draws its 96-dpi layout
    `scale` times over: every coordinate and size times the scale."""

    def __init__(self, scale=1):
        self.scale = scale
        self.client_size = (CLIENT_SIZE[0] * scale, CLIENT_SIZE[1] * scale)
        self.board_origin = BOARD_ORIGIN * scale
        self.cell = CELL * scale
        self.lbl_start = self.rect(LBL_START)

    def rect(self, r):
        return tuple(v * self.scale for v in r)

    def cell_centre(self, col, row):
        return (self.board_origin + self.cell * col + self.cell // 2,
                self.board_origin + self.cell * row + self.cell // 2)

    def cell_origin(self, col, row):
        return self.board_origin + self.cell * col, self.board_origin + self.cell * row

    def cell_pixels(self, shot, col, row):
        x0, y0 = self.cell_origin(col, row)
        return [shot.getpixel((x, y)) for y in range(y0, y0 + self.cell) for x in range(x0, x0 + self.cell)]


AT_96_DPI = Layout(1)


def window_layout(screen, dpi):
    """The layout the game draws on a display of `screen` (w, h) at `dpi`
    without a window manager: the game's own rule, printed by
    `gulpo-art --window`."""
    art = gulpo_art()
    command = [art, "--window", "{}x{}".format(*screen), str(dpi)]
    try:
        out = subprocess.run(command, capture_output=True, text=True, check=True, timeout=30).stdout
        fields = dict(line.split(" ", 1) for line in out.splitlines())
        layout = Layout(int(fields["scale"]))
        window = tuple(int(v) for v in fields["window"].split())
    except (OSError, subprocess.SubprocessError, KeyError, ValueError) as e:
        sys.exit(f"gulpo_e2e: cannot read the window's scale from {' '.join(command)}: {e!r}")
    if window != layout.client_size:
        sys.exit(f"gulpo_e2e: {' '.join(command)} gives a window of {window}, not {layout.client_size}")
    return layout


# Colour classes, loose enough for any artwork drawn to the pictures' descriptions.
def is_wall_blue(p):  # the wall face runs from strong blue to pale blue
    r, g, b = p
    return b >= 120 and b >= r + 30 and b >= g + 20


def is_dot_yellow(p):
    r, g, b = p
    return r >= 200 and g >= 200 and b <= 100


def is_player_yellow(p):  # dark gold to bright yellow
    r, g, b = p
    return r >= 150 and g >= 120 and b <= 110


def is_cyan(p):
    r, g, b = p
    return r <= 100 and g >= 200 and b >= 200


def is_black(p):
    return max(p) <= 24


def is_white(p):  # anti-aliased edges of white text included
    return min(p) >= 140 and max(p) - min(p) <= 40


def is_green(p):
    r, g, b = p
    return g >= 120 and r <= 100 and b <= 100


COLOUR_CLASSES = {"white": is_white, "green": is_green}


def cell_centre(col, row, layout=AT_96_DPI):
    return layout.cell_centre(col, row)


def cell_pixels(shot, col, row, layout=AT_96_DPI):
    return layout.cell_pixels(shot, col, row)


def inside(rect, x, y):
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


def ink_box(font_file, pixel_height, text):
    """(left, top, right, bottom) of the pixels that text covers at least half,
    drawn at (0, 0) as a label draws its caption: from the line's top."""
    font = ImageFont.truetype(font_file, pixel_height)
    width, height = int(font.getlength(text)) + pixel_height, 2 * pixel_height
    image = Image.new("L", (width, height))
    ImageDraw.Draw(image).text((0, 0), text, font=font, fill=255)
    return image.point(lambda v: 255 if v >= 128 else 0).getbbox()


def stretched(shot, box, scale):
    """Whether the pixels in box (left, top, right, bottom; inclusive) are a
    smaller picture blown up: in scale-by-scale blocks of one colour each, at
    some alignment. Text rendered at the scaled size has finer edges."""
    if scale == 1:
        return False
    left, top, right, bottom = box
    for dy in range(scale):
        for dx in range(scale):
            blocks = ([shot.getpixel((bx + i, by + j)) for j in range(scale) for i in range(scale)]
                      for by in range(top - dy, bottom + 1, scale) for bx in range(left - dx, right + 1, scale))
            if all(len(set(block)) == 1 for block in blocks):
                return True
    return False


def board_faults(shot, layout=AT_96_DPI):
    """Every way in which the first frame differs from the maze as laid out."""
    faults = []
    occupied = set(GHOUL_STARTS) | {PLAYER_START}
    scale = layout.scale
    for row, line in enumerate(MAZE):
        for col, kind in enumerate(line):
            x, y = layout.cell_centre(col, row)
            if inside(layout.lbl_start, x, y):
                continue
            p = shot.getpixel((x, y))
            if kind in "#wT" and not is_wall_blue(p):
                faults.append(f"wall cell {col},{row}: centre {p} is not wall blue")
            elif kind == "o":
                if not is_dot_yellow(p):
                    faults.append(f"dot cell {col},{row}: centre {p} is not dot yellow")
                corner = shot.getpixel((x - 8 * scale, y - 8 * scale))
                if not is_black(corner):
                    faults.append(f"dot cell {col},{row}: board {corner} does not show around the dot")
            elif kind == "." and (col, row) not in occupied:
                lit = [q for q in layout.cell_pixels(shot, col, row) if not is_black(q)]
                if lit:
                    faults.append(f"open cell {col},{row}: {len(lit)} pixels not black, e.g. {lit[0]}")
    for col, row in occupied:
        if sum(not is_black(q) for q in layout.cell_pixels(shot, col, row)) < 100 * scale * scale:
            faults.append(f"no sprite drawn on its start cell {col},{row}")
    return faults


def ready_label_faults(shot, layout=AT_96_DPI):
    """lblStart: opaque, with "Ready?" in cyan, centred."""
    x0, y0, w, h = layout.lbl_start
    border = layout.scale
    inner = [(x, y) for y in range(y0 + border, y0 + h - border) for x in range(x0 + border, x0 + w - border)]
    cyan = [(x, y) for x, y in inner if is_cyan(shot.getpixel((x, y)))]
    if len(cyan) < 200 * layout.scale ** 2:
        return [f"lblStart shows {len(cyan)} cyan pixels, too few for a caption"]
    faults = []
    hidden = [(x, y) for x, y in inner if is_wall_blue(shot.getpixel((x, y))) or is_dot_yellow(shot.getpixel((x, y)))]
    if hidden:
        faults.append(f"the maze shows through lblStart at {hidden[0]}")
    left = min(x for x, _ in cyan)
    right = max(x for x, _ in cyan)
    ink = ink_box(SERIF_BOLD, 35 * layout.scale, "Ready?")
    if abs((right - left + 1) - (ink[2] - ink[0])) > 3:
        faults.append(f"lblStart caption is {right - left + 1} px wide; \"Ready?\" is {ink[2] - ink[0]}")
    if abs((left - x0) - (x0 + w - 1 - right)) > 3:
        faults.append(f"lblStart caption is not centred: {left - x0} px left, {x0 + w - 1 - right} px right")
    if stretched(shot, (left, min(y for _, y in cyan), right, max(y for _, y in cyan)), layout.scale):
        faults.append("lblStart caption is a stretched bitmap, not drawn at the scaled size")
    return faults


def hud_faults(shot, layout=AT_96_DPI):
    """Below the board: each caption in its colour, in its own label, of the
    width its font gives it, left-aligned or centred; three life icons."""
    faults = []
    scale = layout.scale
    for name, (rect, border, caption, font, height, centred, colour) in HUD_LABELS.items():
        x0, y0, w, h = layout.rect(rect)
        if border:
            x0, y0, w, h = x0 + scale, y0 + scale, w - 2 * scale, h - 2 * scale
        ink = [(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)
               if COLOUR_CLASSES[colour](shot.getpixel((x, y)))]
        if len(ink) < 20 * scale * scale:
            faults.append(f"{name}: {len(ink)} {colour} pixels, too few for \"{caption}\"")
            continue
        left, right = min(x for x, _ in ink), max(x for x, _ in ink)
        top, bottom = min(y for _, y in ink), max(y for _, y in ink)
        glyphs = ink_box(font, height * scale, caption)
        if abs((right - left + 1) - (glyphs[2] - glyphs[0])) > 2:
            faults.append(f"{name}: caption {right - left + 1} px wide; \"{caption}\" is {glyphs[2] - glyphs[0]}")
        if centred and abs((left - x0) - (x0 + w - 1 - right)) > 2:
            faults.append(f"{name}: caption not centred: {left - x0} px left, {x0 + w - 1 - right} px right")
        if not centred and abs((left - x0) - glyphs[0]) > 1:
            faults.append(f"{name}: caption starts {left - x0} px into the label, not {glyphs[0]}")
        if abs((top - y0) - glyphs[1]) > 1:
            faults.append(f"{name}: caption starts {top - y0} px below the label's top, not {glyphs[1]}")
        if stretched(shot, (left, top, right, bottom), scale):
            faults.append(f"{name}: caption is a stretched bitmap, not drawn at the scaled size")
    for number, rect in enumerate(LIFE_ICONS, 1):
        x0, y0, w, h = layout.rect(rect)
        yellow = sum(is_player_yellow(shot.getpixel((x, y))) for y in range(y0, y0 + h) for x in range(x0, x0 + w))
        if yellow < w * h // 3:
            faults.append(f"imgVie{number}: {yellow} of {w * h} pixels player yellow, too few for the player")
    return faults


def wall_faults(shot, layout=AT_96_DPI):
    """The walls, which never change: by the time a frame is read the actors
    may be anywhere, and the centre label may be up or not."""
    return [fault for fault in board_faults(shot, layout) if fault.startswith("wall cell")]


def maze_under_label_faults(shot, layout=AT_96_DPI):
    """Once lblStart is hidden, the maze it covered shows again."""
    faults = []
    for row, line in enumerate(MAZE):
        for col, kind in enumerate(line):
            x, y = layout.cell_centre(col, row)
            # Only walls: a ghoul may stand on a dot cell, never on a wall.
            if inside(layout.lbl_start, x, y) and kind in "#wT" and not is_wall_blue(shot.getpixel((x, y))):
                faults.append(f"wall cell {col},{row} under lblStart: {shot.getpixel((x, y))}")
    x0, y0, w, h = layout.lbl_start
    if any(is_cyan(shot.getpixel((x, y))) for y in range(y0, y0 + h) for x in range(x0, x0 + w)):
        faults.append("cyan left where lblStart was")
    return faults


def player_on_start_tile(shot, layout=AT_96_DPI):
    return sum(is_player_yellow(p) for p in layout.cell_pixels(shot, *PLAYER_START)) >= 50 * layout.scale ** 2


def player_right_of_start(shot, layout=AT_96_DPI):
    """A column of player yellow taller than a dot, anywhere on the start row
    between the start tile and the wall to its right: with no key pressed the
    player runs right until that wall stops it, and how far it has come by
    the time of a screenshot depends on how busy the machine is."""
    col, row = PLAYER_START
    end = col + 1
    while end < len(MAZE[row]) and MAZE[row][end] not in "#wT":
        end += 1
    x0, y0 = layout.cell_origin(col + 1, row)
    x1, _ = layout.cell_origin(end, row)
    tall = [x for x in range(x0, x1)
            if sum(is_player_yellow(shot.getpixel((x, y))) for y in range(y0, y0 + layout.cell)) >= 12 * layout.scale]
    return len(tall) >= 5 * layout.scale


def lbl_start_cyan(shot, layout=AT_96_DPI):
    x0, y0, w, h = layout.lbl_start
    border = layout.scale
    return [(x, y) for y in range(y0 + border, y0 + h - border) for x in range(x0 + border, x0 + w - border)
            if is_cyan(shot.getpixel((x, y)))]


def lbl_start_shown(shot, layout=AT_96_DPI):
    return len(lbl_start_cyan(shot, layout)) >= 200 * layout.scale ** 2


def caption_of(shot, layout=AT_96_DPI):
    """Which caption lblStart shows, judged by the size of its cyan ink: the
    captions differ in width or, "Ready?" with its descender, in height."""
    cyan = lbl_start_cyan(shot, layout)
    size = (max(x for x, _ in cyan) - min(x for x, _ in cyan) + 1, max(y for _, y in cyan) - min(y for _, y in cyan) + 1)

    def mismatch(caption):
        left, top, right, bottom = ink_box(SERIF_BOLD, 35 * layout.scale, caption)
        return abs(right - left - size[0]) + abs(bottom - top - size[1])
    return min(["Ready?", "Set...", "GO!", "OUCH!", "WON!", "LOST!"], key=mismatch)


def in_countdown(shot, layout=AT_96_DPI):
    """Whether the picture is of the countdown: the player moves from "GO!" on."""
    return lbl_start_shown(shot, layout) and caption_of(shot, layout) in ("Ready?", "Set...")


class Game:
    def __init__(self, binary, xvfb, layout=AT_96_DPI, args=(), stderr=None, preexec=None, env=None,
                 caption=CAPTION_REGEX):
        """preexec: runs in the game's process before it starts; env: variables
        added to the desktop session's; caption: the window's, as a pattern."""
        def prepare():
            end_with_parent()
            if preexec:
                preexec()
        self.layout = layout
        self.started = time.monotonic()
        self.process = subprocess.Popen([binary, *args], env=dict(xvfb.env(), **(env or {})), stderr=stderr,
                                        preexec_fn=prepare)
        self.window = GameWindow(xvfb, caption)
        self.found = time.monotonic()

    def drawn_frame(self):
        """The first screenshot that shows the maze drawn."""
        def drawn():
            shot = self.window.screenshot()
            return shot if is_wall_blue(shot.getpixel(self.layout.cell_centre(0, 0))) else None
        return poll("the first frame", drawn, timeout=10)

    def in_play(self):
        """A screenshot taken once the player has left its start tile. The
        maze must be drawn first: a window not yet painted has no player on
        its start tile either."""
        def left_start():
            shot = self.window.screenshot()
            drawn = is_wall_blue(shot.getpixel(self.layout.cell_centre(0, 0)))
            return shot if drawn and not player_on_start_tile(shot, self.layout) else None
        self.drawn_frame()
        return poll("the player to leave its start tile", left_start, timeout=10, interval=0.05)

    def until_no_faults(self, faults_of, timeout):
        """Screenshots until faults_of finds none; fails with the last faults
        found after timeout seconds on an idle machine, longer on a busy one."""
        deadline = time.monotonic() + patient(timeout)
        while faults := faults_of(self.window.screenshot(), self.layout):
            if time.monotonic() > deadline:
                raise AssertionError(f"after {patient(timeout):.0f} s:\n  " + "\n  ".join(faults))
            time.sleep(0.05)

    def still_running(self):
        return self.process.poll() is None

    def since_started(self):
        """Seconds since the game's process started: a bound on how far its
        clock can have run, whenever the test noticed its window."""
        return time.monotonic() - self.started

    def expect_exit(self, after, sent):
        ceiling = patient(EXIT_PROMPTLY)
        try:
            status = self.process.wait(timeout=ceiling)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"still running {ceiling:.0f} s after {after}")
        assert status == 0, f"exit status {status} after {after}"
        print(f"ended {1000 * (time.monotonic() - sent):.0f} ms after {after}, status 0")

    def kill(self):
        if self.still_running():
            self.process.kill()
            self.process.wait()


@contextlib.contextmanager
def game_on_own_display(binary, screen="800x600x24", dpi=None, **game_options):
    """A new Xvfb display of `screen` and `dpi` with the game started on it
    (game_options as Game takes them): yields (game, xvfb), and kills the
    game and closes the display however the block ends."""
    with XvfbDisplay(screen=screen, dpi=dpi) as xvfb:
        game = Game(binary, xvfb, **game_options)
        try:
            yield game, xvfb
        finally:
            game.kill()


def check_window(game):
    size = game.layout.client_size
    assert game.window.size() == size, f"client area {game.window.size()}, not {size}"
    minimum, maximum = game.window.size_hints()
    assert minimum == maximum == size, f"size hints: minimum {minimum}, maximum {maximum}: resizable"
    assert game.window.has_icon(32, 32), "no 32 by 32 window icon"


def open_and_play(game):
    first = game.drawn_frame()
    layout = game.layout
    # Esc in the countdown must do nothing. Pressed first, before the slower
    # checks of the picture, and only while the game's clock cannot yet have
    # reached "GO!": a machine too busy for that skips this check and says so.
    if game.since_started() < ESC_SAFE_UNTIL:
        game.window.press("Escape")
        time.sleep(0.3)  # no event tells that nothing happened: the game's time to act on the key
        assert game.still_running(), "Esc during the countdown ended the program"
    else:
        print(f"the window showed {game.since_started():.1f} s after the start: too late to press Esc "
              "surely within the countdown; not tried this run")
    shot = game.window.screenshot()
    if in_countdown(shot, layout):
        assert player_on_start_tile(shot, layout), "the player moved during the countdown"

    check_window(game)
    # The first picture the test saw is the game's first frame while it
    # still says "Ready?"; a test that looked later checks the walls only.
    if lbl_start_shown(first, layout) and caption_of(first, layout) == "Ready?":
        faults = board_faults(first, layout) + ready_label_faults(first, layout) + hud_faults(first, layout)
        assert player_on_start_tile(first, layout), "the player is not on its start tile"
    else:
        print("the first picture seen is past \"Ready?\": only its walls checked this run")
        faults = wall_faults(first, layout)
    assert not faults, "first frame:\n  " + "\n  ".join(faults)

    shot = game.in_play()
    assert player_right_of_start(shot, layout), "the player left its start tile, but not to the right"
    game.until_no_faults(maze_under_label_faults, timeout=5)  # lblStart goes 1 s after "GO!"
    sent = time.monotonic()
    game.window.press("Escape")
    game.expect_exit("Esc in play", sent)


def close_in_countdown(game):
    game.drawn_frame()
    sent = time.monotonic()
    game.window.click_close_box()
    game.expect_exit("the close box in the countdown", sent)


def close_in_play(game):
    game.in_play()
    sent = time.monotonic()
    game.window.click_close_box()
    game.expect_exit("the close box in play", sent)


def save_screenshot(game, path):
    game.in_play()
    time.sleep(1.5)  # the ghouls out of their house, a few dots eaten
    game.window.screenshot().save(path)
    game.window.click_close_box()
    game.expect_exit("the close box", time.monotonic())
    print(f"saved {path}")


SCENARIOS = {
    "open-and-play": open_and_play,
    "close-in-countdown": close_in_countdown,
    "close-in-play": close_in_play,
}


def screen_size(text):
    width, height = (int(v) for v in text.split("x"))
    return width, height


def main(argv):
    parser = argparse.ArgumentParser(
        usage="gulpo_e2e.py GULPO_BINARY (SCENARIO | --screenshot PNG) [--screen WxH] [--dpi N]", add_help=False)
    parser.add_argument("binary")
    parser.add_argument("scenario", nargs="?", choices=SCENARIOS)
    parser.add_argument("--screenshot")
    parser.add_argument("--screen", type=screen_size, default=(800, 600))
    parser.add_argument("--dpi", type=int)
    try:
        args = parser.parse_args(argv[1:])
    except SystemExit:
        return 2
    if (args.scenario is None) == (args.screenshot is None):
        print(__doc__, file=sys.stderr)
        return 2
    scenario = SCENARIOS[args.scenario] if args.scenario else lambda game: save_screenshot(game, args.screenshot)
    layout = window_layout(args.screen, args.dpi or 96)
    xvfb = XvfbDisplay(screen="{}x{}x24".format(*args.screen), dpi=args.dpi)
    try:
        game = Game(args.binary, xvfb, layout)
        try:
            scenario(game)
        finally:
            game.kill()
    finally:
        xvfb.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
