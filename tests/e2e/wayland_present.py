"""The game's own Wayland present under weston, checked from outside.

Usage:
  wayland_present.py GULPO_BINARY held-back  weston stopped: no frame is drawn, and the loop's ticks run on
  wayland_present.py GULPO_BINARY lost       weston killed mid-game: one line on stderr, status 1
"""
import signal
import subprocess
import sys
import tempfile

from gulpo_e2e import Layout, is_wall_blue
from weston_session import WestonSession
from x_session import end_with_parent, poll, run_case_table


def wakes(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise AssertionError("no voluntary_ctxt_switches")


class WestonGame:
    """The game on a fresh weston, its protocol logged, once its maze shows."""

    def __init__(self, binary):
        self.session = WestonSession()
        self.log = tempfile.NamedTemporaryFile("w+", prefix="gulpo-wayland-")
        try:
            env = dict(self.session.env(), WAYLAND_DEBUG="1")
            self.game = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=self.log,
                                         preexec_fn=end_with_parent)
            poll("the maze on weston's output", self.maze_shown, timeout=30, interval=0.1)
        except BaseException:
            self.close()
            raise

    def maze_shown(self):
        shot = self.session.screenshot()
        layout = Layout(1)
        width, height = shot.size
        return any(is_wall_blue(shot.getpixel((x, y))) for y in range(0, height, layout.cell)
                   for x in range(0, width, 4))

    def commits(self):
        """Surface commits the game has sent so far: its frames (and SDL's own)."""
        with open(self.log.name) as log:
            return log.read().count(".commit()")

    def stderr_lines(self):
        with open(self.log.name) as log:
            return [line for line in log.read().splitlines() if not line.startswith("[")]

    def close(self):
        if getattr(self, "game", None) is not None and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.session.close()
        self.log.close()


def held_back(binary):
    faults = []
    run = WestonGame(binary)
    try:
        # Countdown and play both change the picture at every tick.
        poll("frames", lambda: run.commits() > 20, timeout=10)
        run.session.server.send_signal(signal.SIGSTOP)
        try:
            # A frame callback already on its way is used at the loop's next
            # wake or two: count from a few wakes after the stop.
            stopped = wakes(run.game.pid)
            poll("the loop to wake after the stop", lambda: wakes(run.game.pid) - stopped >= 5, timeout=10)
            commits, woken = run.commits(), wakes(run.game.pid)
            # The loop's ticks: 100 a second while the game plays; a loaded
            # machine may fall short, a loop blocked on weston would not wake.
            poll("the loop to wake 50 times", lambda: wakes(run.game.pid) - woken >= 50, timeout=10)
            if run.commits() != commits:
                faults.append(f"{run.commits() - commits} frames drawn for a compositor that shows none")
        finally:
            run.session.server.send_signal(signal.SIGCONT)
        # Shown again once the compositor asks for frames.
        resumed = run.commits()
        poll("frames once weston runs again", lambda: run.commits() > resumed + 5, timeout=10)
        if not faults:
            print("weston stopped: no frame drawn, the loop woke on; frames again once it went on")
    finally:
        run.close()
    return faults


def lost(binary):
    faults = []
    run = WestonGame(binary)
    try:
        run.session.server.kill()
        run.session.server.wait()
        try:
            status = run.game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            return ["still running 5 s after weston was killed"]
        lines = run.stderr_lines()
        if status != 1 or len(lines) != 1 or not lines[0].startswith("gulpo: "):
            faults.append(f"status {status}, stderr {lines!r}")
        else:
            print(f"weston killed: status 1, {lines[0]}")
    finally:
        run.close()
    return faults


CASES = {"held-back": held_back, "lost": lost}


if __name__ == "__main__":
    sys.exit(run_case_table(CASES, sys.argv, __doc__))
