"""Real games in a window on a private Xvfb display, recorded with
`gulpo --record`, sent keys from outside as a player types them, then
replayed by `gulpo-sim` and again in the window with `gulpo --replay`: every
checkpoint must match. Also games killed mid-play and recordings that cannot
be written.

Usage: record_replay.py GULPO_BINARY CASE (the runner is beside the game)
  random-keys, key-flood, held-keys, stall, minimise, close-box, signal
               a kind of play, recorded and replayed both ways
  replay-ends  a replay in the window ended by Esc, by the close box, and by a
               checkpoint that differs
  sigkill      killed by SIGKILL in play: replays up to its last checkpoint
  lost-display the X server gone in play: one line, and the recording ends "end display",
               standard error open or closed
  unwritable   a recording that cannot be written, or stops being writable,
               leaves the game playing
  shared-file  a second game recording into the same file is refused
  fifo         a FIFO nothing reads yet: waited for after a line
"""
import contextlib
import os
import random
import resource
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e_abuse"))
from gulpo_abuse import Keyboard  # noqa: E402
from gulpo_e2e import CAPTION_REGEX, Game  # noqa: E402
from machine_pace import patient  # noqa: E402
from x_session import XvfbDisplay, kept_as_fault, poll, run_case_table  # noqa: E402

REPLAY_CAPTION_REGEX = r"^Gulpo replay \(Esc to quit\)$"
ARROWS = ["Up", "Down", "Left", "Right"]
GO = 2.2  # s after the window appears: "GO!" comes 2 s after the game starts
ENDS_WITHIN = 5.0  # s: the game ends at once; room for a loaded machine
REPLAY_SLACK = 30.0  # s beyond the recorded game's length for a replay to end


def recorded_ms(path):
    """The recording's length in game time: the sum of its runs and wakes."""
    total = 0
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) == 2 and words[0] in ("run", "wake"):
                total += int(words[1])
    return total


class RecordedGame(Game):
    """The game recording to `path` (or, with option --replay, replaying it),
    with its standard error kept; `found` is when its first frame showed."""

    def __init__(self, binary, xvfb, path, caption=CAPTION_REGEX, option="--record", stderr=subprocess.PIPE,
                 preexec=None):
        super().__init__(binary, xvfb, args=(option, path), stderr=stderr, caption=caption, preexec=preexec)
        self.drawn_frame()
        self.found = time.monotonic()
        self.said = b""  # read from standard error before the end

    def said_line(self, timeout, what):
        """The next line on standard error, waited for at most `timeout` s."""
        fd = self.process.stderr.fileno()
        deadline = time.monotonic() + timeout
        while b"\n" not in self.said:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise AssertionError(f"no line within {timeout} s of {what}")
            chunk = os.read(fd, 4096)
            if not chunk:
                raise AssertionError(f"the game ended without a line after {what}: {self.said!r}")
            self.said += chunk
        line, _, self.said = self.said.partition(b"\n")
        return line.decode() + "\n"

    def until(self, seconds):
        return time.monotonic() - self.found < seconds

    def wait(self, timeout, what):
        """The exit status and all the game said on standard error; fails
        after timeout seconds on an idle machine, longer on a busy one."""
        ceiling = patient(timeout)
        try:
            _, err = self.process.communicate(timeout=ceiling)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise AssertionError(f"still running {ceiling:.0f} s after {what}")
        return self.process.returncode, (self.said + (err or b"")).decode()


def play_random_keys(game, keyboard, xvfb, rng):
    while game.until(GO + 2.5):
        keyboard.tap(rng.choice(ARROWS), rng.sample(["Shift_L", "Control_L", "Alt_L"], rng.randint(0, 1)))
        time.sleep(rng.uniform(0.02, 0.4))


def play_key_flood(game, keyboard, xvfb, rng):
    game.in_play()
    for _ in range(300):  # as fast as XTEST takes them
        keyboard.tap(rng.choice(ARROWS + ["a", "space", "Shift_L"]))


