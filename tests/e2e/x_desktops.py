"""The game on X servers of several kinds, checked from outside.

Usage:
  x_desktops.py GULPO_BINARY depths       screens of 16, 24 and 30 bits: the maze drawn; 8 bits: a window or one line
  x_desktops.py GULPO_BINARY identity     the window's class links it to the desktop entry; no compositor bypass
  x_desktops.py GULPO_BINARY first-frame  the first picture of the window once it is mapped already shows the maze
  x_desktops.py GULPO_BINARY kiosk        the game alone on a server that resets when its last client leaves
"""
import configparser
import os
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

from gulpo_e2e import AT_96_DPI, Layout, board_faults, game_on_own_display, is_wall_blue
from x_session import (GameWindow, XvfbDisplay, end_with_parent, kept_as_fault, poll, private_config_home,
                       run_case_table, window_image)

APP_ID = "io.gulpo.Gulpo"
DESKTOP_ENTRY = os.path.join(os.path.dirname(__file__), "..", "..", "data", "io.gulpo.Gulpo.desktop")


def closes_cleanly(game):
    sent = time.monotonic()
    game.window.click_close_box()
    game.expect_exit("the close box", sent)


def depths(binary):
    faults = []
    for depth in (16, 24, 30):
        with kept_as_fault(faults, f"depth {depth}: "), \
                game_on_own_display(binary, screen=f"800x600x{depth}") as (game, _):
            found = board_faults(game.drawn_frame())
            if found:
                faults.append(f"depth {depth}: " + "; ".join(found[:3]))
            closes_cleanly(game)
            print(f"depth {depth}: the maze drawn, closed with status 0")

    # 8 bits: no renderer of SDL's draws there; a window or one clear line.
    xvfb = XvfbDisplay(screen="800x600x8")
    try:
        game = subprocess.Popen([binary], env=xvfb.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                preexec_fn=end_with_parent)
        try:
            status = game.wait(timeout=10)
            lines = game.stderr.read().splitlines()
            if status != 1 or len(lines) != 1 or not lines[0].startswith("gulpo: "):
                faults.append(f"depth 8: status {status}, stderr {lines!r}")
            else:
                print(f"depth 8: status 1, {lines[0]}")
        except subprocess.TimeoutExpired:
            found = xvfb.run("xdotool", "search", "--onlyvisible", "--name", "^Gulpo", check=False).stdout.split()
            if not found:
                faults.append("depth 8: still running after 10 s without a window")
            else:
                print("depth 8: a window")
            game.kill()
            game.wait()
    finally:
        xvfb.close()
    return faults


def wm_class(xvfb, window_id):
    return xvfb.x.create_resource_object("window", window_id).get_wm_class()


def identity(binary):
    faults = []
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(DESKTOP_ENTRY)
    if entry["Desktop Entry"].get("StartupWMClass") != APP_ID:
        faults.append(f"desktop entry: StartupWMClass is {entry['Desktop Entry'].get('StartupWMClass')!r}")
    for user_class, expected in [(None, APP_ID), ("my.own.Class", "my.own.Class")]:
        extra = {"SDL_VIDEO_X11_WMCLASS": user_class} if user_class else {}
        with kept_as_fault(faults), game_on_own_display(binary, env=extra) as (game, xvfb):
            got = wm_class(xvfb, game.window.id)
            if got is None or got[1] != expected:
                faults.append(f"SDL_VIDEO_X11_WMCLASS={user_class}: WM_CLASS {got}, class not {expected!r}")
            bypass = xvfb.run("xprop", "-id", str(game.window.id), "_NET_WM_BYPASS_COMPOSITOR").stdout
            if "= 1" in bypass:
                faults.append(f"the window asks the compositor to bypass it: {bypass.strip()}")
            print(f"SDL_VIDEO_X11_WMCLASS={user_class}: WM_CLASS {got}; {bypass.strip()}")
            closes_cleanly(game)
    return faults


