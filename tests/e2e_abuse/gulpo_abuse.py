"""The game in a real window under abuse, on a private Xvfb display: what a
player, a desktop and an impatient user do to it. The game must survive all
of it but the close box and Esc in play, which end it at once with status 0.

Usage:
  gulpo_abuse.py GULPO_BINARY key-storm              keys of every kind through the countdown and into play
  gulpo_abuse.py GULPO_BINARY focus                  focus taken away in play and given back
  gulpo_abuse.py GULPO_BINARY stop-continue          the process stopped and continued, in the countdown and in play
  gulpo_abuse.py GULPO_BINARY close-in-end-sequence  the close box while "OUCH!" or "LOST!" shows
  gulpo_abuse.py GULPO_BINARY valgrind SUPPRESSIONS  storm, focus and stop under valgrind memcheck, then the close box
"""
import contextlib
import os
import random
import signal
import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from gulpo_e2e import (AT_96_DPI, CAPTION_REGEX, ESC_SAFE_UNTIL, Game, caption_of, in_countdown,  # noqa: E402
                       lbl_start_shown, player_on_start_tile)
from machine_pace import patient  # noqa: E402
from x_session import GameWindow, XvfbDisplay, end_with_parent, poll  # noqa: E402

VALGRIND_EXIT = 30.0  # s: memcheck scans for leaks before the process ends
VALGRIND_WINDOW = 60.0  # s: memcheck's start before the window shows, idle

ARROWS = ["Up", "Down", "Left", "Right"]
LETTERS = [chr(c) for c in range(ord("a"), ord("z") + 1)] + [str(d) for d in range(10)]
OTHERS = ["space", "Return", "Tab", "BackSpace", "Home", "End", "Page_Up", "Insert", "Delete", "Menu",
          "KP_8", "KP_Up", "KP_Enter"] + [f"F{n}" for n in range(1, 13)]
MODIFIERS = ["Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Super_L"]

# From the start tile to Left 3600, Top 2400, on the ghouls' row above their
# house: each leg runs until a wall stops the player exactly on a tile, so the
# next key finds it there. (key, tiles). "GO!" sets off the first leg, right.
TO_THE_GHOULS_ROW = [("Right", 6), ("Up", 1), ("Right", 2), ("Up", 2), ("Left", 5), ("Up", 6)]
TILE_TIME = 0.3  # s: 30 steps of 10 ms


class Keyboard:
    """Keys as a user types them, through XTEST: they go to the window that
    has the input focus, and a key held down repeats at the server's rate."""

    def __init__(self, xvfb):
        self.x = display.Display(xvfb.name)

    def _send(self, kind, name):
        xtest.fake_input(self.x, kind, self.x.keysym_to_keycode(XK.string_to_keysym(name)))
        self.x.sync()

    def down(self, name):
        self._send(X.KeyPress, name)

    def up(self, name):
        self._send(X.KeyRelease, name)

    def tap(self, name, modifiers=()):
        for m in modifiers:
            self.down(m)
        self.down(name)
        self.up(name)
        for m in reversed(modifiers):
            self.up(m)

    def hold(self, name, seconds, modifiers=()):
        for m in modifiers:
            self.down(m)
        self.down(name)
        time.sleep(seconds)
        self.up(name)
        for m in reversed(modifiers):
            self.up(m)

    def close(self):
        self.x.close()


class CommandGame(Game):
    """A Game started by a command line of its own, such as the game under valgrind."""

    def __init__(self, command, xvfb, layout=AT_96_DPI):
        self.layout = layout
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=xvfb.env(), preexec_fn=end_with_parent)
        self.window = GameWindow(xvfb, CAPTION_REGEX, timeout=VALGRIND_WINDOW)
        self.found = time.monotonic()


def expect_alive(game, what):
    """Still running, and still drawing: the ghouls move, so two frames differ."""
    assert game.still_running(), f"the game ended after {what}"
    first = game.window.screenshot()
    poll(f"the game to draw a new frame after {what}", lambda: game.window.screenshot() != first, timeout=5)
    assert game.still_running(), f"the game ended after {what}"


