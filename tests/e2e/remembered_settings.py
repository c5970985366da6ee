"""Settings kept between runs, as a player meets them: fullscreen and the
scale chosen in one run are there in the next; --scale auto goes back to the
density's scale; a settings file the game cannot use is told of in one line,
played without and left as it is; a home where nothing can be kept costs at
most one line, and none when there is no home at all.

Each case has a configuration folder of its own (its display's).

Usage: remembered_settings.py GULPO_BINARY (fullscreen | scale | unusable-files | nowhere-to-keep)
"""
import os
import shutil
import sys
import tempfile
import time

from fullscreen import Openbox
from gulpo_e2e import CLIENT_SIZE, Game, Layout
from x_session import XvfbDisplay, kept_as_fault, poll, run_case_table

SCREEN = (1280, 1024)


def settings_path(xvfb):
    return os.path.join(xvfb.config_home, "gulpo", "settings")


def read(path):
    try:
        with open(path) as file:
            return file.read()
    except FileNotFoundError:
        return ""


def holds(path, line):
    """Whether the settings file has this line (once written)."""
    return line in read(path).splitlines()


def close(game):
    sent = time.monotonic()
    game.window.click_close_box()
    game.expect_exit("the close box", sent)


def errors_of(game, errors):
    game.process.wait(timeout=10)
    errors.seek(0)
    return errors.read()


def fullscreen(binary):
    """F11 in one run; the next starts fullscreen and F11 there is kept too."""
    with XvfbDisplay(screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as xvfb:
        wm = Openbox(xvfb)
        path = settings_path(xvfb)
        try:
            game = Game(binary, xvfb)
            try:
                game.drawn_frame()
                assert read(path) == "", "settings written before anything changed"
                game.window.press("F11")
                poll("fullscreen", lambda: game.window.size() == SCREEN, timeout=10)
                poll("the file to say fullscreen", lambda: holds(path, "fullscreen yes"), timeout=10)
                close(game)
            finally:
                game.kill()
            game = Game(binary, xvfb)
            try:
                poll("the next run to start fullscreen", lambda: game.window.size() == SCREEN, timeout=10)
                game.window.press("F11")
                poll("the window at its size", lambda: game.window.size() == CLIENT_SIZE, timeout=10)
                poll("the file to say windowed", lambda: holds(path, "fullscreen no"), timeout=10)
                close(game)
            finally:
                game.kill()
            print("F11 kept for the next run, both ways")
        finally:
            wm.close()
    return []


# the options of each run in turn, the window's scale, the file's scale line,
# and what the game says (on a screen where 3 times does not fit)
SCALE_RUNS = [
    (["--scale", "2"], 2, "scale 2", ""),
    ([], 2, "scale 2", ""),          # remembered
    (["--scale", "3"], 2, "scale 3", "gulpo: --scale 3 does not fit the screen; drawing at --scale 2\n"),
    ([], 2, "scale 3", "gulpo: the scale 3 kept from an earlier run does not fit the screen; drawing at 2 "
                       "(--scale auto forgets it)\n"),
    (["--scale", "auto"], 1, "scale auto", ""),
    ([], 1, "scale auto", ""),
]


def scale(binary):
    faults = []
    with XvfbDisplay(screen="1920x1200x24", dpi=96) as xvfb:
        path = settings_path(xvfb)
        for args, multiple, line, said in SCALE_RUNS:
            with kept_as_fault(faults, f"gulpo {' '.join(args)}: "), tempfile.TemporaryFile("w+") as errors:
                game = Game(binary, xvfb, Layout(multiple), args=args, stderr=errors)
                try:
                    size = Layout(multiple).client_size
                    poll(f"the window at {size}", lambda: game.window.size() == size, timeout=10)
                    assert holds(path, line), f"the settings file holds {read(path)!r}, not {line!r}"
                    close(game)
                finally:
                    game.kill()
                told = errors_of(game, errors)
                assert told == said, f"standard error {told!r}, not {said!r}"
                print(f"gulpo {' '.join(args)}: drawn at {multiple}, the file says {line!r}")
    return faults


def make_folder(path):
    os.makedirs(path)


def write_text(text):
    def write(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text)
    return write


# what is at the file's place, what the one line says after the file's name
UNUSABLE_FILES = [
    (write_text("gulpo-settings 1\nfullscreen yes\nscale 12\n"),
     "line 3: scale takes auto or a whole number from 1 to 8, not '12'; using the defaults"),
    (write_text("gulpo-settings 2\nfullscreen yes\n"),
     "written by a newer game (gulpo-settings 2; this one reads version 1); using the defaults"),
    (make_folder, "it is not a regular file; using the defaults"),
]


def unusable_files(binary):
    faults = []
    for make, said in UNUSABLE_FILES:
        with kept_as_fault(faults, f"{said}: "), XvfbDisplay(screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as xvfb:
            path = settings_path(xvfb)
            make(path)
            before = read(path) if os.path.isfile(path) else None
            with tempfile.TemporaryFile("w+") as errors:
                game = Game(binary, xvfb, stderr=errors)
                try:
                    game.drawn_frame()
                    # The defaults: windowed, at the density's scale.
                    assert game.window.size() == CLIENT_SIZE, f"the window at {game.window.size()}"
                    close(game)
                finally:
                    game.kill()
                told = errors_of(game, errors)
            expected = f"gulpo: settings file '{path}': {said}\n"
            assert told == expected, f"standard error {told!r}, not {expected!r}"
            after = read(path) if os.path.isfile(path) else None
            assert after == before, f"the file was rewritten: {after!r}"
            print(f"told {said!r}; the file left as it was")
    return faults


def nowhere_to_keep(binary):
    """Fullscreen on and off twice where nothing can be kept."""
    scratch = tempfile.mkdtemp(prefix="gulpo-nowhere-")
    blocked = os.path.join(scratch, "a-file")
    with open(blocked, "w") as file:
        file.write("not a folder")
    path = os.path.join(blocked, "gulpo", "settings")
    cases = [
        ("a configuration folder beneath a file", {"XDG_CONFIG_HOME": blocked},
         f"gulpo: settings file '{path}': cannot make its folder: Not a directory; the game plays on\n"),
        ("no home and no configuration folder", {"XDG_CONFIG_HOME": "", "HOME": ""}, ""),
    ]
    faults = []
    try:
        nowhere_cases(binary, cases, faults)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return faults


def nowhere_cases(binary, cases, faults):
    for case, env, said in cases:
        with kept_as_fault(faults, f"{case}: "), XvfbDisplay(screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as xvfb:
            wm = Openbox(xvfb)
            try:
                with tempfile.TemporaryFile("w+") as errors:
                    game = Game(binary, xvfb, stderr=errors, env=env)
                    try:
                        game.drawn_frame()
                        for _ in range(2):
                            game.window.press("F11")
                            poll("fullscreen", lambda: game.window.size() == SCREEN, timeout=10)
                            game.window.press("F11")
                            poll("the window at its size", lambda: game.window.size() == CLIENT_SIZE, timeout=10)
                        close(game)
                    finally:
                        game.kill()
                    told = errors_of(game, errors)
                assert told == said, f"standard error {told!r}, not {said!r}"
                assert os.listdir(xvfb.config_home) == [], "settings kept in the display's folder"
                print(f"{case}: played on, saying {said!r}")
            finally:
                wm.close()


if __name__ == "__main__":
    sys.exit(run_case_table({"fullscreen": fullscreen, "scale": scale, "unusable-files": unusable_files,
                             "nowhere-to-keep": nowhere_to_keep}, sys.argv, __doc__))
