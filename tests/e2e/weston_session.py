"""A Wayland desktop for one test: weston on its X11 backend inside a private
Xvfb (headless weston has no seat, and SDL 2.26 crashes there), with its own
runtime folder and socket. Keys go to weston's window through XTEST and reach
the Wayland window that has the focus. WestonGame starts the game on one."""
import os
import re
import shutil
import subprocess
import tempfile
import time

from Xlib import X

from x_session import XvfbDisplay, end_with_parent, poll, stop_server, window_image


class WestonSession:
    def __init__(self, scale=1, output=(900, 900), extra=()):
        """scale: the output's scale; output: its size in logical pixels (its
        window on the X display is `scale` times as large). Room enough for the
        window wherever weston places it: until weston knows its pointer it
        places a new window anywhere up to 410 by 310 from the corner."""
        self.xvfb = XvfbDisplay(screen=f"{output[0] * scale + 100}x{output[1] * scale + 100}x24")
        self.runtime = tempfile.mkdtemp(prefix="gulpo-wayland-")
        os.chmod(self.runtime, 0o700)
        self.socket = "gulpo-test"
        self.log = open(os.path.join(self.runtime, "weston.log"), "w+")
        # No panel: weston's random placement may put a window under it.
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[shell]\npanel-position=none\n")
        env = dict(os.environ, DISPLAY=self.xvfb.name, XDG_RUNTIME_DIR=self.runtime)
        env.pop("WAYLAND_DISPLAY", None)
        self.server = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--config={config}", "--idle-time=0", *extra,
             f"--socket={self.socket}", f"--scale={scale}", f"--width={output[0]}", f"--height={output[1]}"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT, preexec_fn=end_with_parent)
        try:
            poll("weston's socket", lambda: os.path.exists(os.path.join(self.runtime, self.socket)), timeout=20)
            self.output_window = poll("weston's window on the X display", self._output_window, timeout=20)
            # Weston draws the pointer into its output: park it in the far
            # corner, which no window reaches. With no X window manager the
            # keyboard follows the pointer, so the keys go to weston too.
            for x in (output[0] * scale - 3, output[0] * scale - 2):
                self.xvfb.run("xdotool", "mousemove", str(x), str(output[1] * scale - 3))
        except AssertionError:
            self.close()
            raise

    def _output_window(self):
        root = self.xvfb.x.screen().root
        for child in root.query_tree().children:
            if child.get_attributes().map_state == X.IsViewable and child.get_geometry().width >= 200:
                return child.id
        return None

    def env(self):
        """The environment of a Wayland-only session: no X display; the
        settings are the session's own."""
        env = dict(os.environ, WAYLAND_DISPLAY=self.socket, XDG_RUNTIME_DIR=self.runtime,
                   XDG_CONFIG_HOME=self.xvfb.config_home)
        for name in ("DISPLAY", "SDL_VIDEODRIVER", "XAUTHORITY"):
            env.pop(name, None)
        return env

    def screenshot(self):
        """What weston's output shows, pixel for pixel."""
        return window_image(self.xvfb.x, self.output_window)

    def press(self, key):
        self.xvfb.run("xdotool", "keydown", key)
        time.sleep(0.05)
        self.xvfb.run("xdotool", "keyup", key)

    def close(self):
        stop_server(self.server)
        self.log.close()
        self.xvfb.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def xwayland_display(session):
    """The X display weston's Xwayland listens on, from weston's log."""
    def listening():
        with open(session.log.name) as log:
            found = re.search(r"xserver listening on display (:\d+)", log.read())
        return found.group(1) if found else None
    return poll("Xwayland's display", listening, timeout=20)


class WestonGame:
    """The game (`args` its options) on a fresh weston: `session` the desktop,
    `process` the game. Its standard error goes to a file read by errors();
    with protocol=True that holds its Wayland protocol too (WAYLAND_DEBUG),
    which error_lines() leaves out. With xwayland=True weston also offers
    Xwayland, as most desktops do, and the game sees its display. Closing,
    or the end of a with block, ends the game and then weston."""

    def __init__(self, binary, args=(), scale=1, output=(900, 900), weston_args=(), protocol=False, xwayland=False):
        self.process = None
        self.log = tempfile.NamedTemporaryFile("w+", prefix="gulpo-weston-game-")
        try:
            self.session = WestonSession(scale=scale, output=output,
                                         extra=(*weston_args, *(("--xwayland",) if xwayland else ())))
        except BaseException:
            self.log.close()
            raise
        try:
            self.env = self.session.env()
            if protocol:
                self.env["WAYLAND_DEBUG"] = "1"
            if xwayland:
                self.env["DISPLAY"] = xwayland_display(self.session)
            self.process = subprocess.Popen([binary, *args], env=self.env, stdout=subprocess.DEVNULL,
                                            stderr=self.log, preexec_fn=end_with_parent)
        except BaseException:
            self.close()
            raise

    def errors(self):
        """All the game wrote to standard error so far."""
        with open(self.log.name) as log:
            return log.read()

    def error_lines(self):
        """The game's own lines on standard error, without the protocol's."""
        return [line for line in self.errors().splitlines() if not line.startswith("[")]

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.session.close()
        self.log.close()

    def __enter__(self):
        return self

    def __exit__(self, *fault):
        self.close()
