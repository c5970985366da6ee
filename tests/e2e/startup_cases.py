"""How the game starts where it cannot open a window, and its command line,
run as users run it: SDL chooses its video driver unless a case is about one.

Usage:
  startup_cases.py GULPO_BINARY failures       no usable display: one safe line, status 1, promptly
  startup_cases.py GULPO_BINARY command-line   --help, --version, usage errors naming their word; failed writes
"""
import fcntl
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from x_session import (XvfbDisplay, end_with_parent, poll, private_config_home, run_case_table, stop_server,
                       unused_display_number)

# s: a failure is told at once; on two loaded cores a start of the program
# has been seen to take over a second.
FAIL_PROMPTLY = 5.0
USAGE_FIRST_LINE = "Usage: gulpo [--scale N|auto] [--fullscreen] [--mute] [--record FILE | --replay FILE]"
CONFIG_HOME = private_config_home()


def desktop_free_env(**values):
    """No display of any kind unless named here, and settings of the test's own."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XAUTHORITY")}
    env["XDG_CONFIG_HOME"] = CONFIG_HOME
    env.update(values)
    return env


def run(binary, env, *args, timeout=10, preexec=None, stdout=subprocess.PIPE, cwd=None):
    """Runs the game to its end; preexec runs in the child before it starts."""
    def prepare():
        end_with_parent()
        if preexec:
            preexec()
    started = time.monotonic()
    done = subprocess.run([binary, *args], env=env, stdout=stdout, stderr=subprocess.PIPE, timeout=timeout,
                          preexec_fn=prepare, cwd=cwd)
    took = time.monotonic() - started
    done.stdout = (done.stdout or b"").decode("utf-8", "replace")
    done.stderr = done.stderr.decode("utf-8", "replace")
    return done, took


def expect_one_line(done, took, start, cause, within=FAIL_PROMPTLY):
    """Status 1, one line on standard error that starts with `start` and says
    `cause`, safe for a terminal (no control character), nothing on standard
    output, within `within` seconds."""
    lines = done.stderr.splitlines()
    assert done.returncode == 1, f"status {done.returncode}, stderr {done.stderr!r}"
    assert len(lines) == 1 and lines[0].startswith(start), f"stderr {done.stderr!r}"
    assert cause in lines[0], f"{lines[0]!r} does not say {cause!r}"
    assert not any(ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F for c in lines[0]), f"control characters in {lines[0]!r}"
    assert done.stdout == "", f"stdout {done.stdout!r}"
    assert took < within, f"took {took:.2f} s"
    print(f"  {lines[0]}  ({1000 * took:.0f} ms)")


def expect_no_display(binary, env, cause, preexec=None):
    done, took = run(binary, env, preexec=preexec)
    expect_one_line(done, took, "gulpo: cannot open a display: ", cause)


def no_display_faults(binary, cases, preexec=None):
    """Runs each (name, env, cause) case through expect_no_display; returns the faults."""
    faults = []
    for name, env, cause in cases:
        print(name)
        try:
            expect_no_display(binary, env, cause, preexec=preexec)
        except AssertionError as fault:
            faults.append(f"{name}: {fault}")
    return faults


def few_descriptors():
    """As `ulimit -n 6`: the standard three and three to spare, too few to start."""
    resource.setrlimit(resource.RLIMIT_NOFILE, (6, 6))


def headless_weston_cases():
    """A compositor with an output and no seat: SDL 2.26 crashes there."""
    runtime = tempfile.mkdtemp(prefix="gulpo-headless-")
    os.chmod(runtime, 0o700)
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=gulpo-headless",
                               "--idle-time=0"], env=dict(desktop_free_env(), XDG_RUNTIME_DIR=runtime),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
    socket = os.path.join(runtime, "gulpo-headless")
    poll("the headless compositor's socket", lambda: os.path.exists(socket) or weston.poll() is not None,
         timeout=30)

    def close():
        stop_server(weston)
        shutil.rmtree(runtime, ignore_errors=True)
    env = desktop_free_env(WAYLAND_DISPLAY="gulpo-headless", XDG_RUNTIME_DIR=runtime)
    cases = [("a compositor without a seat", env, "WAYLAND_DISPLAY='gulpo-headless': the compositor offers no seat"),
             ("a compositor without a seat, the wayland driver named", dict(env, SDL_VIDEODRIVER="wayland"),
              "offers no seat")]
    return cases, close


def failures(binary):
    cases = []
    cases.append(("no DISPLAY, no WAYLAND_DISPLAY", desktop_free_env(), "DISPLAY is not set"))
    # A driver the user names is tried alone, and its failure is told the same way.
    cases.append(("no DISPLAY, the x11 driver named", desktop_free_env(SDL_VIDEODRIVER="x11"), "DISPLAY is not set"))
    # Set but empty or blank: the same as unset, not SDL's invisible fallback.
    for blank in ("", " ", "\t"):
        cases.append((f"SDL_VIDEODRIVER={blank!r}", desktop_free_env(SDL_VIDEODRIVER=blank),
                      "x11: DISPLAY is not set; wayland: WAYLAND_DISPLAY is not set"))
    # Values that reach the line quoted and escaped, never raw.
    cases.append(("a newline and an escape in DISPLAY", desktop_free_env(DISPLAY=":1\n\x1b[2Jx"),
                  "DISPLAY=':1\\x0a\\x1b[2Jx'"))
    cases.append(("an escape in WAYLAND_DISPLAY",
                  desktop_free_env(WAYLAND_DISPLAY="w\x1b]0;title\x07\n", XDG_RUNTIME_DIR=tempfile.gettempdir()),
                  "WAYLAND_DISPLAY='w\\x1b]0;title\\x07\\x0a'"))
    garbled = desktop_free_env(SDL_VIDEODRIVER="x11\n\u009b31m")  # the user names a driver, garbled
    said = "SDL_VIDEODRIVER='x11\\x0a\\u{9B}31m'"  # the driver named, quoted
    cases.append(("a newline and a C1 control in SDL_VIDEODRIVER", garbled, said))
    missing = f":{unused_display_number(990)}"
    cases.append(("a server that does not exist", desktop_free_env(DISPLAY=missing), "no X server answers"))
    cases.append(("a Wayland socket that does not exist",
                  desktop_free_env(WAYLAND_DISPLAY="gulpo-test-none", XDG_RUNTIME_DIR=tempfile.gettempdir()),
                  "WAYLAND_DISPLAY='gulpo-test-none': no compositor answers"))
    faults = no_display_faults(binary, cases)
    # Without descriptors to spare, the system's reason, not the display's.
    faults += no_display_faults(binary, [("ulimit -n 6", desktop_free_env(DISPLAY=":0"), ": Too many open files")],
                                preexec=few_descriptors)
    headless, close_headless = headless_weston_cases()
    try:
        faults += no_display_faults(binary, headless)
    finally:
        close_headless()

    # A server that wants a cookie the client does not have.
    with tempfile.TemporaryDirectory() as folder:
        cookies = os.path.join(folder, "server-auth")
        subprocess.run(["xauth", "-q", "-f", cookies, "add", ":0", ".", os.urandom(16).hex()], check=True)
        refusing = XvfbDisplay(server_args=("-auth", cookies), connect=False)
        plain = XvfbDisplay()
        try:
            faults += no_display_faults(binary, [
                ("a refused authorisation",
                 desktop_free_env(DISPLAY=refusing.name, XAUTHORITY=os.path.join(folder, "none")), "uthoriz"),
                ("a bad screen number", desktop_free_env(DISPLAY=plain.name + ".5"), "no such screen"),
            ])
        finally:
            refusing.close()
            plain.close()

    # The benchmarks' headless driver still plays when it is named.
    print("SDL_VIDEODRIVER=dummy without a display")
    game = subprocess.Popen([binary], env=desktop_free_env(SDL_VIDEODRIVER="dummy"), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, preexec_fn=end_with_parent)
    try:
        # Still running once the one-line failures would long have ended it.
        try:
            game.wait(timeout=FAIL_PROMPTLY)
        except subprocess.TimeoutExpired:
            pass
        if game.poll() is not None:
            faults.append(f"dummy driver: ended with {game.returncode}: {game.stderr.read()!r}")
        else:
            game.send_signal(signal.SIGTERM)
            status = game.wait(timeout=5)
            if status != -signal.SIGTERM:
                faults.append(f"dummy driver: status {status} after SIGTERM")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    return faults


def failed_writes(binary, env):
    """Help and version text that cannot be written: one line naming the
    write, status 1, never a silent success."""
    def closed_stdout():
        os.close(1)
    faults = []
    with open("/dev/full", "wb") as full:
        for name, args, stdout, preexec in [
            ("--help >/dev/full", ["--help"], full, None),
            ("--version >/dev/full", ["--version"], full, None),
            ("--help >&-", ["--help"], subprocess.DEVNULL, closed_stdout),
            ("--version >&-", ["--version"], subprocess.DEVNULL, closed_stdout),
        ]:
            print(name)
            try:
                done, took = run(binary, env, *args, stdout=stdout, preexec=preexec)
                expect_one_line(done, took, "gulpo: cannot write standard output: ", "")
            except AssertionError as fault:
                faults.append(f"{name}: {fault}")
    return faults


def command_line(binary):
    # No display at all: a game that opened one would fail with status 1.
    env = desktop_free_env()
    # the words, the status, the stream that answers, its first line
    cases = [
        (["--help"], 0, "stdout", USAGE_FIRST_LINE),
        (["--version"], 0, "stdout", "gulpo 1.0.0"),
        (["--bogus"], 2, "stderr", "gulpo: unknown option '--bogus'"),
        (["-h"], 0, "stdout", USAGE_FIRST_LINE),
        (["-v"], 2, "stderr", "gulpo: unknown option '-v'"),
        (["--help", "--version"], 2, "stderr", "gulpo: --help stands alone, not with '--version'"),
        (["--help", "extra"], 2, "stderr", "gulpo: --help stands alone, not with 'extra'"),
        (["play"], 2, "stderr", "gulpo: unexpected word 'play'"),
        ([""], 2, "stderr", "gulpo: unexpected word ''"),
        (["--scale"], 2, "stderr", "gulpo: --scale needs a value"),
        (["--scale", "9"], 2, "stderr", "gulpo: --scale takes a whole number from 1 to 8, not '9'"),
        (["--scale=two"], 2, "stderr", "gulpo: --scale takes a whole number from 1 to 8, not 'two'"),
        (["--fullscreen", "--fullscreen"], 2, "stderr", "gulpo: --fullscreen given twice"),
        (["--fullscreen", "now"], 2, "stderr", "gulpo: unexpected word 'now'"),
        (["--record"], 2, "stderr", "gulpo: --record needs a value"),
        (["--replay"], 2, "stderr", "gulpo: --replay needs a value"),
        (["--record", ""], 2, "stderr", "gulpo: --record needs a file name, not ''"),
        (["--record", "--fullscreen"], 2, "stderr", "gulpo: --record needs a value, not the option '--fullscreen' "
                                                     "(write --record=VALUE for a value that starts with '-')"),
        (["--record", "a.sim", "--replay", "b.sim"], 2, "stderr", "gulpo: --record and --replay do not go together"),
        (["--replay", "a.sim", "--replay", "b.sim"], 2, "stderr", "gulpo: --replay given twice"),
        (["--record", "a.sim", "--help"], 2, "stderr", "gulpo: --help stands alone, not with '--record'"),
    ]
    faults = []
    for args, status, stream, expected_first in cases:
        done, _ = run(binary, env, *args)
        out, other = (done.stdout, done.stderr) if stream == "stdout" else (done.stderr, done.stdout)
        lines = out.splitlines()
        problems = []
        if done.returncode != status:
            problems.append(f"status {done.returncode}, not {status}")
        if not lines or lines[0] != expected_first:
            problems.append(f"{stream} {out!r} does not start with {expected_first!r}")
        # After the line that names the word, the usage says what would do.
        if status == 2 and (len(lines) < 2 or lines[1] != USAGE_FIRST_LINE):
            problems.append(f"no usage after the first line: {out!r}")
        if other:
            problems.append(f"the other stream has {other!r}")
        print(f"{args}: status {done.returncode}, {lines[0] if lines else ''!r}"
              + (f"; {'; '.join(problems)}" if problems else ""))
        if problems:
            faults.append(f"{args}: " + "; ".join(problems))
    # A recording to play back is read and checked before any display is
    # opened: a bad one says why in one line, with the runner's status 2. A
    # file to record into that must not be written is refused alike.
    with tempfile.TemporaryDirectory() as work:
        newer = os.path.join(work, "newer.sim")
        with open(newer, "w") as f:
            f.write("recording 2\nseed 1\n")
        kept = os.path.join(work, "kept.sim")
        with open(kept, "w") as f:
            f.write("recording 1\nseed 1\n")
        locked = os.path.join(work, "locked.sim")
        holder = open(locked, "w")
        fcntl.flock(holder, fcntl.LOCK_EX)  # as a game recording into it holds it
        for args, said in [
                (["--replay", os.path.join(work, "none.sim")],
                 f"gulpo: cannot read '{work}/none.sim': No such file or directory\n"),
                (["--replay", newer], f"gulpo: '{newer}': line 1: the recording's format version 2 is newer "
                                      "than this program reads (1)\n"),
                (["--record", kept], f"gulpo: cannot record into '{kept}': the file already exists and is not "
                                     "empty\n"),
                (["--record", locked], f"gulpo: cannot record into '{locked}': another game is recording into "
                                       "it (it is locked)\n")]:
            done, _ = run(binary, env, *args)
            print(f"{args}: status {done.returncode}, {done.stderr.strip()}")
            if done.returncode != 2 or done.stderr != said or done.stdout:
                faults.append(f"{args}: status {done.returncode}, said {done.stderr!r}, not {said!r}")
        holder.close()
        if open(kept).read() != "recording 1\nseed 1\n":
            faults.append("the kept recording was written to")
        # Names that look like options, written so that they are taken; no
        # game was played (no display), so no file is left behind.
        for args in (["--record=./--fullscreen"], ["--record", "--", "--fullscreen"]):
            done, took = run(binary, env, *args, cwd=work)
            try:
                expect_one_line(done, took, "gulpo: cannot open a display: ", "DISPLAY is not set")
                assert not os.path.exists(os.path.join(work, "--fullscreen")), "an empty recording was left"
            except AssertionError as fault:
                faults.append(f"{args}: {fault}")
    return faults + failed_writes(binary, env)


if __name__ == "__main__":
    sys.exit(run_case_table({"failures": failures, "command-line": command_line}, sys.argv, __doc__))
