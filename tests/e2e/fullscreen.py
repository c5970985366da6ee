"""Fullscreen, as players ask for it: --fullscreen, F11, Alt+Enter and the
window manager's own request, under openbox (a window manager that honours
the request) on X11, and on weston (where its kiosk shell asks on its own).
The window then covers the screen with the board at the largest whole
multiple that fits, centred, and black all around it; leaving fullscreen
gives back the window as it was.

On an X server without a window manager, which nobody would answer, the
game moves the window over the screen itself; a flood of F11 presses is
taken at its net effect without stopping the game.

Usage: fullscreen.py GULPO_BINARY (x11 | x11-bare | x11-first-picture | weston)
"""
import contextlib
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X
from Xlib.protocol import event

from gulpo_e2e import CLIENT_SIZE, Game, Layout, is_black, is_wall_blue, wall_faults
from weston_session import WestonGame
from x_session import XvfbDisplay, end_with_parent, kept_as_fault, poll, run_case_table

NET_WM_STATE_REMOVE, NET_WM_STATE_ADD = 0, 1


def fitted(screen):
    """The largest whole multiple that fits, and the offset that centres it."""
    scale = max(1, min(screen[0] // CLIENT_SIZE[0], screen[1] // CLIENT_SIZE[1]))
    return scale, (screen[0] - CLIENT_SIZE[0] * scale) // 2, (screen[1] - CLIENT_SIZE[1] * scale) // 2


POINTER = 32  # px: weston draws its pointer into the output, parked at a corner


def fullscreen_faults(shot, screen, pointer=False):
    """The board at the fitted multiple and place, black everywhere else
    (but for weston's `pointer` in the top left or bottom right corner)."""
    # A window still on its way in or out of fullscreen (F11 pressed fast)
    # is not yet the screen's size.
    if shot.size != tuple(screen):
        return [f"{screen}: a picture of {shot.size}, not of the screen"]
    scale, x0, y0 = fitted(screen)
    layout = Layout(scale)
    w, h = layout.client_size
    faults = [f"{screen}: {f}" for f in wall_faults(shot.crop((x0, y0, x0 + w, y0 + h)), layout)][:3]
    pixels = shot.load()
    def pointer_corner(x, y):
        return pointer and ((x < POINTER and y < POINTER) or
                            (x >= screen[0] - POINTER and y >= screen[1] - POINTER))
    lit = [(x, y) for y in range(0, screen[1], 5) for x in range(0, screen[0], 5)
           if not (x0 <= x < x0 + w and y0 <= y < y0 + h) and not pointer_corner(x, y)
           and not is_black(pixels[x, y])]
    if lit:
        faults.append(f"{screen}: {len(lit)} samples outside the board not black, e.g. {lit[0]}")
    return faults


class Openbox:
    def __init__(self, xvfb):
        self.home = tempfile.mkdtemp(prefix="gulpo-openbox-")
        env = dict(xvfb.env(), HOME=self.home, XDG_CONFIG_HOME=self.home, XDG_CACHE_HOME=self.home)
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
        root = xvfb.x.screen().root
        check = xvfb.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        poll("openbox to manage the screen", lambda: root.get_full_property(check, X.AnyPropertyType), timeout=10)

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def geometry(xvfb, window_id):
    """Where the client area is on the screen, and its size."""
    window = xvfb.x.create_resource_object("window", window_id)
    g = window.get_geometry()
    at = window.translate_coords(xvfb.x.screen().root, 0, 0)
    return (-at.x, -at.y, g.width, g.height)


def ask_window_manager(xvfb, window_id, action):
    """What a pager or the window manager's own key sends: _NET_WM_STATE."""
    x = xvfb.x
    state = x.intern_atom("_NET_WM_STATE")
    fullscreen = x.intern_atom("_NET_WM_STATE_FULLSCREEN")
    window = x.create_resource_object("window", window_id)
    message = event.ClientMessage(window=window, client_type=state, data=(32, [action, fullscreen, 0, 1, 0]))
    x.screen().root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    x.sync()


def pointer_shown(xvfb, window_id):
    """Whether the pointer shows when over the window: the cursor that the X
    server then draws, as XFixes reads it, has a pixel that is not clear."""
    xvfb.run("xdotool", "mousemove", "--window", str(window_id), "5", "5")
    xvfb.x.xfixes_query_version()
    return any(pixel >> 24 for pixel in xvfb.x.xfixes_get_cursor_image(None).cursor_image)


# how fullscreen is asked for, the screen
X11_CASES = [
    ("--fullscreen", (1920, 1080)),
    ("F11", (1920, 1080)),
    ("alt+Return", (2560, 1600)),
    ("window manager", (1280, 1024)),
]


def x11_case(binary, how, screen):
    xvfb = XvfbDisplay(screen=f"{screen[0]}x{screen[1]}x24")
    wm = Openbox(xvfb)
    try:
        game = Game(binary, xvfb, Layout(1), args=["--fullscreen"] if how == "--fullscreen" else [])
        try:
            window = game.window

            def toggle(on):
                if how == "window manager":
                    ask_window_manager(xvfb, window.id, NET_WM_STATE_ADD if on else NET_WM_STATE_REMOVE)
                else:
                    window.press("F11" if how == "--fullscreen" else how)

            if how != "--fullscreen":
                game.drawn_frame()
                before = geometry(xvfb, window.id)
                assert before[2:] == CLIENT_SIZE, f"windowed at {before[2:]}"
                toggle(True)
            poll("the window to cover the screen", lambda: window.size() == screen, timeout=10)
            poll("the board fitted", lambda: not fullscreen_faults(window.screenshot(), screen), timeout=10,
                 interval=0.1)
            # The game's next pass through its events hides the pointer.
            poll("the pointer hidden over the board", lambda: not pointer_shown(xvfb, window.id), timeout=10,
                 interval=0.1)
            print(f"{how} on {screen}: scale {fitted(screen)[0]} at {fitted(screen)[1:]}, black around, no pointer")
            toggle(False)
            poll("the window back to its size", lambda: window.size() == CLIENT_SIZE, timeout=10)
            game.drawn_frame()
            poll("the pointer shown again", lambda: pointer_shown(xvfb, window.id), timeout=10, interval=0.1)
            if how != "--fullscreen":
                poll("the window back in its place", lambda: geometry(xvfb, window.id) == before, timeout=10)
            assert not wall_faults(window.screenshot(), Layout(1)), "the maze not drawn after leaving fullscreen"
            print(f"{how}: the window back as it was")
            if how == "F11":
                # Pressed faster than the window manager answers: each press counts.
                for _ in range(3):
                    window.press("F11")
                poll("fullscreen after three presses", lambda: window.size() == screen, timeout=10)
                poll("the board fitted", lambda: not fullscreen_faults(window.screenshot(), screen), timeout=10,
                     interval=0.1)
                window.press("F11")
                poll("the window back in its place", lambda: geometry(xvfb, window.id) == before, timeout=10)
                print("F11 three times fast: fullscreen; once more: the window as it was")
            assert game.still_running(), "the game ended"
        finally:
            game.kill()
    finally:
        wm.close()
        xvfb.close()


def x11(binary):
    faults = []
    for how, screen in X11_CASES:
        try:
            x11_case(binary, how, screen)
        except AssertionError as fault:
            faults.append(f"{how} on {screen}: {fault}")
    return faults


def corner_and_fitted(xvfb, screen):
    """Whether the screen shows the board at 1x in its top left corner, and
    whether at its fitted place: one pixel each, read from the root, fast
    enough to see a picture that lasts a few frames."""
    root = xvfb.x.screen().root
    scale, x0, y0 = fitted(screen)
    def wall(x, y):
        data = root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return is_wall_blue((data[2], data[1], data[0]))
    at_1x = Layout(1).cell_centre(0, 0)
    at_fit = Layout(scale).cell_centre(0, 0)
    return wall(*at_1x), wall(x0 + at_fit[0], y0 + at_fit[1])


def first_pictures_fitted(binary, xvfb, screen):
    """--fullscreen: every picture until the fitted board is black, never the
    board at 1x in the corner of a window that has already grown."""
    game = subprocess.Popen([binary, "--fullscreen"], env=xvfb.env(), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
    try:
        def fitted_or_fault():
            corner, fit = corner_and_fitted(xvfb, screen)
            assert not corner, "the board at 1x in the screen's corner"
            return fit
        poll("the fitted board", fitted_or_fault, timeout=20, interval=0.002)
    finally:
        game.kill()
        game.wait()


def x11_first_picture(binary):
    """Under openbox, which makes the window fullscreen once it is mapped."""
    screen = (1920, 1080)
    faults = []
    with kept_as_fault(faults, "openbox --fullscreen: "), XvfbDisplay(screen=f"{screen[0]}x{screen[1]}x24") as xvfb:
        wm = Openbox(xvfb)
        try:
            first_pictures_fitted(binary, xvfb, screen)
            print("openbox --fullscreen: black until the fitted board")
        finally:
            wm.close()
    return faults


def x11_bare(binary):
    """No window manager: the option, F11 in and out, and a flood of F11."""
    screen = (1920, 1080)
    faults = []
    with kept_as_fault(faults, "bare X --fullscreen: "), XvfbDisplay(screen=f"{screen[0]}x{screen[1]}x24") as xvfb:
        first_pictures_fitted(binary, xvfb, screen)
        print("bare X --fullscreen: the fitted board from the first picture on")
    with kept_as_fault(faults, "bare X F11: "), XvfbDisplay(screen=f"{screen[0]}x{screen[1]}x24") as xvfb:
        game = Game(binary, xvfb, Layout(1))
        try:
            window = game.window
            game.drawn_frame()
            before = geometry(xvfb, window.id)
            window.press("F11")
            poll("the window to cover the screen", lambda: window.size() == screen, timeout=10)
            poll("the board fitted", lambda: not fullscreen_faults(window.screenshot(), screen), timeout=10,
                 interval=0.1)
            window.press("F11")
            poll("the window back in its place", lambda: geometry(xvfb, window.id) == before, timeout=10)
            game.drawn_frame()
            print("bare X F11: the fitted board, then the window as it was")
            # 200 presses as fast as they come: the game never stops to wait
            # for them. How many count is not known: SDL takes a release and
            # a press that the server stamps within 2 ms for a key's repeat,
            # which does not toggle. Either way the window settles, drawn.
            xvfb.run("xdotool", "key", "--delay", "3", *["F11"] * 200)
            def settled():
                where = geometry(xvfb, window.id)
                if where == before:
                    return not wall_faults(window.screenshot(), Layout(1))
                return where[2:] == screen and not fullscreen_faults(window.screenshot(), screen)
            poll("the window settled in or out of fullscreen, drawn", settled, timeout=10, interval=0.1)
            sent = time.monotonic()
            window.click_close_box()
            game.expect_exit("the close box after 200 F11", sent)
        finally:
            game.kill()
    return faults


def weston(binary):
    return weston_keys(binary) + weston_kiosk(binary)


@contextlib.contextmanager
def game_on_weston(binary, faults, what, output, args=(), weston_args=()):
    """weston with an output of `output` and the game on it (`args` its
    options): yields the session. A failed assertion, or the game ended by
    the block's end, becomes one of `faults`, named by `what` and with a
    picture of the output saved for its reader."""
    with WestonGame(binary, args=args, output=output, weston_args=weston_args) as weston:
        try:
            yield weston.session
            assert weston.process.poll() is None, f"the game ended with {weston.process.returncode}"
        except AssertionError as fault:
            saved = tempfile.NamedTemporaryFile(prefix="gulpo-weston-", suffix=".png", delete=False).name
            weston.session.screenshot().save(saved)
            faults.append(f"{what}: {fault} (its picture: {saved})")


def weston_kiosk(binary):
    """weston's kiosk shell makes every window fullscreen: a compositor's own
    request, which the game honours as it does the option."""
    output = (1200, 1000)
    faults = []
    with game_on_weston(binary, faults, "weston's kiosk shell", output, weston_args=("--shell=kiosk-shell.so",)) \
            as session:
        def fitted_on_output():
            return not fullscreen_faults(session.screenshot().crop((0, 0) + output), output, pointer=True)
        poll("the board fitted on weston's output", fitted_on_output, timeout=60, interval=0.3)
        print(f"weston's kiosk shell on {output}: scale {fitted(output)[0]} at {fitted(output)[1:]}, black around")
    return faults


def weston_keys(binary):
    """A Wayland window: --fullscreen, then F11 out of it and back in."""
    output = (1000, 1100)
    faults = []
    with game_on_weston(binary, faults, "weston", output, args=("--fullscreen",)) as session:
        def fullscreen_on_output():
            shot = session.screenshot()
            return not fullscreen_faults(shot.crop((0, 0) + output), output, pointer=True)

        def windowed():
            shot = session.screenshot().crop((0, 0) + output)
            # The board at scale 1 somewhere, and no longer covering the output.
            return fullscreen_faults(shot, output, pointer=True) and any(
                not is_black(shot.getpixel((x, y))) for x in range(0, output[0], 9) for y in (0, output[1] - 1))

        poll("the board fitted on weston's output", fullscreen_on_output, timeout=60, interval=0.3)
        print(f"weston --fullscreen on {output}: scale {fitted(output)[0]} at {fitted(output)[1:]}, black around")
        session.press("F11")
        poll("the window out of fullscreen", windowed, timeout=30, interval=0.3)
        session.press("F11")
        poll("the board fitted again", fullscreen_on_output, timeout=30, interval=0.3)
        print("weston: F11 left fullscreen and came back")
    return faults


if __name__ == "__main__":
    sys.exit(run_case_table({"x11": x11, "x11-bare": x11_bare, "x11-first-picture": x11_first_picture,
                             "weston": weston}, sys.argv, __doc__))
