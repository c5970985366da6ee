"""A private X display for one test, and the user's view of a game window on it:
finding the window, its size hints, screenshots, keys and the close box."""
import array
import atexit
import contextlib
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image
from Xlib import X, Xatom, display

from machine_pace import pace, patient
from wm_close import send_delete_window


def end_with_parent():
    """For preexec_fn: the child gets SIGTERM when the test dies, even by SIGKILL
    from a ctest timeout, so that no server or game outlives its test."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def stop_server(server):
    """Ends a display server the test started, by SIGTERM and, if it is still
    busy after 10 s (seen once on a loaded machine), by SIGKILL: the test is
    over either way, and the server must not outlive it."""
    if server.poll() is not None:
        return
    server.terminate()
    try:
        server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


def private_config_home():
    """A configuration folder of the test's own, for XDG_CONFIG_HOME: the game
    keeps the player's settings there (fullscreen, scale), and a game must
    never start as another test, or the user at this machine, left them.
    Removed when the test's process ends."""
    folder = tempfile.mkdtemp(prefix="gulpo-config-")
    atexit.register(shutil.rmtree, folder, True)
    return folder


class XvfbDisplay:
    """An Xvfb server on a display number of its own: Xvfb picks a free one
    itself and reports it, so tests running side by side never share one."""

    def __init__(self, screen="800x600x24", dpi=None, server_args=(), connect=True):
        """screen: WIDTHxHEIGHTxDEPTH; dpi: the density the server reports
        through the screen's size in millimetres (Xvfb's own default if None);
        server_args: more of Xvfb's options; connect: whether the test holds
        a connection of its own (not to a server that refuses clients)."""
        read_end, write_end = os.pipe()
        density = ["-dpi", str(dpi)] if dpi is not None else []
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, *density, *server_args,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=end_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.number = int(number)
        # Every game on this display keeps its settings here, and only here.
        self.config_home = private_config_home()
        self.x = display.Display(self.name) if connect else None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self.x is not None:
            self.x.close()
        stop_server(self.server)

    def load_resources(self, text):
        """Replaces the server's X resources, as `xrdb -load` does: what a
        desktop sets there (Xft.dpi) is seen by every program started after."""
        root = self.x.screen().root
        root.change_property(self.x.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8, text.encode())
        self.x.sync()

    def env(self):
        """The environment of a desktop session on this display, as users run
        the game: SDL picks its video driver itself; the settings are the
        display's own."""
        env = dict(os.environ, DISPLAY=self.name, XDG_CONFIG_HOME=self.config_home)
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        return env

    def run(self, *argv, check=True):
        return subprocess.run(list(argv), env=self.env(), check=check, capture_output=True, text=True, timeout=20)


def unused_display_number(highest):
    """A display number at or below `highest` that no server holds: neither
    its lock file nor its socket exists. Tests that need one each start from
    a number of their own, so that two running side by side do not race for it."""
    for number in range(highest, 900, -1):
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return number
    raise AssertionError("no unused X display number")


def reported(faults):
    """Each fault on standard error; the exit status: 1 if there were any."""
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def run_case_table(cases, argv, usage):
    """The entry point of a table of cases: `SCRIPT GULPO_BINARY CASE` runs
    cases[CASE](binary), which returns its faults; each goes to standard
    error, and the status is 1 if there were any (2: a bad command line)."""
    if len(argv) != 3 or argv[2] not in cases:
        print(usage, file=sys.stderr)
        return 2
    return reported(cases[argv[2]](argv[1]))


def run_check(check, argv, usage):
    """The entry point of a script of one check: `SCRIPT GULPO_BINARY` runs
    check(binary), which returns its faults, reported as run_case_table does."""
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    return reported(check(argv[1]))


@contextlib.contextmanager
def kept_as_fault(faults, prefix=""):
    """Runs the block; a failed assertion in it becomes one more of `faults`
    (after `prefix`), so that a table's other rows still run."""
    try:
        yield
    except AssertionError as fault:
        faults.append(f"{prefix}{fault}")


