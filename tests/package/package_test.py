"""The Debian package as a user meets it: built with CPack from the build tree,
installed with apt-get, its files where the desktop looks for them, its
manual page found by man, the installed game answering --version and, started
the way its menu entry starts it, under a private Xvfb and closed by its close
box, and the package purged again whatever happened.

Needs root (it installs into the system); exits 77 (skipped) otherwise, and
also when a gulpo package that this test did not install is present.

Usage: package_test.py BUILD_DIR
"""
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from PIL import Image  # noqa: E402

from gulpo_e2e import Game  # noqa: E402
from x_session import XvfbDisplay  # noqa: E402

SKIP = 77
PACKAGE = "gulpo"
APP_ID = "io.gulpo.Gulpo"
ICON_SIZES = [16, 32, 48, 64, 128, 256]
GAME = "/usr/games/gulpo"
MANUAL_PAGE = "/usr/share/man/man6/gulpo.6.gz"
# The scenario runner, so that a player can check a recording: beside the
# game, as a package of the games section has its programs.
SIM = "/usr/games/gulpo-sim"
SIM_MANUAL_PAGE = "/usr/share/man/man1/gulpo-sim.1.gz"
INSTALLED = [
    GAME,
    MANUAL_PAGE,
    SIM,
    SIM_MANUAL_PAGE,
    f"/usr/share/applications/{APP_ID}.desktop",
    f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
    "/usr/share/doc/gulpo/copyright",
    "/usr/share/doc/gulpo/changelog.gz",
] + [f"/usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
MAINTAINER = "Gulpo developers <gulpo@example.org>"
# apt-get waits this long for dpkg's lock when something else is installing.
APT = ["apt-get", "-q", "-y", "-o", "DPkg::Lock::Timeout=120"]
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
# One run at a time on this machine, from any build tree. The marker exists
# while the package is installed by a run, so that one killed before its
# clean-up (by a ctest timeout) is cleaned up by the next.
STATE_DIR = "/run/lock" if os.path.isdir("/run/lock") else tempfile.gettempdir()
LOCK = os.path.join(STATE_DIR, "gulpo-package-test.lock")
MARKER = os.path.join(STATE_DIR, "gulpo-package-test.installed")


def run(*argv, cwd=None):
    """Runs a command to its end, even when a signal stops the test meanwhile:
    apt-get or dpkg cut off halfway would leave dpkg's database broken."""
    with tempfile.TemporaryFile("w+") as output:
        process = subprocess.Popen(list(argv), cwd=cwd, env=APT_ENV, stdout=output, stderr=subprocess.STDOUT, text=True)
        try:
            process.wait()
        except BaseException:
            process.wait()
            raise
        output.seek(0)
        text = output.read()
    if process.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} failed ({process.returncode}):\n{text}")
    return text


def installed():
    result = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", PACKAGE], capture_output=True, text=True)
    return result.returncode == 0 and result.stdout.strip() not in ("", "not-installed", "config-files")


def login_path():
    """The search path a Debian login gives a user, as /etc/login.defs sets it;
    a desktop session started from a login has the same."""
    try:
        with open("/etc/login.defs") as defs:
            for line in defs:
                fields = line.split()
                if len(fields) == 2 and fields[0] == "ENV_PATH" and fields[1].startswith("PATH="):
                    return fields[1][len("PATH="):]
    except FileNotFoundError:
        pass
    return "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"


def build_package(build_dir, into):
    config = os.path.join(os.path.abspath(build_dir), "CPackConfig.cmake")
    run("cpack", "-G", "DEB", "--config", config, "-B", into, cwd=into)
    debs = [name for name in os.listdir(into) if name.startswith(f"{PACKAGE}_") and name.endswith(".deb")]
    assert len(debs) == 1, f"CPack made {debs}, not one {PACKAGE}_*.deb"
    return debs[0]


def check_package_fields():
    fields = run("dpkg-query", "-W", "-f=${Section}\\n${Maintainer}\\n${Depends}", PACKAGE).split("\n")
    section, maintainer, depends = (fields + ["", "", ""])[:3]
    assert section == "games", f"section {section!r}"
    assert maintainer == MAINTAINER, f"maintainer {maintainer!r}"
    # Found by dpkg-shlibdeps from the binary, not written by hand.
    for library in ("libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libx11-6", "libc6"):
        assert library in depends, f"{library} missing from Depends: {depends}"


def check_files():
    owned = set(run("dpkg", "-L", PACKAGE).split())
    for path in INSTALLED:
        assert path in owned, f"{path} is not in the package"
        assert os.path.isfile(path), f"{path} was not installed"
    assert os.access(GAME, os.X_OK), f"{GAME} is not executable"
    for n in ICON_SIZES:
        with Image.open(f"/usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png") as icon:
            assert icon.size == (n, n), f"the {n}x{n} icon is {icon.size[0]}x{icon.size[1]}"
    with open(f"/usr/share/applications/{APP_ID}.desktop") as entry:
        lines = entry.read().splitlines()
    assert f"Icon={APP_ID}" in lines, "the desktop entry names another icon"


