"""OpenGL only where the user names it: with SDL_RENDER_DRIVER=opengl the game
draws through SDL's GL renderer (software GL here, llvmpipe, with its threads
of that name), and without it through its own present, with no GL thread. The
sound's threads come and go with the sounds, so threads are told by name.

Usage: x_renderer.py GULPO_BINARY
"""
import os
import sys

from gulpo_e2e import board_faults, game_on_own_display
from x_session import kept_as_fault, run_check


def gl_threads(pid):
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                names.append(comm.read().strip())
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return sum(name.startswith("llvmpipe") for name in names)


def gl_only_where_named(binary):
    faults = []
    for named, gl in [(None, False), ("opengl", True)]:
        env = {"SDL_RENDER_DRIVER": named} if named else {}
        with kept_as_fault(faults, f"SDL_RENDER_DRIVER={named}: "), \
                game_on_own_display(binary, env=env) as (game, _):
            found = board_faults(game.drawn_frame())
            count = gl_threads(game.process.pid)
            if found:
                faults.append(f"SDL_RENDER_DRIVER={named}: " + "; ".join(found[:3]))
            elif (count > 0) != gl:
                faults.append(f"SDL_RENDER_DRIVER={named}: {count} threads, "
                              f"{'not ' if gl else ''}expected those of software GL")
            else:
                print(f"SDL_RENDER_DRIVER={named}: the maze drawn, {count} software GL threads")
    return faults


if __name__ == "__main__":
    sys.exit(run_check(gl_only_where_named, sys.argv, __doc__))
