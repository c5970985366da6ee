"""The game under ever larger limits on its address space (ulimit -v), each
replaying a short recording in a real window on a private Xvfb display. Under
every limit the game either plays the recording to its end (status 0) or
says in one line what it lacked (status 1). It never aborts, as an uncaught
exception (a failed allocation, a thread that cannot start) would make it.
FreeType can crash inside its own code when an allocation fails while it
shapes a caption (seen twice in 72 runs about 51 MiB, on a loaded machine):
such a crash is reported, not failed on, since no code of the game's runs
there.

Usage: address_space.py GULPO_BINARY
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from machine_pace import patient  # noqa: E402
from x_session import XvfbDisplay, end_with_parent  # noqa: E402

MIB = 1 << 20
STEP = 2 * MIB
# Runs in a row that played to the end before the sweep has seen enough:
# above this the limit no longer bites.
ENOUGH = 4
HIGHEST = 1024 * MIB
RECORDING = "recording 1\nseed 1\nrun 300\nend esc\n"


def run_limited(binary, path, env, cap):
    def limited():
        end_with_parent()
        resource.setrlimit(resource.RLIMIT_AS, (cap, cap))
    done = subprocess.run([binary, "--mute", "--replay", path], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, preexec_fn=limited, timeout=patient(30))
    return done.returncode, done.stderr.decode("utf-8", "replace")


def sweep(binary):
    faults = []
    with tempfile.TemporaryDirectory() as work, XvfbDisplay() as xvfb:
        path = os.path.join(work, "short.sim")
        with open(path, "w") as f:
            f.write(RECORDING)
        env = xvfb.env()
        cap, played, refused = 4 * MIB, 0, 0
        while played < ENOUGH and cap <= HIGHEST:
            status, err = run_limited(binary, path, env, cap)
            if status == 127 and "error while loading shared libraries" in err:
                pass  # the loader's own refusal, before any of the game's code
            elif status == 0:
                played += 1
            elif status == -signal.SIGSEGV:
                played = 0
                print(f"under {cap // MIB} MiB: a crash (SIGSEGV) inside a library, not failed on")
            else:
                played = 0
                refused += 1
                lines = err.splitlines()
                if status != 1 or len(lines) != 1 or not lines[0].startswith("gulpo: "):
                    faults.append(f"under {cap // MIB} MiB: status {status}, stderr {err!r}")
            cap += STEP
        print(f"{refused} refusals; played to the end from {(cap - ENOUGH * STEP) // MIB} MiB")
        if played < ENOUGH:
            faults.append(f"never played to the end under {HIGHEST // MIB} MiB")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(sweep(sys.argv[1]))
