"""The game as a native Wayland client of weston, with no X display in its
environment, at an output scale of 1 or 2: the window maps with its app id,
is drawn at the output's own scale (not blown up), takes the arrow keys and
ends with status 0 on Esc. With `xwayland`: a Wayland desktop that also
offers Xwayland, as most do, where SDL picks X11; the window then carries
its class instead. With `compositor-gone`: weston killed mid-game, which
the game reports in one line and status 1, as it does a lost X server.

Usage: wayland_weston.py GULPO_BINARY (1 | 2 | xwayland | compositor-gone)
"""
import re
import subprocess
import sys
import tempfile
import time

from gulpo_e2e import PLAYER_START, Layout, is_player_yellow, is_wall_blue, player_on_start_tile, wall_faults
from weston_session import WestonGame
from x_session import poll

APP_ID = "io.gulpo.Gulpo"
# s: a catch's end sequence and the next countdown together last about
# 5 s; a key pressed again after that lands in play.
KEY_RETRY = 6
KEY_CEILING = 30  # s


def game_area(shot, layout):
    """The game's client area within weston's output: the maze's outer wall
    is the top-left-most wall blue, one board border in from the client's corner."""
    corner = game_area_corner(shot, layout)
    if corner is None:
        return None
    left, top = corner
    w, h = layout.client_size
    return shot.crop((left, top, left + w, top + h))


# Cells left of the start that the start's row leads to, up to its wall: a
# slow software GL may show the player anywhere there, or already stopped at
# the wall, by the time a frame is drawn and read.
ROW_LEFT_OF_START = 6


def player_left_of_start(shot, layout):
    """A column of player yellow taller than a dot, in the cells left of the start."""
    col, row = PLAYER_START
    x0, y0 = layout.cell_origin(col - ROW_LEFT_OF_START, row)
    cell = layout.cell
    tall = [x for x in range(x0, x0 + ROW_LEFT_OF_START * cell)
            if sum(is_player_yellow(shot.getpixel((x, y))) for y in range(y0, y0 + cell)) >= 12 * layout.scale]
    return len(tall) >= 5 * layout.scale


def press_until(session, key, what, condition):
    """Presses `key` until `condition` holds. The keys act only in play: a
    press that lands while a catch's "OUCH!" runs is rightly dropped, and a
    slow software GL on a loaded machine leaves a ghoul time to catch the
    player between two steps of a test. A key that never acts still fails."""
    deadline = time.monotonic() + KEY_CEILING
    while True:
        session.press(key)
        try:
            return poll(what, condition, timeout=KEY_RETRY, interval=0.1)
        except AssertionError:
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {KEY_CEILING} s of pressing {key}, waiting for {what}")


class GameArea:
    """The game's client area within weston's output, found once: the window
    stays where weston put it, and searching the whole output pixel by pixel
    for every screenshot starves a loaded machine."""

    def __init__(self, session, layout):
        self.session = session
        self.layout = layout
        self.box = None

    def __call__(self):
        """The game's area in a new screenshot, or None before it is drawn."""
        shot = self.session.screenshot()
        if self.box is not None:
            return shot.crop(self.box)
        corner = game_area_corner(shot, self.layout)
        if corner is None:
            return None
        w, h = self.layout.client_size
        box = (corner[0], corner[1], corner[0] + w, corner[1] + h)
        area = shot.crop(box)
        if not wall_faults(area, self.layout):
            self.box = box
        return area


def game_area_corner(shot, layout):
    """(left, top) of the game's client area: the maze's outer wall is the
    top-left-most wall blue, one board border in from the client's corner."""
    width, height = shot.size
    pixels = shot.load()
    for y in range(height):
        for x in range(width):
            if is_wall_blue(pixels[x, y]):
                # The corner tile must be wall blue a whole tile across.
                cx, cy = x + layout.cell // 2, y + layout.cell // 2
                if cx < width and cy < height and is_wall_blue(pixels[cx, cy]):
                    return x - layout.board_origin, y - layout.board_origin
    return None


