"""Runs a test program on an Xvfb display of its own.

Usage: on_xvfb.py SCREEN [--no-mit-shm] [--ipc-apart] -- PROGRAM [ARGS...]
  SCREEN        WIDTHxHEIGHTxDEPTH
  --no-mit-shm  a server without the MIT-SHM extension
  --ipc-apart   the program in an IPC namespace of its own: the server
                advertises MIT-SHM but cannot attach the program's memory, as
                a server reached through a tunnel (root enters one; an
                ordinary user enters a user namespace too, or, where the
                kernel refuses that, the test is skipped: status 77)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from x_session import XvfbDisplay, end_with_parent  # noqa: E402

SKIPPED = 77  # ctest's SKIP_RETURN_CODE for these tests


def ipc_apart():
    """The command prefix that puts a program in an IPC namespace of its
    own, or None where this user may not make one."""
    if os.getuid() == 0:
        return ["unshare", "--ipc"]
    # Unprivileged: only inside a user namespace of its own, as its root.
    prefix = ["unshare", "--user", "--map-root-user", "--ipc"]
    tried = subprocess.run([*prefix, "true"], capture_output=True, text=True, timeout=30)
    return prefix if tried.returncode == 0 else None


def main(argv):
    if "--" not in argv or len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    split = argv.index("--")
    options, program = argv[1:split], argv[split + 1:]
    screen, flags = options[0], set(options[1:])
    server_args = ["-extension", "MIT-SHM"] if "--no-mit-shm" in flags else []
    if "--ipc-apart" in flags:
        prefix = ipc_apart()
        if prefix is None:
            print("on_xvfb: skipped: this user may not make an IPC namespace (unshare --user --ipc refused)")
            return SKIPPED
        program = [*prefix, *program]
    xvfb = XvfbDisplay(screen=screen, server_args=server_args, connect=False)
    try:
        return subprocess.run(program, env=xvfb.env(), preexec_fn=end_with_parent, timeout=240).returncode
    finally:
        xvfb.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
