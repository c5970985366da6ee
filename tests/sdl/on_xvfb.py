"""Runs a test program on an Xvfb display of its own.

Usage: on_xvfb.py SCREEN [--no-mit-shm] [--ipc-apart] -- PROGRAM [ARGS...]
  SCREEN        WIDTHxHEIGHTxDEPTH
  --no-mit-shm  a server without the MIT-SHM extension
  --ipc-apart   the program in an IPC namespace of its own: the server
                advertises MIT-SHM but cannot attach the program's memory, as
                a server reached through a tunnel
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from x_session import XvfbDisplay, end_with_parent  # noqa: E402


def main(argv):
    if "--" not in argv or len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    options, program = argv[1:split], argv[split + 1:]
    screen, flags = options[0], set(options[1:])
    server_args = ["-extension", "MIT-SHM"] if "--no-mit-shm" in flags else []
    if "--ipc-apart" in flags:
        program = ["unshare", "--ipc", *program]
    xvfb = XvfbDisplay(screen=screen, server_args=server_args, connect=False)
    try:
        return subprocess.run(program, env=xvfb.env(), preexec_fn=end_with_parent, timeout=240).returncode
    finally:
        xvfb.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
