"""Set-up as an ordinary user: a checkout that root built before still builds
for its owner, and missing packages are installed through sudo or, with no
sudo, named in the exact command to run as root.

Usage: setup_test.py SOURCE_DIR (root-built-copy | missing-packages | make-run-targets)
root-built-copy needs root (status 77 otherwise): it plays both users.
missing-packages runs as the user running it, or as nobody when that is root.
"""
import os
import shutil
import subprocess
import sys
import tempfile

OWNER = 65534  # nobody: an ordinary user who owns the copy
# The game alone: the tests would take minutes to build, twice.
GAME_ONLY = "CMAKE_OPTIONS=-DGULPO_BUILD_TESTS=OFF -DGULPO_BUILD_BENCH=OFF"
SKIPPED = 77


def as_owner(argv):
    return ["/usr/bin/setpriv", f"--reuid={OWNER}", f"--regid={OWNER}", "--clear-groups", *argv]


def as_ordinary_user(argv):
    """Root becomes nobody; anybody else is an ordinary user already (and
    could not switch users)."""
    return as_owner(argv) if os.getuid() == 0 else argv


def copy_of(source, into):
    ignore = shutil.ignore_patterns(".git", "build", "build-*", "__pycache__")
    copy = os.path.join(into, "gulpo")
    shutil.copytree(source, copy, ignore=ignore, symlinks=True)
    return copy


def root_built_copy(source):
    if os.getuid() != 0:
        print("not root: skipped", file=sys.stderr)
        return SKIPPED
    scratch = tempfile.mkdtemp(prefix="gulpo-setup-")
    try:
        os.chmod(scratch, 0o755)
        copy = copy_of(source, scratch)
        subprocess.run(["chown", "-R", f"{OWNER}:{OWNER}", copy], check=True)
        env = dict(os.environ, HOME=scratch)
        root = subprocess.run(["make", "build", GAME_ONLY], cwd=copy, env=env, capture_output=True, text=True)
        if root.returncode != 0:
            print(f"make build as root failed:\n{root.stdout}{root.stderr}", file=sys.stderr)
            return 1
        kept = [os.path.join(d, f) for d, dirs, files in os.walk(copy) for f in dirs + files
                if os.lstat(os.path.join(d, f)).st_uid != OWNER]
        if kept:
            print(f"{len(kept)} paths left to root, e.g. {kept[0]}", file=sys.stderr)
            return 1
        owner = subprocess.run(as_owner(["make", "build", GAME_ONLY]), cwd=copy, env=env, capture_output=True,
                               text=True)
        if owner.returncode != 0:
            print(f"make build as the owner failed after root's:\n{owner.stdout}{owner.stderr}", file=sys.stderr)
            return 1
        print("root built the copy, then its owner built it again")
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def missing_packages(source):
    """ensure-deps.sh as an ordinary user, where dpkg says that xdotool is
    missing: through sudo when there is one, else the line to run as root."""
    scratch = tempfile.mkdtemp(prefix="gulpo-deps-")
    try:
        os.chmod(scratch, 0o755)
        tools = os.path.join(scratch, "bin")
        os.mkdir(tools)
        for tool in ("bash", "env", "id", "grep", "dpkg-query"):
            os.symlink(shutil.which(tool), os.path.join(tools, tool))
        os.remove(os.path.join(tools, "dpkg-query"))
        with open(os.path.join(tools, "dpkg-query"), "w") as shim:
            shim.write('#!/bin/bash\n[ "${!#}" = xdotool ] && exit 1\necho "install ok installed"\n')
        log = os.path.join(scratch, "sudo.log")
        open(log, "w").close()
        os.chmod(log, 0o666)  # the shim runs as the ordinary user
        sudo = os.path.join(scratch, "sudo")
        with open(sudo, "w") as shim:
            shim.write(f'#!/bin/bash\necho "$*" >> {log}\n')
        os.chmod(os.path.join(tools, "dpkg-query"), 0o755)
        os.chmod(sudo, 0o755)
        script = os.path.join(source, "scripts", "ensure-deps.sh")
        faults = []

        def run(path):
            return subprocess.run(as_ordinary_user([script, "test"]), env={"PATH": path}, capture_output=True, text=True,
                                  timeout=30)

        without = run(tools)
        expected = "  apt-get update && apt-get install -y -q --no-install-recommends xdotool"
        lines = without.stderr.splitlines()
        if without.returncode != 1 or expected not in lines:
            faults.append(f"no sudo: status {without.returncode}, stderr {without.stderr!r}; wanted {expected!r}")
        else:
            print(f"no sudo: {lines[0]!r} {lines[1]!r}")

        shutil.move(sudo, os.path.join(tools, "sudo"))
        with_sudo = run(tools)
        asked = open(log).read().splitlines()
        wanted = "DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends xdotool"
        if with_sudo.returncode != 0 or wanted not in asked:
            faults.append(f"sudo: status {with_sudo.returncode}, sudo asked {asked}; wanted {wanted!r}")
        else:
            print(f"sudo: asked to {asked[-1]!r}")
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if faults else 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def make_run_targets(source):
    """`make run` builds gulpo-sim beside the game, so that the README's
    commands for checking a recording work right after it. Read from make's
    dry run: nothing is configured or built."""
    # GULPO_OWNER_GETS_BUILD: no hand-back to the checkout's owner, which
    # runs its sub-make even in a dry run.
    dry = subprocess.run(["make", "-n", "-C", source, "run", "BUILD=build-dry-run", "DEPS=build",
                          "GULPO_OWNER_GETS_BUILD=1"], capture_output=True, text=True, timeout=60)
    builds = [line.split() for line in dry.stdout.splitlines() if line.startswith("cmake --build ")]
    targets = [word for line in builds if "--target" in line for word in line[line.index("--target") + 1:]]
    if dry.returncode != 0 or "gulpo" not in targets or "gulpo-sim" not in targets:
        print(f"make -n run: status {dry.returncode}, builds {targets}, not gulpo and gulpo-sim:\n"
              f"{dry.stdout}{dry.stderr}", file=sys.stderr)
        return 1
    print(f"make run builds {' '.join(targets)}")
    return 0


if __name__ == "__main__":
    cases = {"root-built-copy": root_built_copy, "missing-packages": missing_packages,
             "make-run-targets": make_run_targets}
    if len(sys.argv) != 3 or sys.argv[2] not in cases:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(cases[sys.argv[2]](sys.argv[1]))