def buffers(log_text):
    """(width, height) of every shared-memory buffer the game made."""
    return {(int(w), int(h)) for w, h in re.findall(r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),", log_text)}


def check_native(protocol, scale, layout):
    assert f'set_app_id("{APP_ID}")' in protocol, "no xdg_toplevel.set_app_id with the app id"
    assert f"set_buffer_scale({scale})" in protocol, f"no buffer at scale {scale}"
    assert layout.client_size in buffers(protocol), \
        f"no {layout.client_size[0]}x{layout.client_size[1]} buffer among {sorted(buffers(protocol))}"
    print(f"scale {scale}: app id {APP_ID}, a {layout.client_size[0]}x{layout.client_size[1]} buffer, "
          "the maze drawn")


def run(binary, scale, xwayland=False):
    layout = Layout(scale)
    with WestonGame(binary, scale=scale, protocol=True, xwayland=xwayland) as weston:
        session, game = weston.session, weston.process

        def shown():
            area = game_area(session.screenshot(), layout)
            return area if area is not None and not wall_faults(area, layout) else None
        try:
            poll("the maze on weston's output", shown, timeout=30, interval=0.2)
        except AssertionError:
            saved = tempfile.NamedTemporaryFile(prefix="gulpo-weston-", suffix=".png", delete=False).name
            session.screenshot().save(saved)
            raise AssertionError(f"no maze on weston's output within 30 s (its picture: {saved}; "
                                 f"the game {'ended with ' + str(game.returncode) if game.poll() is not None else 'runs'})")
        protocol = weston.errors()
        if xwayland:
            # (python-xlib trips over Xwayland's RandR: ask xdotool.)
            found = subprocess.run(["xdotool", "search", "--class", r"^io\.gulpo\.Gulpo$"], env=weston.env,
                                   capture_output=True, text=True).stdout.split()
            assert found, f"no X window of class {APP_ID} on Xwayland"
            assert "xdg_toplevel" not in protocol, "a native Wayland window although X11 was there"
            print(f"Xwayland: a window of class {APP_ID}, the maze drawn")
        else:
            check_native(protocol, scale, layout)

        # After "GO!" the player heads right; Left turns it round.
        area = GameArea(session, layout)
        poll("the player to leave its start tile",
             lambda: (lambda shot: shot is not None and not player_on_start_tile(shot, layout))(area()),
             timeout=15, interval=0.1)
        press_until(session, "Left", "the player to run left of its start tile",
                    lambda: (lambda shot: shot is not None and player_left_of_start(shot, layout))(area()))
        print(f"scale {scale}: Left turned the player round")

        sent = time.monotonic()
        press_until(session, "Escape", "the game to end after Esc", lambda: game.poll() is not None)
        status = game.returncode
        assert status == 0, f"exit status {status} after Esc"
        print(f"scale {scale}: Esc ended the game after {1000 * (time.monotonic() - sent):.0f} ms, status 0")


def compositor_gone(binary):
    layout = Layout(1)
    with WestonGame(binary) as weston:
        session, game = weston.session, weston.process
        poll("the maze on weston's output",
             lambda: (lambda area: area is not None and not wall_faults(area, layout))(
                 game_area(session.screenshot(), layout)), timeout=30, interval=0.2)
        session.server.kill()
        session.server.wait()
        try:
            status = game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise AssertionError("still running 10 s after the compositor was killed")
        lines = weston.error_lines()
        assert status == 1, f"status {status} after the compositor was killed, stderr {lines!r}"
        assert len(lines) == 1 and lines[0].startswith("gulpo: lost the connection to the Wayland compositor"), \
            f"stderr {lines!r}"
        print(f"compositor killed: status 1, {lines[0]}")


def main(argv):
    if len(argv) != 3 or argv[2] not in ("1", "2", "xwayland", "compositor-gone"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        if argv[2] == "compositor-gone":
            compositor_gone(argv[1])
        elif argv[2] == "xwayland":
            run(argv[1], 1, xwayland=True)
        else:
            run(argv[1], int(argv[2]))
    except AssertionError as fault:
        print(f"scale {argv[2]}: {fault}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
