"""The window made smaller than the game, as a tiling window manager or a
user's tool does, and then given its size back. Checked from outside only,
whatever way the game sends its frames: at each size it plays on showing
what fits, the maze anchored at the top-left corner; once restored, the
frame is whole and equals a full repaint of the same moment's maze.

Usage: window_shrink.py GULPO_BINARY
"""
import sys
import time

from gulpo_e2e import (AT_96_DPI, CLIENT_SIZE, HUD_LABELS, MAZE, game_on_own_display, maze_under_label_faults,
                       wall_faults)
from x_session import kept_as_fault, poll, run_check

# (width, height): narrower, shorter, both, and the smallest window there is.
SIZES = [(384, 480), (290, 525), (300, 400), (1, 1)]
# s of play at each size: long enough for hundreds of frames, clock ticks and
# moves to be sent to the smaller window.
PLAY_AT_EACH_SIZE = 2.0
# The parts of the frame that do not change while the game plays: the walls
# (but the tunnel's portals and those under the centre label) and the two
# captions above the score and the clock.
STATIC_LABELS = ("Label2", "Label3")


def overlaps(box, rect):
    x, y, w, h = rect
    return box[0] < x + w and x < box[2] and box[1] < y + h and y < box[3]


def wall_cells(size):
    """The wall cells wholly inside a window of `size`, as pixel boxes."""
    width, height = size
    layout = AT_96_DPI
    boxes = []
    for row, line in enumerate(MAZE):
        for col, kind in enumerate(line):
            x, y = layout.cell_origin(col, row)
            box = (x, y, x + layout.cell, y + layout.cell)
            # Not the tunnel's portals: the actors pass through them. Not the
            # cells under the centre label either: a catch at any moment of
            # the test brings "OUCH!" and a new countdown over them.
            if (kind in "#w" and box[2] <= width and box[3] <= height
                    and not overlaps(box, layout.lbl_start)):
                boxes.append(box)
    return boxes


def static_boxes(size):
    boxes = wall_cells(size)
    for name in STATIC_LABELS:
        x, y, w, h = HUD_LABELS[name][0]
        if x + w <= size[0] and y + h <= size[1]:
            boxes.append((x, y, x + w, y + h))
    return boxes


def differences(shot, reference, boxes):
    return [box for box in boxes if shot.crop(box).tobytes() != reference.crop(box).tobytes()]


def resize(xvfb, game, size):
    xvfb.run("xdotool", "windowsize", str(game.window.id), str(size[0]), str(size[1]))
    poll(f"the window at {size[0]} by {size[1]}", lambda: game.window.size() == size, timeout=10)


def full_repaint(xvfb, game):
    """The window cleared to its black background and exposed: the game must
    draw all of it again. Returns the first screenshot with every wall back."""
    window = xvfb.x.create_resource_object("window", game.window.id)
    window.clear_area(0, 0, 0, 0, exposures=True)
    xvfb.x.sync()
    def whole():
        shot = game.window.screenshot()
        return shot if not wall_faults(shot) else None
    return poll("a full repaint after an exposure", whole, timeout=10, interval=0.05)


def shrink_and_restore(binary):
    faults = []
    with kept_as_fault(faults), game_on_own_display(binary) as (game, xvfb):
        game.in_play()
        # "Ready?" gone: from here on, only the actors, dots and numbers change.
        game.until_no_faults(maze_under_label_faults, timeout=10)
        reference = game.window.screenshot()
        for size in SIZES:
            resize(xvfb, game, size)
            # Plays on: still running after a while of frames at this size,
            # and what shows is the game's top-left corner as before.
            deadline = time.monotonic() + PLAY_AT_EACH_SIZE
            while time.monotonic() < deadline:
                if not game.still_running():
                    raise AssertionError(f"at {size[0]} by {size[1]}: the game ended with "
                                         f"{game.process.returncode}")
                time.sleep(0.1)
            moved = poll(f"the walls at {size[0]} by {size[1]}",
                         lambda: (lambda s: s if not differences(s, reference, static_boxes(size)) else None)(
                             game.window.screenshot()), timeout=10, interval=0.05)
            assert moved.size == size, f"screenshot of {moved.size}, not {size}"
            print(f"{size[0]} by {size[1]}: played on for {PLAY_AT_EACH_SIZE} s, the top-left corner shown")

        resize(xvfb, game, CLIENT_SIZE)
        restored = poll("the whole maze once restored",
                        lambda: (lambda s: s if not wall_faults(s) else None)(game.window.screenshot()),
                        timeout=10, interval=0.05)
        repainted = full_repaint(xvfb, game)
        changed = differences(restored, repainted, static_boxes(CLIENT_SIZE))
        assert not changed, f"restored frame differs from a full repaint in {len(changed)} boxes, e.g. {changed[0]}"
        assert game.still_running(), f"the game ended with {game.process.returncode}"
        print("restored: the frame equals a full repaint")
        sent = time.monotonic()
        game.window.click_close_box()
        game.expect_exit("the close box", sent)
    return faults


if __name__ == "__main__":
    sys.exit(run_check(shrink_and_restore, sys.argv, __doc__))