def play_held_keys(game, keyboard, xvfb, rng):
    game.in_play()
    for key in ["Left", "Up", "Right"]:
        keyboard.hold(key, 1.0)  # the server repeats after 660 ms


def play_stall(game, keyboard, xvfb, rng):
    game.in_play()
    keyboard.tap("Left")
    game.process.send_signal(signal.SIGSTOP)
    time.sleep(rng.uniform(1.0, 2.0))  # the stall itself: the loop then wakes late
    keyboard.tap("Up")  # typed while the game is stopped: read when it goes on
    game.process.send_signal(signal.SIGCONT)
    time.sleep(0.5)
    keyboard.tap("Down")
    time.sleep(0.5)


def play_minimise(game, keyboard, xvfb, rng):
    game.in_play()
    keyboard.tap("Right")
    # Minimised as a window manager does it (the window unmapped, SDL says
    # hidden), restored after a while, with keys before and after.
    window = xvfb.x.create_resource_object("window", game.window.id)
    window.unmap()
    xvfb.x.sync()
    poll("the window to be unmapped", lambda: window.get_attributes().map_state == X.IsUnmapped, timeout=5)
    time.sleep(1.0)
    window.map()
    xvfb.x.sync()
    poll("the window to be mapped again", game.window.viewable, timeout=5)
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    xvfb.x.sync()
    keyboard.tap("Left")
    time.sleep(0.5)


PLAYS = {
    "random-keys": (play_random_keys, "esc"),
    "key-flood": (play_key_flood, "esc"),
    "held-keys": (play_held_keys, "esc"),
    "stall": (play_stall, "esc"),
    "minimise": (play_minimise, "esc"),
    "close-box": (play_random_keys, "close"),
    "signal": (play_random_keys, "signal"),
}


@contextlib.contextmanager
def recording_session(name):
    """A new display with a keyboard on it, and the path of a recording called
    `name` in a scratch folder: yields (xvfb, keyboard, path). A game still
    running at the end goes with its display."""
    with XvfbDisplay() as xvfb, tempfile.TemporaryDirectory() as work:
        keyboard = Keyboard(xvfb)
        try:
            yield xvfb, keyboard, os.path.join(work, f"{name}.sim")
        finally:
            keyboard.close()


def end_game(game, keyboard, how):
    if how == "esc":
        keyboard.tap("Escape")
    elif how == "close":
        game.window.click_close_box()
    else:
        game.process.send_signal(signal.SIGTERM)
    status, err = game.wait(ENDS_WITHIN, f"the end by {how}")
    want = -signal.SIGTERM if how == "signal" else 0
    assert status == want, f"ended by {how} with status {status}, not {want}: {err}"
    assert err == "", f"the game said: {err}"