def poll(what, condition, timeout, interval=0.02):
    """Calls condition until it returns something true; fails after timeout
    seconds on an idle machine, longer on a loaded one (see machine_pace)."""
    started = time.monotonic()
    while True:
        result = condition()
        if result:
            return result
        # Measured again at the end: the load may have grown meanwhile.
        if time.monotonic() > started + timeout and time.monotonic() > started + patient(timeout):
            raise AssertionError(f"timed out after {time.monotonic() - started:.0f} s "
                                 f"({timeout} s on an idle machine; this one x{pace():.1f}) waiting for {what}")
        time.sleep(interval)


def window_image(x, window_id):
    """The window's pixels as an RGB picture, from a screen of any true-colour
    depth: 24 bits as they are, 16 and 30 bits widened to 8 bits a colour."""
    window = x.create_resource_object("window", window_id)
    geometry = window.get_geometry()
    size = (geometry.width, geometry.height)
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    if geometry.depth == 24:
        return Image.frombytes("RGB", size, image.data, "raw", "BGRX")
    if geometry.depth == 16:
        return Image.frombytes("RGB", size, image.data, "raw", "BGR;16")
    if geometry.depth == 30:  # 2-10-10-10, little-endian
        words = array.array("I", image.data)
        rgb = bytearray(len(words) * 3)
        rgb[0::3] = bytes((w >> 22) & 0xFF for w in words)
        rgb[1::3] = bytes((w >> 12) & 0xFF for w in words)
        rgb[2::3] = bytes((w >> 2) & 0xFF for w in words)
        return Image.frombytes("RGB", size, bytes(rgb))
    raise AssertionError(f"no screenshot of a window of depth {geometry.depth}")


class GameWindow:
    """A window as a user meets it: by its caption, on screen."""

    def __init__(self, xvfb, caption_regex, timeout=10):
        """timeout: the ceiling on the window's showing, in seconds on an
        idle machine (a game under valgrind needs more)."""
        self.xvfb = xvfb
        self.id = poll(f"a window named {caption_regex}", lambda: self._search(caption_regex), timeout=timeout)
        # The game names its window before it shows it: a user meets it once mapped.
        poll("the window to be mapped", self.viewable, timeout=timeout, interval=0.005)

    def viewable(self):
        attributes = self.xvfb.x.create_resource_object("window", self.id).get_attributes()
        return attributes.map_state == X.IsViewable

    def _search(self, caption_regex):
        """The one window whose name matches, through the test's own connection:
        starting xdotool for every try costs a loaded machine more than the game's start."""
        pattern = re.compile(caption_regex)
        found = []
        pending = [self.xvfb.x.screen().root]
        while pending:
            window = pending.pop()
            try:
                name = window.get_wm_name()
                pending.extend(window.query_tree().children)
            except Exception:  # gone meanwhile, as SDL's replaced windows are
                continue
            if isinstance(name, bytes):
                name = name.decode("utf-8", "replace")
            if name and pattern.search(name):
                found.append(window.id)
        return found[0] if len(found) == 1 else None

    def size(self):
        geometry = self.xvfb.x.create_resource_object("window", self.id).get_geometry()
        return geometry.width, geometry.height

    def has_icon(self, width, height):
        text = self.xvfb.run("xprop", "-id", str(self.id), "_NET_WM_ICON").stdout
        return f"Icon ({width} x {height})" in text

    def size_hints(self):
        """(minimum, maximum) size from WM_NORMAL_HINTS, each (w, h) or None."""
        text = self.xvfb.run("xprop", "-id", str(self.id), "WM_NORMAL_HINTS").stdout
        def hint(kind):
            m = re.search(rf"{kind} size: (\d+) by (\d+)", text)
            return (int(m.group(1)), int(m.group(2))) if m else None
        return hint("minimum"), hint("maximum")

    def screenshot(self):
        return window_image(self.xvfb.x, self.id)

    def press(self, key):
        # keydown then keyup: the window may close on the key-down already,
        # and the key-up then has nowhere to go.
        self.xvfb.run("xdotool", "keydown", "--window", str(self.id), key)
        self.xvfb.run("xdotool", "keyup", "--window", str(self.id), key, check=False)

    def click_close_box(self):
        send_delete_window(self.xvfb.x, self.id)
