"""Runs a program on an Xvfb display of its own, which Xvfb picks itself, so
that tests side by side never share one (xvfb-run -a can race for a number).

Usage: on_private_display.py PROGRAM [ARGUMENT...]
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from x_session import XvfbDisplay, end_with_parent  # noqa: E402


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    xvfb = XvfbDisplay()
    try:
        return subprocess.run(argv[1:], env=xvfb.env(), preexec_fn=end_with_parent).returncode
    finally:
        xvfb.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
