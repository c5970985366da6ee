"""`make install` into a scratch DESTDIR puts the game where a desktop and
man find it, and `make uninstall` with the same DESTDIR takes every file and
folder away again, leaving the DESTDIR empty. Runs the Makefile's own targets
on the build tree as it is (without building it again). Needs no root.

Usage: install_uninstall_test.py SOURCE_DIR BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

PREFIX = "usr/local"
APP_ID = "io.gulpo.Gulpo"


def make(source_dir, build_dir, destdir, *goals):
    # -o build: the build tree is taken as it is, not configured or built again.
    result = subprocess.run(["make", "--no-print-directory", "-C", source_dir, "-o", "build", *goals,
                             f"BUILD={build_dir}", f"DESTDIR={destdir}"],
                            capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, f"make {' '.join(goals)} failed ({result.returncode}):\n{result.stdout}{result.stderr}"


def everything_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, folders, files in os.walk(folder) for name in folders + files)


# Each program: where it goes under the prefix, and its manual page's section.
PROGRAMS = [("games/gulpo", "6"), ("games/gulpo-sim", "1")]


def check_installed(destdir):
    root = os.path.join(destdir, PREFIX)
    for path, section in PROGRAMS:
        check_program(root, path, section)
    for name in ("gulpo", "gulpo-sim"):
        assert not os.path.exists(os.path.join(root, "bin", name)), f"{name} went to bin/, not games/"
    # The menu entry's Exec names the game in games/ under the prefix by its
    # full path: that folder is missing from many a PATH.
    with open(os.path.join(root, "share", "applications", f"{APP_ID}.desktop")) as entry:
        executable = next(line[5:].split()[0] for line in entry.read().splitlines() if line.startswith("Exec="))
    assert executable == f"/{PREFIX}/games/gulpo", f"Exec={executable}, not /{PREFIX}/games/gulpo"


def check_program(root, path, section):
    program = os.path.join(root, path)
    name = os.path.basename(path)
    assert os.access(program, os.X_OK), f"no {name} at {program}"
    # man finds its page in the prefix's manual folders.
    found = subprocess.run(["man", "-M", os.path.join(root, "share", "man"), "-w", section, name],
                           capture_output=True, text=True)
    assert found.returncode == 0 and found.stdout.strip().endswith(f"/man{section}/{name}.{section}.gz"), \
        f"man -w {section} {name} finds no page under {root}: {found.stdout}{found.stderr}"
    # Stripped: no symbol table in the installed program.
    sections = subprocess.run(["readelf", "-S", "-W", program], capture_output=True, text=True, check=True).stdout
    assert ".symtab" not in sections, f"{program} is not stripped"


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source_dir, build_dir = argv[1], os.path.abspath(argv[2])
    destdir = tempfile.mkdtemp(prefix="gulpo-destdir-")
    try:
        make(source_dir, build_dir, destdir, "install")
        installed = everything_under(destdir)
        print(f"make install put down {len(installed)} files and folders")
        check_installed(destdir)
        make(source_dir, build_dir, destdir, "uninstall")
        left = everything_under(destdir)
        assert not left, "make uninstall left behind:\n  " + "\n  ".join(left)
        assert os.path.isdir(destdir), "make uninstall removed the DESTDIR itself"
        print("make uninstall left the DESTDIR empty")
    finally:
        shutil.rmtree(destdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
