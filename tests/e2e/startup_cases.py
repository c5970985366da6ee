"""How the game starts where it cannot open a window, and its command line,
run as users run it: SDL chooses its video driver unless a case is about one.

Usage:
  startup_cases.py GULPO_BINARY failures       no display of any kind: one line, status 1, promptly
  startup_cases.py GULPO_BINARY command-line   --help, --version and usage errors, each naming its word
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

from x_session import XvfbDisplay, end_with_parent, run_case_table, unused_display_number

FAIL_PROMPTLY = 2.0  # s
USAGE_FIRST_LINE = "Usage: gulpo [--scale N] [--fullscreen] [--record FILE | --replay FILE]"


def desktop_free_env(**values):
    """No display of any kind unless named here."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XAUTHORITY")}
    env.update(values)
    return env


def run(binary, env, *args, timeout=10):
    started = time.monotonic()
    done = subprocess.run([binary, *args], env=env, capture_output=True, text=True, timeout=timeout,
                          preexec_fn=end_with_parent)
    return done, time.monotonic() - started


def expect_no_display(binary, env, cause):
    """Status 1, one line on standard error that starts with the game's name
    and says why, nothing on standard output, within FAIL_PROMPTLY."""
    done, took = run(binary, env)
    lines = done.stderr.splitlines()
    assert done.returncode == 1, f"status {done.returncode}, stderr {done.stderr!r}"
    assert len(lines) == 1 and lines[0].startswith("gulpo: cannot open a display: "), f"stderr {done.stderr!r}"
    assert cause in lines[0], f"{lines[0]!r} does not say {cause!r}"
    assert done.stdout == "", f"stdout {done.stdout!r}"
    assert took < FAIL_PROMPTLY, f"took {took:.2f} s"
    print(f"  {lines[0]}  ({1000 * took:.0f} ms)")


def failures(binary):
    cases = []
    cases.append(("no DISPLAY, no WAYLAND_DISPLAY", desktop_free_env(), "DISPLAY is not set"))
    # A driver the user names is tried alone, and its failure is told the same way.
    cases.append(("no DISPLAY, the x11 driver named", desktop_free_env(SDL_VIDEODRIVER="x11"), "DISPLAY is not set"))
    missing = f":{unused_display_number(990)}"
    cases.append(("a server that does not exist", desktop_free_env(DISPLAY=missing), "no X server answers"))
    cases.append(("a Wayland socket that does not exist",
                  desktop_free_env(WAYLAND_DISPLAY="gulpo-test-none", XDG_RUNTIME_DIR=tempfile.gettempdir()),
                  "WAYLAND_DISPLAY=gulpo-test-none: no compositor answers"))
    faults = []
    for name, env, cause in cases:
        print(name)
        try:
            expect_no_display(binary, env, cause)
        except AssertionError as fault:
            faults.append(f"{name}: {fault}")

    # A server that wants a cookie the client does not have.
    with tempfile.TemporaryDirectory() as folder:
        cookies = os.path.join(folder, "server-auth")
        subprocess.run(["xauth", "-q", "-f", cookies, "add", ":0", ".", os.urandom(16).hex()], check=True)
        refusing = XvfbDisplay(server_args=("-auth", cookies), connect=False)
        plain = XvfbDisplay()
        try:
            for name, env, cause in [
                ("a refused authorisation",
                 desktop_free_env(DISPLAY=refusing.name, XAUTHORITY=os.path.join(folder, "none")), "uthoriz"),
                ("a bad screen number", desktop_free_env(DISPLAY=plain.name + ".5"), "no such screen"),
            ]:
                print(name)
                try:
                    expect_no_display(binary, env, cause)
                except AssertionError as fault:
                    faults.append(f"{name}: {fault}")
        finally:
            refusing.close()
            plain.close()

    # The benchmarks' headless driver still plays when it is named.
    print("SDL_VIDEODRIVER=dummy without a display")
    game = subprocess.Popen([binary], env=desktop_free_env(SDL_VIDEODRIVER="dummy"), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, preexec_fn=end_with_parent)
    try:
        time.sleep(1.5)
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


def command_line(binary):
    # No display at all: a game that opened one would fail with status 1.
    env = desktop_free_env()
    # the words, the status, the stream that answers, its first line
    cases = [
        (["--help"], 0, "stdout", USAGE_FIRST_LINE),
        (["--version"], 0, "stdout", "gulpo 1.0.0"),
        (["--bogus"], 2, "stderr", "gulpo: unknown option '--bogus'"),
        (["-h"], 2, "stderr", "gulpo: unknown option '-h'"),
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
    # opened: a bad one says why in one line, with the runner's status 2.
    with tempfile.TemporaryDirectory() as work:
        newer = os.path.join(work, "newer.sim")
        with open(newer, "w") as f:
            f.write("recording 2\nseed 1\n")
        for args, said in [
                (["--replay", os.path.join(work, "none.sim")],
                 f"gulpo: cannot read '{work}/none.sim': No such file or directory\n"),
                (["--replay", newer], f"gulpo: '{newer}': line 1: the recording's format version 2 is newer "
                                      "than this program reads (1)\n")]:
            done, _ = run(binary, env, *args)
            print(f"{args}: status {done.returncode}, {done.stderr.strip()}")
            if done.returncode != 2 or done.stderr != said or done.stdout:
                faults.append(f"{args}: status {done.returncode}, said {done.stderr!r}, not {said!r}")
    return faults


if __name__ == "__main__":
    sys.exit(run_case_table({"failures": failures, "command-line": command_line}, sys.argv, __doc__))