def replay_with_runner(binary, path, expect_end=True):
    sim = os.path.join(os.path.dirname(binary), "gulpo-sim")
    result = subprocess.run([sim, path], capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, f"gulpo-sim status {result.returncode}: {result.stderr}"
    if expect_end:
        assert result.stderr == "", f"gulpo-sim said: {result.stderr}"
    else:
        assert result.stderr.startswith("gulpo-sim: the recording stops at "), result.stderr
    return result.stderr


def replay_in_window(binary, xvfb, path, keyboard):
    """Plays the recording back in the window in real time; the keyboard
    does not steer (the checkpoints would differ if it did)."""
    length = recorded_ms(path) / 1000
    replay = RecordedGame(binary, xvfb, path, caption=REPLAY_CAPTION_REGEX, option="--replay")
    for key in ["Left", "Up", "Down", "Right"]:
        keyboard.tap(key)
    status, err = replay.wait(length + REPLAY_SLACK, "the recording's end")
    # From the process's start, not from when the test saw its window: the
    # replay's clock starts later than that, so a real-time replay never
    # looks short however late the test looked.
    took = time.monotonic() - replay.started
    return status, err, took, length


def kind_of_play(name):
    play, how = PLAYS[name]

    def case(binary):
        faults = []
        with kept_as_fault(faults, f"{name}: "), recording_session(name) as (xvfb, keyboard, path):
            game = RecordedGame(binary, xvfb, path)
            play(game, keyboard, xvfb, random.Random(name))
            end_game(game, keyboard, how)
            text = open(path).read()
            checks = text.count("\ncheck {")
            assert text.endswith(f"\nend {how}\n"), f"the recording ends {text[-60:]!r}"
            keys = text.count("\nkey ")
            if name == "stall":
                assert "\nwake " in text, "no late wake recorded after the stall"
            if name == "key-flood":
                assert keys >= 300, f"{keys} keys recorded of the flood's 300"
            if name == "held-keys":
                assert keys >= 9, f"{keys} keys recorded: held keys did not repeat"
            replay_with_runner(binary, path)
            status, err, took, length = replay_in_window(binary, xvfb, path, keyboard)
            assert status == 0 and err == "", f"replay in the window: status {status}: {err}"
            assert took >= length - 0.5, f"replayed {length:.1f} s of game in {took:.1f} s: not in real time"
            print(f"{name}: {keys} keys, {checks} checkpoints over {length:.1f} s, replayed both ways")
        return faults
    return case


def sigkill(binary):
    faults = []
    with kept_as_fault(faults, "killed: "), recording_session("killed") as (xvfb, keyboard, path):
        game = RecordedGame(binary, xvfb, path)
        play_random_keys(game, keyboard, xvfb, random.Random(9))
        # A checkpoint comes at least once a second of play.
        poll("a checkpoint after the keys", lambda: open(path).read().count("\ncheck {") >= 4, timeout=10)
        game.process.send_signal(signal.SIGKILL)
        game.wait(ENDS_WITHIN, "SIGKILL")
        text = open(path).read()
        assert text.endswith("\n"), "the killed game's recording ends mid-line"
        assert "\nend " not in text
        said = replay_with_runner(binary, path, expect_end=False)
        status, err, _, _ = replay_in_window(binary, xvfb, path, keyboard)
        assert status == 0, f"replay in the window: status {status}: {err}"
        assert err == said.replace("gulpo-sim:", "gulpo:"), err
        print(f"killed: {said.strip()}")
    return faults


def lost_display(binary):
    faults = []
    # Closed, standard error must not become the recording's descriptor:
    # Xlib's own lines about the lost server would land inside it.
    for stderr, name in [(subprocess.PIPE, "display lost"), (subprocess.DEVNULL, "display lost, 2>&-")]:
        with kept_as_fault(faults, f"{name}: "), XvfbDisplay() as xvfb, tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "lost.sim")
            closed = stderr == subprocess.DEVNULL
            game = RecordedGame(binary, xvfb, path, stderr=stderr, preexec=(lambda: os.close(2)) if closed else None)
            keyboard = Keyboard(xvfb)
            play_random_keys(game, keyboard, xvfb, random.Random(4))
            keyboard.close()
            poll("a checkpoint after the keys", lambda: open(path).read().count("\ncheck {") >= 4, timeout=10)
            xvfb.x.close()
            xvfb.x = None
            xvfb.server.kill()
            status, err = game.wait(ENDS_WITHIN, "the display's end")
            assert status != 0, "the game went on without its display"
            said = "standard error closed"
            if not closed:
                lines = err.splitlines()
                assert len(lines) == 1 and lines[0].startswith("gulpo: lost the connection to the X server"), \
                    f"not the game's one line: {err!r}"
                said = lines[0]
            text = open(path).read()
            assert text.endswith("\n"), "the recording ends mid-line"
            assert text.splitlines()[-1] == "end display", \
                f"status {status}, stderr {err!r}: the recording ends {text.splitlines()[-1]!r}"
            # A whole recording: the runner replays it to its end without a word.
            replay_with_runner(binary, path)
            print(f"{name} (status {status}): {said}; the recording replays to its end")
    return faults