def menu_entry_command():
    """The program the menu entry's Exec line starts: the game by its full
    path, since a PATH without /usr/games (root's, a systemd user session's)
    would not find it by name; and a user's login path finds it by name too."""
    with open(f"/usr/share/applications/{APP_ID}.desktop") as entry:
        executable = next(line[5:].split()[0] for line in entry.read().splitlines() if line.startswith("Exec="))
    assert executable == GAME, f"the desktop entry's Exec={executable}, not {GAME}"
    path = login_path().split(":")
    assert os.path.dirname(GAME) in path, f"{os.path.dirname(GAME)} is not on the user's path {':'.join(path)}"
    found = shutil.which("gulpo", path=":".join(d for d in path if not d.startswith("/usr/local/")))
    assert found == GAME, f"gulpo finds {found} on the user's path, not {GAME}"
    return executable


def check_manual_page():
    """man finds the page by its section and name. Some slimmed systems tell
    dpkg to leave manual pages out; then there is nothing to find."""
    if not os.path.exists(MANUAL_PAGE) and MANUAL_PAGE in run("dpkg", "-L", PACKAGE).split():
        print(f"not checked: dpkg on this system leaves out manual pages such as {MANUAL_PAGE}")
        return
    for section, name, page in (("6", "gulpo", MANUAL_PAGE), ("1", "gulpo-sim", SIM_MANUAL_PAGE)):
        found = run("man", "-a", "-w", section, name).split()  # every page, should /usr/local have one too
        assert page in found, f"man -w {section} {name} finds {found}, not {page}"


def check_version_option():
    version = run("dpkg-query", "-W", "-f=${Version}", PACKAGE).strip()
    # It answers without a display, as in a terminal with none.
    env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    try:
        result = subprocess.run([GAME, "--version"], capture_output=True, text=True, timeout=20,
                                stdin=subprocess.DEVNULL, env=env)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{GAME} --version has not answered within 20 s") from None
    assert result.returncode == 0, f"{GAME} --version ended with status {result.returncode}: {result.stderr.strip()}"
    assert version in result.stdout, f"{GAME} --version printed {result.stdout!r}, not the version {version}"


def check_runner():
    """The installed gulpo-sim runs a script, found by name on the user's path."""
    path = ":".join(d for d in login_path().split(":") if not d.startswith("/usr/local/"))
    assert shutil.which("gulpo-sim", path=path) == SIM, f"{SIM} not found on the user's path {path}"
    result = subprocess.run([SIM], input="run 2310\nprint\n", capture_output=True, text=True, timeout=20)
    assert result.returncode == 0 and '"t": 2310' in result.stdout, \
        f"{SIM} ended with status {result.returncode}: {result.stdout!r} {result.stderr!r}"


def play_installed_game(command):
    xvfb = XvfbDisplay()
    try:
        game = Game(command, xvfb)  # found by its exact caption
        try:
            game.drawn_frame()
            sent = time.monotonic()
            game.window.click_close_box()  # WM_DELETE_WINDOW, as a window manager sends it
            game.expect_exit("the close box", sent)
        finally:
            game.kill()
    finally:
        xvfb.close()


def purge(marker):
    run(*APT, "purge", PACKAGE)
    if os.path.exists(marker):
        os.remove(marker)


def on_signal(number, _frame):
    raise SystemExit(128 + number)  # unwinds through the clean-up below


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if os.geteuid() != 0:
        print("skipped: installing a package needs root")
        return SKIP
    with open(LOCK, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)  # released when this process ends, however it ends
        return test_package(argv[1], MARKER)


def test_package(build_dir, marker):
    if installed():
        if not os.path.exists(marker):
            print(f"skipped: a {PACKAGE} package is installed already, not by this test; left alone")
            return SKIP
        print("purging the package a killed earlier run left installed")
        purge(marker)

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, on_signal)
    work = tempfile.mkdtemp(prefix="gulpo-package-")
    os.chmod(work, 0o755)  # apt reads the package as its own unprivileged user
    try:
        deb = build_package(build_dir, work)
        print(f"built {deb}")
        open(marker, "w").close()
        try:
            run(*APT, "install", "--no-install-recommends", f"./{deb}", cwd=work)
            assert installed(), "apt-get install left the package uninstalled"
            check_package_fields()
            check_files()
            check_manual_page()
            check_version_option()
            check_runner()
            play_installed_game(menu_entry_command())
            print(f"installed, started and closed {GAME}")
        finally:
            purge(marker)
        assert not installed(), "the package is still installed after the purge"
        leftovers = [path for path in INSTALLED if os.path.exists(path)]
        assert not leftovers, f"left behind by the purge: {leftovers}"
        print("purged")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