def first_picture_after_map(binary, xvfb):
    """The window's pixels, read the moment the server reports it mapped."""
    watcher = display.Display(xvfb.name)
    root = watcher.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    watcher.sync()
    game = subprocess.Popen([binary], env=xvfb.env(), preexec_fn=end_with_parent)
    try:
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if watcher.pending_events() == 0:
                time.sleep(0.0005)
                continue
            event = watcher.next_event()
            if event.type == X.MapNotify and event.event == root:
                return window_image(watcher, event.window.id)
        raise AssertionError("no window mapped within 10 s")
    finally:
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=5)
        watcher.close()


def first_frame(binary):
    faults = []
    for screen, dpi, layout in [("800x600", None, AT_96_DPI), ("3840x2160", 192, Layout(2))]:
        for attempt in range(3):
            xvfb = XvfbDisplay(screen=f"{screen}x24", dpi=dpi)
            try:
                shot = first_picture_after_map(binary, xvfb)
                if shot.size != layout.client_size:
                    faults.append(f"scale {layout.scale}: mapped at {shot.size}, not {layout.client_size}")
                    continue
                if not is_wall_blue(shot.getpixel(layout.cell_centre(0, 0))):
                    faults.append(f"scale {layout.scale}, run {attempt + 1}: the window was mapped blank")
                    continue
                found = board_faults(shot, layout)
                if found:
                    faults.append(f"scale {layout.scale}, run {attempt + 1}: " + "; ".join(found[:3]))
                else:
                    print(f"scale {layout.scale}, run {attempt + 1}: the maze in the first picture")
            except AssertionError as fault:
                faults.append(f"scale {layout.scale}: {fault}")
            finally:
                xvfb.close()
    return faults


class KioskServer(XvfbDisplay):
    """Xvfb as a kiosk session starts it, without -noreset: it resets when
    its last client leaves, and nobody but the game connects to it before
    the game has its window."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.number = int(numbers.readline().strip())
        self.name = f":{self.number}"
        self.config_home = private_config_home()
        self.x = None


KIOSK_STARTS = 6  # the start failed in about 1 of 5 (most, under load) before the game held its probe open


def kiosk(binary):
    """Each start on a fresh server: the game's own probes of the server must
    not leave it to reset just as SDL connects."""
    faults = []
    for start in range(1, KIOSK_STARTS + 1):
        with kept_as_fault(faults, f"start {start}: "), KioskServer() as xvfb, \
                tempfile.TemporaryDirectory() as work:
            recording = os.path.join(work, "kiosk.sim")
            game = subprocess.Popen([binary, "--record", recording], env=xvfb.env(), stderr=subprocess.PIPE,
                                    text=True, preexec_fn=end_with_parent)
            try:
                # The recording begins once the window is open: only then
                # may the test connect without keeping the server from its reset.
                def begun_or_ended():
                    return game.poll() is not None or (os.path.exists(recording) and os.path.getsize(recording) > 0)
                poll("the recording to begin, or the game to end", begun_or_ended, timeout=30)
                assert game.poll() is None, f"status {game.returncode}: {game.stderr.read().strip()}"
                xvfb.x = display.Display(xvfb.name)
                window = GameWindow(xvfb, r"^Gulpo \(Esc to quit\)$")
                poll("the maze drawn", lambda: is_wall_blue(window.screenshot().getpixel(AT_96_DPI.cell_centre(0, 0))),
                     timeout=10)
                window.click_close_box()
                status = game.wait(timeout=10)
                assert status == 0, f"status {status} after the close box: {game.stderr.read().strip()}"
                print(f"start {start}: the maze drawn, closed with status 0")
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
    return faults


CASES = {"depths": depths, "identity": identity, "first-frame": first_frame, "kiosk": kiosk}


if __name__ == "__main__":
    sys.exit(run_case_table(CASES, sys.argv, __doc__))
