"""Runs a test program in an IPC namespace of its own, on an Xvfb whose own
IPC namespace already holds live shared-memory segments under the ids the
program's segments will get: as a game in a container beside a desktop. The
server then attaches the wrong memory when the program asks for its own.

Usage: shm_ids_taken.py SCREEN -- PROGRAM [ARGS...]
  SCREEN  WIDTHxHEIGHTxDEPTH

Ids are handed out per namespace from the lowest free one, so the server's
namespace is a fresh one too (through a user namespace, which needs no
privilege where the kernel allows it), holding a few grey segments before
the program's first shmget. Exits 77 (a skip) where user namespaces are
refused.
"""
import ctypes
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from x_session import XvfbDisplay, end_with_parent  # noqa: E402

SKIPPED = 77
INNER = "--in-own-namespace"
# More segments than the program makes (two images a window, a few windows),
# each larger than any image it makes, so that the server takes them.
TAKEN_IDS = 16
SEGMENT_BYTES = 4 << 20
GREY = 0x80
IPC_PRIVATE, IPC_CREAT, IPC_RMID = 0, 0o1000, 0


def make_grey_segments():
    """Live segments with the ids 0, 1, ... of this (fresh) namespace."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.shmat.restype = ctypes.c_void_p
    libc.shmat.argtypes = (ctypes.c_int, ctypes.c_void_p, ctypes.c_int)
    ids = []
    for _ in range(TAKEN_IDS):
        shmid = libc.shmget(IPC_PRIVATE, ctypes.c_size_t(SEGMENT_BYTES), IPC_CREAT | 0o600)
        address = libc.shmat(shmid, None, 0) if shmid >= 0 else None
        if address in (None, ctypes.c_void_p(-1).value):
            raise OSError(ctypes.get_errno(), "cannot make a shared-memory segment")
        ctypes.memset(address, GREY, SEGMENT_BYTES)
        ids.append(shmid)
    # Kept attached: they live as long as this process and go with the namespace.
    return ids


def inner(screen, program):
    ids = make_grey_segments()
    print(f"segments of the server's namespace: ids {ids[0]}..{ids[-1]}", file=sys.stderr)
    xvfb = XvfbDisplay(screen=screen, connect=False)
    try:
        return subprocess.run(["unshare", "--ipc", *program], env=xvfb.env(), preexec_fn=end_with_parent,
                              timeout=240).returncode
    finally:
        xvfb.close()


def main(argv):
    if len(argv) >= 2 and argv[1] == INNER:
        return inner(argv[2], argv[4:])
    if "--" not in argv or argv.index("--") != 2 or len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    namespaces = ["unshare", "--user", "--map-root-user", "--ipc"]
    probe = subprocess.run([*namespaces, "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        print(f"skipped: this kernel refuses a user namespace here ({probe.stderr.strip()})", file=sys.stderr)
        return SKIPPED
    return subprocess.run([*namespaces, sys.executable, "-B", __file__, INNER, *argv[1:]],
                          preexec_fn=end_with_parent).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
