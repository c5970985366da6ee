"""OpenGL only where the user names it: with SDL_RENDER_DRIVER=opengl the game
draws through SDL's GL renderer (software GL here, with its threads), and
without it through its own present (two threads: the loop and SDL's).

Usage: x_renderer.py GULPO_BINARY
"""
import os
import sys

from gulpo_e2e import board_faults, game_on_own_display
from x_session import kept_as_fault, run_check


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def gl_only_where_named(binary):
    faults = []
    for named, gl in [(None, False), ("opengl", True)]:
        env = {"SDL_RENDER_DRIVER": named} if named else {}
        with kept_as_fault(faults, f"SDL_RENDER_DRIVER={named}: "), \
                game_on_own_display(binary, env=env) as (game, _):
            found = board_faults(game.drawn_frame())
            count = threads(game.process.pid)
            if found:
                faults.append(f"SDL_RENDER_DRIVER={named}: " + "; ".join(found[:3]))
            elif (count > 2) != gl:
                faults.append(f"SDL_RENDER_DRIVER={named}: {count} threads, "
                              f"{'not ' if gl else ''}expected those of software GL")
            else:
                print(f"SDL_RENDER_DRIVER={named}: the maze drawn, {count} threads")
    return faults


if __name__ == "__main__":
    sys.exit(run_check(gl_only_where_named, sys.argv, __doc__))