def replay_ends(binary):
    faults = []
    with kept_as_fault(faults), recording_session("game") as (xvfb, keyboard, path):
        game = RecordedGame(binary, xvfb, path)
        play_random_keys(game, keyboard, xvfb, random.Random(3))
        end_game(game, keyboard, "esc")
        length = recorded_ms(path) / 1000
        for how in ("esc", "close"):
            replay = RecordedGame(binary, xvfb, path, caption=REPLAY_CAPTION_REGEX, option="--replay")
            sent = time.monotonic()
            if how == "esc":
                keyboard.tap("Escape")
            else:
                replay.window.click_close_box()
            status, err = replay.wait(ENDS_WITHIN, f"the replay's end by {how}")
            took = time.monotonic() - sent
            assert status == 0 and err == "", f"replay ended by {how}: status {status}: {err}"
            # Ended by the key or the close box, not by the recording running out.
            assert took < length - 1.0, f"{how} ended a {length:.1f} s replay only after {took:.1f} s"
        # A checkpoint doctored: the replay reaches it, says so and stops.
        lines = open(path).read().splitlines(keepends=True)
        at = next(i for i, line in enumerate(lines) if line.startswith("check "))
        lines[at] = lines[at].replace('"Lives": 3', '"Lives": 2')
        doctored = os.path.join(os.path.dirname(path), "doctored.sim")
        with open(doctored, "w") as f:
            f.writelines(lines)
        status, err, _, _ = replay_in_window(binary, xvfb, doctored, keyboard)
        assert status == 1, f"a differing checkpoint: status {status}: {err}"
        assert err.startswith(f"gulpo: line {at + 1}: at ") and err.endswith(
            " ms the state differs from the checkpoint: state.Lives is 3, the checkpoint has 2\n"), err
        print(f"differing checkpoint: {err.strip()}")
    return faults


def pipe_closed_after(nbytes):
    """Standard output into a pipe whose reader takes `nbytes`, then goes, as
    `| head -c 40` does: (preexec for the game, what to do once it plays)."""
    read_end, write_end = os.pipe()

    def preexec():
        os.dup2(write_end, 1)

    def spoil(game, path):
        os.close(write_end)
        got = b""
        while len(got) < nbytes:
            assert select.select([read_end], [], [], 10)[0], f"only {len(got)} bytes recorded within 10 s"
            got += os.read(read_end, nbytes - len(got))
        os.close(read_end)
    return preexec, spoil


def file_size_limit(nbytes):
    """As `ulimit -f`: the game may not make a file longer than `nbytes`."""
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (nbytes, nbytes))


def cut_by_another_program(game, path):
    poll("a checkpoint", lambda: "\ncheck {" in open(path).read(), timeout=10)
    os.truncate(path, 0)


def replays_to_its_last_line(binary, path):
    text = open(path).read()
    assert text.endswith("\n"), f"the recording ends mid-line: {text[-60:]!r}"
    replay_with_runner(binary, path, expect_end=False)


