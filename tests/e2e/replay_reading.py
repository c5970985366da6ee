"""`gulpo --replay` reading and checking its file before any window, from
sources users and hostile environments hand it: endless input, tight
memory and stack limits, a FIFO with no writer, a check that takes long.

Usage: replay_reading.py GULPO_BINARY CASE
  endless-input  an endless device or pipe, and a file over the limit: one
                 line, status 2, memory never much past the limit
  memory-limit   under ulimit -v: "out of memory" in one line, status 2
  small-stack    under ulimit -s 64, a recording replays in the window, from
                 a file and from /dev/stdin
  fifo-writer    a FIFO with no writer: the game says it waits, then reads
                 what a writer brings
  long-check     a check that lasts: the game says it is checking
"""
import contextlib
import os
import resource
import subprocess
import sys
import tempfile
import threading

from startup_cases import desktop_free_env
from x_session import XvfbDisplay, end_with_parent, kept_as_fault, poll, run_case_table

LIMIT = 1 << 28  # bytes: the largest recording the game reads
MIB = 1 << 20
# s: the most a step that should be prompt may take on a loaded machine.
CEILING = 60.0
# A recording that replays in a moment and ends by itself.
SHORT_RECORDING = "recording 1\nseed 1\nrun 300\nend esc\n"


def is_note(line):
    """A line that says what the game waits for, before its result."""
    return line.startswith("gulpo: ") and line.endswith(" ...")


def expect_refusal(status, err, said):
    """Status 2, and `said` as the one line about the fault: only notes of
    steps that lasted may come before it."""
    lines = err.splitlines()
    assert status == 2, f"status {status}, stderr {err!r}"
    assert lines and lines[-1] == said, f"stderr {err!r}, not ending with {said!r}"
    assert all(is_note(line) for line in lines[:-1]), f"more than one line about it: {err!r}"


def run_measured(argv, env, stdin=None, preexec=None):
    """Runs the game to its end; its status, standard error and peak resident
    memory in bytes (from the kernel's own count, for this process alone)."""
    def prepare():
        end_with_parent()
        if preexec:
            preexec()
    with tempfile.TemporaryFile() as err:
        process = subprocess.Popen(argv, env=env, stdin=stdin, stdout=subprocess.DEVNULL, stderr=err,
                                   preexec_fn=prepare)
        ceiling = threading.Timer(CEILING, process.kill)
        ceiling.start()
        try:
            _, wait_status, usage = os.wait4(process.pid, 0)
        finally:
            ceiling.cancel()
        process.returncode = os.waitstatus_to_exitcode(wait_status)
        err.seek(0)
        return process.returncode, err.read().decode("utf-8", "replace"), usage.ru_maxrss * 1024


@contextlib.contextmanager
def zeros_on_a_pipe():
    """The read end of a pipe that never ends."""
    feeder = subprocess.Popen(["cat", "/dev/zero"], stdout=subprocess.PIPE, preexec_fn=end_with_parent)
    try:
        yield feeder.stdout
    finally:
        feeder.stdout.close()
        feeder.kill()
        feeder.wait()


def endless_input(binary):
    env = desktop_free_env()
    faults = []
    with tempfile.TemporaryDirectory() as work:
        sparse = os.path.join(work, "huge.sim")
        with open(sparse, "wb") as f:
            f.write(b"recording 1\n")
            f.truncate(LIMIT + 1)  # a hole: no disk spent on it
        # source, what the game calls it, the pipe to read, the most memory it may take
        for path, stdin_pipe, most in [("/dev/zero", False, LIMIT + 64 * MIB),
                                       ("/dev/stdin", True, LIMIT + 64 * MIB),
                                       (sparse, False, 64 * MIB)]:  # refused unread
            with kept_as_fault(faults, f"{path}: "), contextlib.ExitStack() as stack:
                stdin = stack.enter_context(zeros_on_a_pipe()) if stdin_pipe else subprocess.DEVNULL
                status, err, peak = run_measured([binary, "--replay", path], env, stdin=stdin)
                print(f"{path}: status {status}, peak {peak // MIB} MiB, {err.strip()!r}")
                expect_refusal(status, err, f"gulpo: '{path}' is larger than any recording ({LIMIT} bytes)")
                assert peak <= most, f"peak resident memory {peak // MIB} MiB, over {most // MIB} MiB"
    return faults


