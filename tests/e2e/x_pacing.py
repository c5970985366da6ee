"""Frames on X11 never outnumber what the screen shows: on a screen whose
RandR mode reports 60 Hz, the game draws 60 frames a second at most, while on
one that reports no rate (Xvfb's 0 Hz) it draws up to one frame a tick.
(The schedule's own count in every second, exact, is a unit test of
FrameSchedule.)
Frames are seen through the DAMAGE extension: the server stamps each change
to the window with its time in ms, and one frame's puts share a stamp or two
that follow each other. The stamps are when the server got to a frame, so on
a loaded machine a late frame and the next one on time can crowd one second:
the rate is taken over the whole watch, where that lateness counts only at
its two ends.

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


def frame_stamps(binary, xvfb):
    """The game's frames over the watch, as the server's time stamps (ms) of
    its changes, in order."""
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
        return [t for i, t in enumerate(ordered) if i == 0 or t - ordered[i - 1] > 2]
    finally:
        game.kill()


def most_in_a_second(frames):
    return max(sum(1 for t in frames[i:] if t < start + 1000) for i, start in enumerate(frames))


def frames_within_the_rate(binary):
    faults = []
    # The most frames a watch of `span_ms` may hold at `hz` a second: one for
    # the fence post, one for the frame the schedule may draw early after a
    # pause, and two for the server stamping the first frame late by up to
    # 30 ms at 60 Hz, which shortens the span but not the count.
    def most_over(hz, span_ms):
        return hz * span_ms / 1000 + 4

    # A game that skips the rate would draw 100 a second, far over 60; one
    # that never draws a frame a tick would not reach 62 in any second.
    for hz, least_in_a_second in [(60, None), (None, 62)]:
        what = f"{hz} Hz" if hz else "no rate"
        with kept_as_fault(faults, f"{what}: "), XvfbDisplay(screen="1024x768x24") as xvfb:
            if hz:
                set_refresh_rate(xvfb.name, hz)
            frames = frame_stamps(binary, xvfb)
            if len(frames) < 2:
                faults.append(f"{what}: {len(frames)} frames in {WATCH_S:.0f} s")
                continue
            span = frames[-1] - frames[0]
            most = most_over(hz or 100, span)
            busiest = most_in_a_second(frames)
            if len(frames) > most:
                faults.append(f"{what}: {len(frames)} frames in {span} ms, more than {most:.0f}")
            elif least_in_a_second and busiest < least_in_a_second:
                faults.append(f"{what}: at most {busiest} frames in any second")
            else:
                print(f"{what}: {len(frames)} frames in {span} ms, at most {busiest} in any second")
    return faults


if __name__ == "__main__":
    sys.exit(run_check(frames_within_the_rate, sys.argv, __doc__))
