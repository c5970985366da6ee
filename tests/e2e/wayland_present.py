"""The game's own Wayland present under weston, checked from outside.

Usage:
  wayland_present.py GULPO_BINARY held-back  weston stopped: no frame is drawn, and the loop's ticks run on
  wayland_present.py GULPO_BINARY lost       weston killed mid-game: one line on stderr, status 1
  wayland_present.py GULPO_BINARY damage-CASE  no commit damages more than what changed, in play and after
                                             weston stopped and went on; CASE: window, scale-2, fullscreen
                                             (F11 out and back in)
  wayland_present.py GULPO_BINARY wakes      in play, no thread of the game wakes much more than once a tick
"""
import glob
import os
import signal
import statistics
import subprocess
import sys
import time

from gulpo_e2e import Layout, is_wall_blue
from wayland_protocol import frame_commits, unshown_title_bar_commits
from weston_session import WestonGame
from x_session import poll, run_case_table


def wakes(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise AssertionError("no voluntary_ctxt_switches")


def thread_wakes(pid):
    """Each thread's sleeps so far, by thread id and name."""
    counts = {}
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
        except FileNotFoundError:
            continue  # a thread that ended meanwhile
        counts[(os.path.basename(os.path.dirname(status)), fields["Name"].strip())] = int(
            fields["voluntary_ctxt_switches"])
    return counts


class LoggedGame(WestonGame):
    """The game on a fresh weston, its protocol logged, once its maze shows."""

    def __init__(self, binary, protocol=True, **options):
        super().__init__(binary, protocol=protocol, **options)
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


def stop_and_go(run):
    """weston stopped, so that it shows no frame, long enough for the game to
    change the picture, then let go: the frames resume."""
    run.session.server.send_signal(signal.SIGSTOP)
    try:
        stopped = wakes(run.process.pid)
        poll("the loop to wake 30 times", lambda: wakes(run.process.pid) - stopped >= 30, timeout=10)
    finally:
        run.session.server.send_signal(signal.SIGCONT)
    resumed = run.commits()
    poll("frames once weston runs again", lambda: run.commits() > resumed + 20, timeout=20)


def damage(binary, args=(), scale=1, windowed_and_back=False):
    """A commit may show damage of the whole of a surface only where it gives
    the surface a buffer of another size (the window mapped, or at a new
    size); every other commit shows the areas the game changed, a few small
    ones a frame: never a quarter of the surface. (SDL damages the whole of
    its surface after every frame shown; hidden under an opaque surface it
    is no damage the compositor redraws.) What libdecor draws of the title
    bar shows with the next commit of SDL's surface, which must come."""
    faults = []
    run = LoggedGame(binary, args=args, scale=scale)
    try:
        poll("frames", lambda: run.commits() > 30, timeout=20)
        for key in ("Left", "Up", "Right", "Down"):
            run.session.press(key)
        stop_and_go(run)
        if windowed_and_back:
            for _ in range(2):
                shown = run.commits()
                run.session.press("F11")
                poll("frames after F11", lambda: run.commits() > shown + 20, timeout=20)
        commits = frame_commits(run.errors())
        unshown = unshown_title_bar_commits(run.errors())
    finally:
        run.close()
    if unshown:
        faults.append(f"{unshown} times the title bar was drawn and not shown for 5 frames or more")
    surfaces = {c.surface for c in commits}
    if not commits:
        return ["no commit of the window's surfaces in the protocol log"]
    for c in commits:
        if not c.resized and c.shown > c.size[0] * c.size[1] // 4:
            faults.append(f"wl_surface@{c.surface} of {c.size[0]}x{c.size[1]}: {c.shown} pixels damaged "
                          "and not hidden, with no new size")
    damaged = [c.shown for c in commits if not c.resized and c.shown > 0]
    print(f"{len(commits)} commits on {len(surfaces)} surfaces, {len(commits) - len(damaged)} with a new size "
          f"or no damage shown; pixels damaged a commit: median {statistics.median(damaged or [0])}, "
          f"largest {max(damaged or [0])}")
    return faults[:5] + ([f"... {len(faults) - 5} more"] if len(faults) > 5 else [])


# Ticks are 100 a second; frames, keys and the compositor's answers are read
# at the tick. Room above that for a key read between ticks, not for a second
# wake each frame.
MOST_WAKES_A_SECOND = 125


def wakes_in_play(binary):
    faults = []
    run = LoggedGame(binary)
    try:
        # From past the countdown (a few frames only), with the ball steered
        # now and then. Logging the protocol costs writes, not wakes.
        poll("frames of play", lambda: run.commits() > 60, timeout=20)
        before, start = thread_wakes(run.process.pid), time.monotonic()
        for key in ("Left", "Up", "Right", "Down") * 5:
            run.session.press(key)
        after, span = thread_wakes(run.process.pid), time.monotonic() - start
        assert run.process.poll() is None, f"the game ended with {run.process.returncode}"
    finally:
        run.close()
    for thread, count in sorted(after.items()):
        rate = (count - before.get(thread, 0)) / span
        print(f"thread {thread[1]} ({thread[0]}): {rate:.0f} wakes a second over {span:.1f} s")
        if rate > MOST_WAKES_A_SECOND:
            faults.append(f"thread {thread[1]} woke {rate:.0f} times a second (at most {MOST_WAKES_A_SECOND})")
    return faults


CASES = {"held-back": held_back, "lost": lost, "damage-window": lambda b: damage(b),
         "damage-scale-2": lambda b: damage(b, scale=2),
         "damage-fullscreen": lambda b: damage(b, args=("--fullscreen",), windowed_and_back=True),
         "wakes": wakes_in_play}


if __name__ == "__main__":
    sys.exit(run_case_table(CASES, sys.argv, __doc__))