@contextlib.contextmanager
def game_waiting_on_fifo(binary, work, env):
    """The game started on a FIFO no one writes to, once it says it waits;
    the FIFO's path, the process and the file its standard error goes to."""
    fifo = os.path.join(work, "game.fifo")
    os.mkfifo(fifo)
    err_path = os.path.join(work, "stderr")
    with open(err_path, "wb") as err:
        process = subprocess.Popen([binary, "--replay", fifo], env=env, stdout=subprocess.DEVNULL, stderr=err,
                                   preexec_fn=end_with_parent)
    try:
        waiting = f"gulpo: waiting for a writer on FIFO '{fifo}' ...\n"
        poll("the game to say it waits for a writer", lambda: read_text(err_path) == waiting, CEILING, 0.05)
        yield fifo, process, err_path
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "replace")


def memory_limit(binary):
    env = desktop_free_env()
    with tempfile.TemporaryDirectory() as work, game_waiting_on_fifo(binary, work, env) as (_, process, _):
        # The address space the game takes before it reads anything.
        with open(f"/proc/{process.pid}/status") as f:
            start = next(int(line.split()[1]) * 1024 for line in f if line.startswith("VmPeak:"))
    if start > 4 << 30:
        print(f"skipped: the game reserves {start >> 30} GiB of address space (a sanitizer build)")
        return []
    cap = start + 64 * MIB  # room to start and read a little, far from the limit

    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (cap, cap))
    status, err, _ = run_measured([binary, "--replay", "/dev/zero"], env, preexec=limited)
    print(f"under {cap // MIB} MiB of address space: status {status}, {err.strip()!r}")
    faults = []
    with kept_as_fault(faults):
        expect_refusal(status, err, "gulpo: out of memory reading '/dev/zero'")
    return faults


def small_stack(binary):
    def limited():
        resource.setrlimit(resource.RLIMIT_STACK, (64 * 1024, 64 * 1024))
    faults = []
    with tempfile.TemporaryDirectory() as work, XvfbDisplay() as xvfb:
        path = os.path.join(work, "short.sim")
        with open(path, "w") as f:
            f.write(SHORT_RECORDING)
        for source in [path, "/dev/stdin"]:
            with kept_as_fault(faults, f"{source}: "), open(path, "rb") as recording:
                # /dev/stdin as a pipe, as `cat FILE | gulpo --replay /dev/stdin` gives it
                feeder = subprocess.Popen(["cat"], stdin=recording, stdout=subprocess.PIPE)
                try:
                    status, err, _ = run_measured([binary, "--replay", source], xvfb.env(), stdin=feeder.stdout,
                                                  preexec=limited)
                finally:
                    feeder.stdout.close()
                    feeder.wait()
                print(f"{source} under a 64 KiB stack: status {status}, {err.strip()!r}")
                assert status == 0 and err == "", f"status {status}, stderr {err!r}"
    return faults


def fifo_writer(binary):
    faults = []
    with kept_as_fault(faults), tempfile.TemporaryDirectory() as work:
        with game_waiting_on_fifo(binary, work, desktop_free_env()) as (fifo, process, err_path):
            with open(fifo, "w") as writer:
                writer.write("recording 2\nseed 1\n")
            status = process.wait(timeout=CEILING)
            err = read_text(err_path)
        print(f"status {status}, {err!r}")
        expect_refusal(status, err, f"gulpo: '{fifo}': line 1: the recording's format version 2 is newer than "
                                    "this program reads (1)")
    return faults


def long_check(binary):
    faults = []
    with kept_as_fault(faults), tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "long.sim")
        with open(path, "w") as f:
            f.write("recording 1\nseed 1\nrun 2000000000\nend esc\n")  # the clock's whole length
        err_path = os.path.join(work, "stderr")
        with open(err_path, "wb") as err:
            process = subprocess.Popen([binary, "--replay", path], env=desktop_free_env(),
                                       stdout=subprocess.DEVNULL, stderr=err, preexec_fn=end_with_parent)
        try:
            checking = f"gulpo: checking the recording '{path}' ...\n"
            poll("the game to say it checks", lambda: read_text(err_path) == checking or process.poll() is not None,
                 CEILING, 0.05)
            assert process.poll() is None, f"ended with status {process.returncode}: {read_text(err_path)!r}"
            print(read_text(err_path).strip())
        finally:
            process.kill()
            process.wait()
    return faults


if __name__ == "__main__":
    sys.exit(run_case_table({"endless-input": endless_input, "memory-limit": memory_limit,
                             "small-stack": small_stack, "fifo-writer": fifo_writer, "long-check": long_check},
                            sys.argv, __doc__))
