"""The Debian package that `make package` builds passes Debian's package
checker: lintian reports no error and no warning, and the package carries no
override that would silence one. Needs no root.

Usage: lintian_test.py BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

from package_test import build_package, run


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="gulpo-lintian-")
    try:
        deb = build_package(argv[1], work)
        contents = run("dpkg-deb", "--contents", os.path.join(work, deb))
        assert "/usr/share/lintian/overrides" not in contents, f"{deb} carries lintian overrides:\n{contents}"
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--info", os.path.join(work, deb)],
                                capture_output=True, text=True)
        report = (result.stdout + result.stderr).strip()
        if report:
            print(report)
        assert result.returncode == 0, f"lintian finds errors or warnings in {deb} (status {result.returncode})"
        print(f"lintian passes {deb}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