def since_found(game):
    return time.monotonic() - game.found


def storm(game, keyboard, rng, until, esc_allowed):
    """Keys of every kind, fast, until `until` s after the window appeared."""
    while since_found(game) < until:
        roll = rng.random()
        modifiers = rng.sample(MODIFIERS, rng.randint(0, 2)) if rng.random() < 0.3 else []
        if roll < 0.45:
            keyboard.tap(rng.choice(ARROWS), modifiers)
        elif roll < 0.65:
            keyboard.tap(rng.choice(LETTERS), modifiers)
        elif roll < 0.75:
            keyboard.tap(rng.choice(OTHERS), modifiers)
        elif roll < 0.82:
            keyboard.tap(rng.choice(MODIFIERS))
        elif roll < 0.9:
            # Held long enough to repeat (the server repeats after 660 ms),
            # where there is time left for it.
            keyboard.hold(rng.choice(ARROWS + LETTERS), min(rng.uniform(0.7, 1.0), until - since_found(game)), modifiers)
        elif esc_allowed():
            keyboard.tap("Escape", modifiers)
        time.sleep(rng.uniform(0, 0.02))


def key_storm(game, keyboard):
    rng = random.Random(8)
    game.drawn_frame()
    # Esc only while the game's clock cannot yet have reached "GO!", however
    # late the test saw the window.
    storm(game, keyboard, rng, ESC_SAFE_UNTIL - 0.2,
          esc_allowed=lambda: game.since_started() < ESC_SAFE_UNTIL - 0.3)
    assert game.still_running(), "the storm in the countdown ended the program"
    shot = game.window.screenshot()
    if in_countdown(shot):
        assert player_on_start_tile(shot), "the player moved during the countdown"
    storm(game, keyboard, rng, 6.0, esc_allowed=lambda: False)  # through "GO!" and three seconds of play
    expect_alive(game, "the key storm")
    sent = time.monotonic()
    keyboard.tap("Escape", ["Shift_L"])
    game.expect_exit("Shift+Esc after the key storm", sent)


def focus_away_and_back(game, keyboard, xvfb):
    game.in_play()
    with focus_elsewhere(xvfb):
        # Typed into the other window: the game must not see them, Esc included.
        for key in ["Escape", "Up", "Left", "Escape", "q"]:
            keyboard.tap(key)
        keyboard.hold("Escape", 0.8)
        time.sleep(0.3)
        expect_alive(game, "losing the focus")
    xvfb.x.create_resource_object("window", game.window.id).set_input_focus(X.RevertToParent, X.CurrentTime)
    xvfb.x.sync()
    time.sleep(0.2)
    expect_alive(game, "getting the focus back")
    sent = time.monotonic()
    keyboard.tap("Escape")
    game.expect_exit("Esc with the focus given back", sent)


@contextlib.contextmanager
def focus_elsewhere(xvfb):
    """Another window of the desktop has the keyboard focus meanwhile."""
    screen = xvfb.x.screen()
    other = screen.root.create_window(400, 0, 200, 200, 0, screen.root_depth, background_pixel=screen.white_pixel)
    other.map()
    xvfb.x.sync()
    poll("the other window to be shown", lambda: other.get_attributes().map_state == X.IsViewable, timeout=5)
    other.set_input_focus(X.RevertToParent, X.CurrentTime)
    xvfb.x.sync()
    assert xvfb.x.get_input_focus().focus == other, "could not take the focus away"
    try:
        yield
    finally:
        other.destroy()
        xvfb.x.sync()


def stopped(game, seconds, keyboard=None):
    """SIGSTOP, a pause (keys typed meanwhile wait in the X queue), SIGCONT."""
    game.process.send_signal(signal.SIGSTOP)
    if keyboard:
        for key in ["Left", "Up", "Right", "Down", "x"]:
            keyboard.tap(key)
    time.sleep(seconds)
    game.process.send_signal(signal.SIGCONT)


