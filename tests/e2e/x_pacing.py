"""Frames on X11 never outnumber what the screen shows: on a screen whose
RandR mode reports 60 Hz, no second holds more than 60 frames, while on one
that reports no rate (Xvfb's 0 Hz) the game draws up to one frame a tick.
(The schedule's own count, exact, is a unit test of FrameSchedule.)
Frames are seen through the DAMAGE extension: the server stamps each change
to the window with its time in ms, and one frame's puts share a stamp or two
that follow each other.

Usage: x_pacing.py GULPO_BINARY
"""
import sys
import time

from Xlib import display
from Xlib.ext import damage, randr

from gulpo_e2e import Game, maze_under_label_faults
from x_session import XvfbDisplay, kept_as_fault, run_check

WATCH_S = 3.0


def set_refresh_rate(name, hz, width=1024, height=768):
    """Gives the screen a mode of `hz` through RandR, as a real output reports one."""
    x = display.Display(name)
    root = x.screen().root
    resources = root.xrandr_get_screen_resources()
    h_total, v_total = width + 304, height + 30
    mode = randr.create_mode(root, (0, width, height, hz * h_total * v_total, width + 48, width + 152, h_total, 0,
                                    height + 3, height + 7, v_total, 0, 0), f"gulpo-{hz}hz")
    x.xrandr_add_output_mode(resources.outputs[0], mode.mode)
    reply = x.xrandr_set_crtc_config(resources.crtcs[0], resources.config_timestamp, 0, 0, mode.mode,
                                     randr.Rotate_0, [resources.outputs[0]])
    x.close()
    if reply.status != 0:
        raise AssertionError(f"the server refused a {hz} Hz mode (status {reply.status})")


def most_frames_in_a_second(binary, xvfb):
    """The game's frames, as the server's time stamps of its changes, in the
    second that held the most of them."""
    game = Game(binary, xvfb)
    try:
        watcher = display.Display(xvfb.name)
        watcher.damage_query_version()
        watcher.create_resource_object("window", game.window.id).damage_create(damage.DamageReportRawRectangles)
        watcher.sync()
        # The countdown draws a frame a second only, and "GO!" leaves in one
        # large change: count from the plain play that follows.
        game.in_play()
        game.until_no_faults(maze_under_label_faults, timeout=10)
        while watcher.pending_events():
            watcher.next_event()
        stamps = set()
        until = time.monotonic() + WATCH_S
        while time.monotonic() < until:
            while watcher.pending_events():
                stamps.add(watcher.next_event().timestamp)
            # The server stamps each event itself: read late, it loses
            # nothing, and the checker leaves the cores to the game.
            time.sleep(0.05)
        watcher.close()
        # One frame's puts may straddle a millisecond; frames are 10 ms apart.
        ordered = sorted(stamps)
        frames = [t for i, t in enumerate(ordered) if i == 0 or t - ordered[i - 1] > 2]
        return max(sum(1 for t in frames[i:] if t < start + 1000) for i, start in enumerate(frames)) if frames else 0
    finally:
        game.kill()


def frames_within_the_rate(binary):
    faults = []
    # One more than the rate allows: the server stamps a frame when it gets
    # to it, a millisecond late or early against the game's own tick.
    for hz, most, least in [(60, 61, None), (None, 101, 62)]:
        what = f"{hz} Hz" if hz else "no rate"
        with kept_as_fault(faults, f"{what}: "), XvfbDisplay(screen="1024x768x24") as xvfb:
            if hz:
                set_refresh_rate(xvfb.name, hz)
            frames = most_frames_in_a_second(binary, xvfb)
            if frames > most or (least and frames < least):
                faults.append(f"{what}: {frames} frames in one second")
            else:
                print(f"{what}: at most {frames} frames in any second")
    return faults


if __name__ == "__main__":
    sys.exit(run_check(frames_within_the_rate, sys.argv, __doc__))
