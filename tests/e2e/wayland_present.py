"""The game's own Wayland present under weston, checked from outside.

Usage:
  wayland_present.py GULPO_BINARY held-back  weston stopped: no frame is drawn, and the loop's ticks run on
  wayland_present.py GULPO_BINARY lost       weston killed mid-game: one line on stderr, status 1
"""
import signal
import subprocess
import sys

from gulpo_e2e import Layout, is_wall_blue
from weston_session import WestonGame
from x_session import poll, run_case_table


def wakes(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise AssertionError("no voluntary_ctxt_switches")


class LoggedGame(WestonGame):
    """The game on a fresh weston, its protocol logged, once its maze shows."""

    def __init__(self, binary):
        super().__init__(binary, protocol=True)
        try:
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
        return self.errors().count(".commit()")


def held_back(binary):
    faults = []
    run = LoggedGame(binary)
    try:
        # Countdown and play both change the picture at every tick.
        poll("frames", lambda: run.commits() > 20, timeout=10)
        run.session.server.send_signal(signal.SIGSTOP)
        try:
            # A frame callback already on its way is used at the loop's next
            # wake or two: count from a few wakes after the stop.
            stopped = wakes(run.process.pid)
            poll("the loop to wake after the stop", lambda: wakes(run.process.pid) - stopped >= 5, timeout=10)
            commits, woken = run.commits(), wakes(run.process.pid)
            # The loop's ticks: 100 a second while the game plays; a loaded
            # machine may fall short, a loop blocked on weston would not wake.
            poll("the loop to wake 50 times", lambda: wakes(run.process.pid) - woken >= 50, timeout=10)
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
    run = LoggedGame(binary)
    try:
        run.session.server.kill()
        run.session.server.wait()
        try:
            status = run.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            return ["still running 5 s after weston was killed"]
        lines = run.error_lines()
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
