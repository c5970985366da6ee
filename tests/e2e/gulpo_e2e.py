"""End-to-end tests of the game binary in a real window on a private Xvfb
display, checked from outside as a user sees and uses it.

Usage:
  gulpo_e2e.py GULPO_BINARY open-and-play       window, first frame, Esc before and after "GO!"
  gulpo_e2e.py GULPO_BINARY close-in-countdown  the close box during "Ready?"
  gulpo_e2e.py GULPO_BINARY close-in-play       the close box while the player moves
  gulpo_e2e.py GULPO_BINARY --screenshot PNG    save a picture of the game in play
"""
import subprocess
import sys
import time

from PIL import ImageFont

from x_session import GameWindow, XvfbDisplay, end_with_parent, poll

CAPTION_REGEX = r"^Gulpo \(Esc to quit\)$"
CLIENT_SIZE = (384, 525)
SERIF_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"

# The maze: '#' solid wall, 'w' decorative wall, 'T' tunnel portal, 'o' dot, '.' open.
MAZE = [
    "###################",
    "#oooooooo#oooooooo#",
    "#o##o###o#o###o##o#",
    "#o##o###o#o###o##o#",
    "#ooooooooooooooooo#",
    "#o##o#o#####o#o##o#",
    "#oooo#ooo#ooo#oooo#",
    "####o###o#o###o####",
    "#ww#o#ooooooo#o#ww#",
    "####o#o##.##o#o####",
    "T...ooo#...#ooo...T",
    "####o#o#...#o#o####",
    "#ww#o#o#####o#o#ww#",
    "####o#ooooooo#o####",
    "#oooooo#####oooooo#",
    "#o####ooo#ooo####o#",
    "#ooo####o#o####ooo#",
    "###oooooo.oooooo###",
    "#ooo#o#######o#ooo#",
    "#o###oooo#oooo###o#",
    "#o######o#o######o#",
    "#ooooooooooooooooo#",
    "###################",
]
BOARD_ORIGIN = 2  # pixels: the board's border
CELL = 20         # pixels: a 300-twip tile
PLAYER_START = (9, 17)
GHOUL_STARTS = [(8, 10), (10, 10), (8, 11), (10, 11)]
# lblStart on screen (x, y, w, h): opaque, drawn over the maze.
LBL_START = (BOARD_ORIGIN + 120, BOARD_ORIGIN + 80, 141, 50)
EXIT_PROMPTLY = 2.0  # s: "at once", with room for a busy machine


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


def cell_centre(col, row):
    return BOARD_ORIGIN + CELL * col + CELL // 2, BOARD_ORIGIN + CELL * row + CELL // 2


def cell_pixels(shot, col, row):
    x0, y0 = BOARD_ORIGIN + CELL * col, BOARD_ORIGIN + CELL * row
    return [shot.getpixel((x, y)) for y in range(y0, y0 + CELL) for x in range(x0, x0 + CELL)]


def inside(rect, x, y):
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


def board_faults(shot):
    """Every way in which the first frame differs from the maze as laid out."""
    faults = []
    occupied = set(GHOUL_STARTS) | {PLAYER_START}
    for row, line in enumerate(MAZE):
        for col, kind in enumerate(line):
            x, y = cell_centre(col, row)
            if inside(LBL_START, x, y):
                continue
            p = shot.getpixel((x, y))
            if kind in "#wT" and not is_wall_blue(p):
                faults.append(f"wall cell {col},{row}: centre {p} is not wall blue")
            elif kind == "o":
                if not is_dot_yellow(p):
                    faults.append(f"dot cell {col},{row}: centre {p} is not dot yellow")
                corner = shot.getpixel((x - 8, y - 8))
                if not is_black(corner):
                    faults.append(f"dot cell {col},{row}: board {corner} does not show around the dot")
            elif kind == "." and (col, row) not in occupied:
                lit = [q for q in cell_pixels(shot, col, row) if not is_black(q)]
                if lit:
                    faults.append(f"open cell {col},{row}: {len(lit)} pixels not black, e.g. {lit[0]}")
    for col, row in occupied:
        if sum(not is_black(q) for q in cell_pixels(shot, col, row)) < 100:
            faults.append(f"no sprite drawn on its start cell {col},{row}")
    return faults


def ready_label_faults(shot):
    """lblStart: opaque, with "Ready?" in cyan, centred."""
    x0, y0, w, h = LBL_START
    inner = [(x, y) for y in range(y0 + 1, y0 + h - 1) for x in range(x0 + 1, x0 + w - 1)]
    cyan = [(x, y) for x, y in inner if is_cyan(shot.getpixel((x, y)))]
    if len(cyan) < 200:
        return [f"lblStart shows {len(cyan)} cyan pixels, too few for a caption"]
    faults = []
    hidden = [(x, y) for x, y in inner if is_wall_blue(shot.getpixel((x, y))) or is_dot_yellow(shot.getpixel((x, y)))]
    if hidden:
        faults.append(f"the maze shows through lblStart at {hidden[0]}")
    left = min(x for x, _ in cyan)
    right = max(x for x, _ in cyan)
    ink = ImageFont.truetype(SERIF_BOLD, 35).getbbox("Ready?")
    if abs((right - left + 1) - (ink[2] - ink[0])) > 3:
        faults.append(f"lblStart caption is {right - left + 1} px wide; \"Ready?\" is {ink[2] - ink[0]}")
    if abs((left - x0) - (x0 + w - 1 - right)) > 3:
        faults.append(f"lblStart caption is not centred: {left - x0} px left, {x0 + w - 1 - right} px right")
    return faults