def stop_continue(game, keyboard):
    game.drawn_frame()
    stopped(game, 1.0)
    assert game.still_running(), "stopping the game in the countdown ended it"
    game.in_play()
    stopped(game, 1.5, keyboard)
    expect_alive(game, "a stop in play")
    stopped(game, 0.3)
    expect_alive(game, "a second stop in play")
    sent = time.monotonic()
    game.window.click_close_box()
    game.expect_exit("the close box after stops", sent)


def close_in_end_sequence(game, keyboard):
    """Parks the player on the ghouls' row until one lands on it, then closes
    the window while the end sequence shows its caption."""
    shot = game.in_play()
    deadline = time.monotonic() + 150  # a ghoul comes by within 25 s in 99 games of 100
    while lbl_start_shown(shot):  # "GO!" stays up for the first second of play
        shot = game.window.screenshot()

    def end_sequence_shown(seconds):
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            shot = game.window.screenshot()
            if lbl_start_shown(shot):
                return shot
            time.sleep(0.02)
        return None

    found = None
    while not found and time.monotonic() < deadline:
        for leg, (key, tiles) in enumerate(TO_THE_GHOULS_ROW):
            if leg > 0:  # "GO!" set off the first
                keyboard.tap(key)
            if found := end_sequence_shown(tiles * TILE_TIME + 0.3):
                break
        found = found or end_sequence_shown(deadline - time.monotonic())
    assert found, "no end sequence within 150 s"
    sent = time.monotonic()
    game.window.click_close_box()
    caption = caption_of(found)
    assert caption in ("OUCH!", "LOST!", "WON!"), f"lblStart came back with {caption!r}, not an end sequence"
    game.expect_exit(f"the close box while {caption} shows", sent)


def under_valgrind(game, keyboard, xvfb):
    """The abuse of the other scenarios in one run, at valgrind's pace. No
    Esc: slowed down, the game may pass "GO!" sooner after its first frame
    than the storm can tell."""
    rng = random.Random(9)
    game.drawn_frame()
    storm(game, keyboard, rng, since_found(game) + 1.0, esc_allowed=lambda: False)
    game.in_play()
    storm(game, keyboard, rng, since_found(game) + 2.0, esc_allowed=lambda: False)
    stopped(game, 1.0, keyboard)
    expect_alive(game, "the storm and a stop")
    with focus_elsewhere(xvfb):
        keyboard.tap("Escape")
    expect_alive(game, "losing the focus")
    game.window.click_close_box()
    ceiling = patient(VALGRIND_EXIT)
    try:
        status = game.process.wait(timeout=ceiling)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"still running {ceiling:.0f} s after the close box")
    assert status == 0, f"exit status {status}: memcheck found errors or leaks (see above)"
    print("memcheck: no error, no definite leak")


SCENARIOS = {
    "key-storm": lambda game, kb, xvfb: key_storm(game, kb),
    "focus": lambda game, kb, xvfb: focus_away_and_back(game, kb, xvfb),
    "stop-continue": lambda game, kb, xvfb: stop_continue(game, kb),
    "close-in-end-sequence": lambda game, kb, xvfb: close_in_end_sequence(game, kb),
    "valgrind": under_valgrind,
}


def valgrind_command(binary, suppressions):
    return ["valgrind", "--tool=memcheck", "--error-exitcode=99", "--leak-check=full",
            "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite", "--num-callers=40",
            f"--suppressions={suppressions}", binary]


def main(argv):
    if len(argv) < 3 or argv[2] not in SCENARIOS or (argv[2] == "valgrind") != (len(argv) == 4):
        print(__doc__, file=sys.stderr)
        return 2
    binary, scenario = argv[1], argv[2]
    xvfb = XvfbDisplay()
    keyboard = Keyboard(xvfb)
    try:
        game = CommandGame(valgrind_command(binary, argv[3]), xvfb) if scenario == "valgrind" else Game(binary, xvfb)
        try:
            SCENARIOS[scenario](game, keyboard, xvfb)
        finally:
            game.kill()
    finally:
        keyboard.close()
        xvfb.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