def unwritable(binary):
    """Each target fails when the game opens it, at its first write or later
    in play: one line then, the game plays on, and it exits with status 1."""
    faults = []
    with kept_as_fault(faults), recording_session("unused") as (xvfb, keyboard, work_path):
        work = os.path.dirname(work_path)
        pipe_preexec, pipe_spoil = pipe_closed_after(40)
        # name, path, preexec, what spoils it in play, the line's cause, a check of the file after
        rows = [
            ("/dev/full", "/dev/full", None, None, "cannot write the recording '{}': No space left on device", None),
            ("no such folder", "/nonexistent-folder/game.sim", None, None,
             "cannot write the recording '{}': No such file or directory", None),
            ("/dev/stdout | head -c 40", "/dev/stdout", pipe_preexec, pipe_spoil,
             "cannot write the recording '{}': Broken pipe", None),
            ("ulimit -f 4", os.path.join(work, "limited.sim"), file_size_limit(4096), None,
             "cannot write the recording '{}': File too large", replays_to_its_last_line),
            ("cut short by another program", os.path.join(work, "cut.sim"), None, cut_by_another_program,
             "cannot go on with the recording '{}': another program cut it or wrote to it", None),
        ]
        for name, path, preexec, spoil, cause, check in rows:
            game = None
            try:
                game = RecordedGame(binary, xvfb, path, preexec=preexec)
                game.in_play()
                if spoil:
                    spoil(game, path)
                # A checkpoint comes at least once a second of play.
                said = game.said_line(15, "play")
                want = f"gulpo: {cause.format(path)}; the game plays on\n"
                assert said == want, f"said {said!r}, want {want!r}"
                # Still playing: the player and the ghouls go on moving.
                first = game.window.screenshot()
                keyboard.tap("Left")
                poll("a new frame", lambda: game.window.screenshot() != first, timeout=5)
                keyboard.tap("Escape")
                status, err = game.wait(ENDS_WITHIN, "Esc")
                assert status == 1 and err == "", f"status {status} (want 1), then said {err!r}"
                if check:
                    check(binary, path)
                print(f"{name}: {said.strip()}")
            except AssertionError as fault:
                faults.append(f"{name}: {fault}")
                if game:
                    game.kill()
    return faults


def shared_file(binary):
    """Two games in one file would interleave their lines: the second is
    refused before it opens a window, and the first records on."""
    faults = []
    with kept_as_fault(faults), recording_session("shared") as (xvfb, keyboard, path):
        game = RecordedGame(binary, xvfb, path)
        game.in_play()
        second = subprocess.run([binary, "--record", path], env=xvfb.env(), capture_output=True, text=True,
                                timeout=60)
        want = f"gulpo: cannot record into '{path}': another game is recording into it (it is locked)\n"
        assert second.returncode == 2 and second.stderr == want, \
            f"the second game: status {second.returncode}, said {second.stderr!r}"
        end_game(game, keyboard, "esc")
        replay_with_runner(binary, path)
        print(f"second game: {want.strip()}")
    return faults


def fifo(binary):
    """A FIFO nothing reads yet: the game says what it waits for, at once and
    before any window, and records into it once a reader comes."""
    faults = []
    with kept_as_fault(faults), recording_session("fifo") as (xvfb, keyboard, path):
        os.mkfifo(path)
        said_read, said_write = os.pipe()
        got = {}

        def reader():
            # Opens the FIFO only once the game has said it waits: a game
            # that waited without a word never shows its window, and fails.
            with os.fdopen(said_read, "rb") as said:
                got["line"] = said.readline().decode()
                if got["line"].startswith("gulpo: waiting"):
                    with open(path, "rb") as recording:
                        got["recording"] = recording.read()
                got["rest"] = said.read().decode()
        thread = threading.Thread(target=reader, daemon=True)
        thread.start()
        game = RecordedGame(binary, xvfb, path, stderr=said_write)
        os.close(said_write)
        game.in_play()
        keyboard.tap("Escape")
        status = game.process.wait(timeout=ENDS_WITHIN)
        thread.join(timeout=ENDS_WITHIN)
        want = f"gulpo: waiting for a program to read the recording '{path}', a FIFO\n"
        assert got.get("line") == want and got.get("rest") == "", f"said {got}"
        assert status == 0, f"status {status}"
        kept = os.path.join(os.path.dirname(path), "from-fifo.sim")
        with open(kept, "wb") as f:
            f.write(got["recording"])
        assert got["recording"].endswith(b"\nend esc\n"), f"the recording ends {got['recording'][-60:]!r}"
        replay_with_runner(binary, kept)
        print(f"fifo: {want.strip()}")
    return faults


CASES = {name: kind_of_play(name) for name in PLAYS}
CASES.update({"replay-ends": replay_ends, "sigkill": sigkill, "lost-display": lost_display,
              "unwritable": unwritable, "shared-file": shared_file, "fifo": fifo})

if __name__ == "__main__":
    sys.exit(run_case_table(CASES, sys.argv, __doc__))