def maze_under_label_faults(shot):
    """Once lblStart is hidden, the maze it covered shows again."""
    faults = []
    for row, line in enumerate(MAZE):
        for col, kind in enumerate(line):
            x, y = cell_centre(col, row)
            # Only walls: a ghoul may stand on a dot cell, never on a wall.
            if inside(LBL_START, x, y) and kind in "#wT" and not is_wall_blue(shot.getpixel((x, y))):
                faults.append(f"wall cell {col},{row} under lblStart: {shot.getpixel((x, y))}")
    x0, y0, w, h = LBL_START
    if any(is_cyan(shot.getpixel((x, y))) for y in range(y0, y0 + h) for x in range(x0, x0 + w)):
        faults.append("cyan left where lblStart was")
    return faults


def player_on_start_tile(shot):
    return sum(is_player_yellow(p) for p in cell_pixels(shot, *PLAYER_START)) >= 50


def player_right_of_start(shot):
    """A column of player yellow taller than a dot, in the three cells right of the start."""
    col, row = PLAYER_START
    x0, y0 = BOARD_ORIGIN + CELL * (col + 1), BOARD_ORIGIN + CELL * row
    tall = [x for x in range(x0, x0 + 3 * CELL)
            if sum(is_player_yellow(shot.getpixel((x, y))) for y in range(y0, y0 + CELL)) >= 12]
    return len(tall) >= 5


class Game:
    def __init__(self, binary, xvfb):
        self.started = time.monotonic()
        self.process = subprocess.Popen([binary], env=xvfb.env(), preexec_fn=end_with_parent)
        self.window = GameWindow(xvfb, CAPTION_REGEX)
        self.found = time.monotonic()

    def drawn_frame(self):
        """The first screenshot that shows the maze drawn."""
        def drawn():
            shot = self.window.screenshot()
            return shot if is_wall_blue(shot.getpixel(cell_centre(0, 0))) else None
        return poll("the first frame", drawn, timeout=5)

    def in_play(self):
        """A screenshot taken once the player has left its start tile."""
        return poll("the player to leave its start tile",
                    lambda: (lambda s: None if player_on_start_tile(s) else s)(self.window.screenshot()),
                    timeout=10, interval=0.05)

    def until_no_faults(self, faults_of, timeout):
        """Screenshots until faults_of finds none; fails with the last faults found."""
        deadline = time.monotonic() + timeout
        while faults := faults_of(self.window.screenshot()):
            if time.monotonic() > deadline:
                raise AssertionError(f"after {timeout} s:\n  " + "\n  ".join(faults))
            time.sleep(0.05)

    def still_running(self):
        return self.process.poll() is None

    def expect_exit(self, after, sent):
        try:
            status = self.process.wait(timeout=EXIT_PROMPTLY)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"still running {EXIT_PROMPTLY} s after {after}")
        assert status == 0, f"exit status {status} after {after}"
        print(f"ended {1000 * (time.monotonic() - sent):.0f} ms after {after}, status 0")

    def kill(self):
        if self.still_running():
            self.process.kill()
            self.process.wait()


def check_window(game):
    assert game.window.size() == CLIENT_SIZE, f"client area {game.window.size()}, not {CLIENT_SIZE}"
    minimum, maximum = game.window.size_hints()
    assert minimum == maximum == CLIENT_SIZE, f"size hints: minimum {minimum}, maximum {maximum}: resizable"
    assert game.window.has_icon(32, 32), "no 32 by 32 window icon"


def open_and_play(game):
    check_window(game)
    first = game.drawn_frame()
    faults = board_faults(first) + ready_label_faults(first)
    assert player_on_start_tile(first), "the player is not on its start tile"
    assert not faults, "first frame:\n  " + "\n  ".join(faults)

    # "GO!" comes 2 s after the window opens: Esc well before it must do nothing.
    assert time.monotonic() - game.found < 1.5, "too slow to reach the countdown in time"
    game.window.press("Escape")
    time.sleep(0.3)
    assert game.still_running(), "Esc during the countdown ended the program"
    assert player_on_start_tile(game.window.screenshot()), "the player moved during the countdown"

    shot = game.in_play()
    assert player_right_of_start(shot), "the player left its start tile, but not to the right"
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


def main(argv):
    if len(argv) == 4 and argv[2] == "--screenshot":
        scenario = lambda game: save_screenshot(game, argv[3])
    elif len(argv) == 3 and argv[2] in SCENARIOS:
        scenario = SCENARIOS[argv[2]]
    else:
        print(__doc__, file=sys.stderr)
        return 2
    xvfb = XvfbDisplay()
    try:
        game = Game(argv[1], xvfb)
        try:
            scenario(game)
        finally:
            game.kill()
    finally:
        xvfb.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
