"""Start-up of the game, as a user sees it: from exec to the window on screen
(mapped) and to the first frame in it (the maze's top-left wall tile drawn),
on a private Xvfb display. Watches the display for the window to appear and
then reads one pixel until the frame is there."""
import signal
import subprocess
import time

from Xlib import X, display

# The centre of wall tile imgWall(0), in pixels at 96 dpi: the board's
# two-pixel border, then half a 20-pixel tile.
WALL_CENTRE = 12
CLIENT_WIDTH = 384


def wall_drawn(window, scale):
    """The wall tiles are shades of blue on the black board."""
    at = WALL_CENTRE * scale
    image = window.get_image(at, at, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    blue = image.data[0]  # 24-bit TrueColor, little-endian BGRX
    return blue >= 0x40


def one_start(game, server):
    x = display.Display(server.name)
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.sync()
    started = time.monotonic()
    process = subprocess.Popen([game], env=server.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            event = x.next_event()
            if event.type == X.MapNotify:
                mapped = time.monotonic()
                window = event.window
                break
        scale = max(1, window.get_geometry().width // CLIENT_WIDTH)
        while not wall_drawn(window, scale):
            if time.monotonic() - started > 10:
                raise RuntimeError("no frame within 10 s")
            time.sleep(0.0002)
        drawn = time.monotonic()
    finally:
        process.send_signal(signal.SIGTERM)  # SDL turns it into a quit event
        process.wait(timeout=10)
        x.close()
    return (mapped - started) * 1000, (drawn - started) * 1000


def measure(game, server, runs):
    """Returns the exec-to-map and exec-to-first-frame times in ms, one per run."""
    return [one_start(game, server) for _ in range(runs)]
