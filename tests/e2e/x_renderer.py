"""OpenGL only where the user names it: with SDL_RENDER_DRIVER=opengl the game
draws through SDL's GL renderer (software GL here, with its threads), and
without it through its own present (two threads: the loop and SDL's).

Usage: x_renderer.py GULPO_BINARY
"""
import os
import sys

from gulpo_e2e import Game, board_faults
from x_session import XvfbDisplay


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def main(binary):
    faults = []
    for named, gl in [(None, False), ("opengl", True)]:
        xvfb = XvfbDisplay()
        try:
            if named:
                original = xvfb.env
                xvfb.env = lambda: dict(original(), SDL_RENDER_DRIVER=named)
            game = Game(binary, xvfb)
            try:
                found = board_faults(game.drawn_frame())
                count = threads(game.process.pid)
                if found:
                    faults.append(f"SDL_RENDER_DRIVER={named}: " + "; ".join(found[:3]))
                elif (count > 2) != gl:
                    faults.append(f"SDL_RENDER_DRIVER={named}: {count} threads, "
                                  f"{'not ' if gl else ''}expected those of software GL")
                else:
                    print(f"SDL_RENDER_DRIVER={named}: the maze drawn, {count} threads")
            finally:
                game.kill()
        finally:
            xvfb.close()
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
