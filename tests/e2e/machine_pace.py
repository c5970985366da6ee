"""How much slower than an idle machine this one runs right now, so that the
tests' ceilings follow it: a wait that takes 1 s on an idle machine may take
5 s beside a build, and must not fail there, while a real hang still does."""
import os
import time

# Measured again after this many seconds: the load changes during a test.
REMEASURE_AFTER = 5.0
# No ceiling grows beyond this many times its idle size, so that a hang
# still fails within the test's own time limit.
MOST = 8.0
# The CPU time of the sample loop: long enough for the scheduler to share
# it out (its slices are a few milliseconds), short enough to cost little.
SAMPLE_CPU = 0.02

_measured = {"at": None, "pace": 1.0}


def _share_of_a_core():
    """Wall time over CPU time of a short busy loop: 1 when this process has
    a core to itself, 4 when it gets a quarter of one."""
    wall, cpu = time.monotonic(), time.process_time()
    while time.process_time() - cpu < SAMPLE_CPU and time.monotonic() - wall < 1.0:
        pass
    used = time.process_time() - cpu
    return (time.monotonic() - wall) / used if used > 0 else MOST


def _runnable_per_core():
    """The load average of the last minute over the cores this process may use."""
    return os.getloadavg()[0] / len(os.sched_getaffinity(0))


def pace():
    """The machine's slowness now: at least 1 (idle), at most MOST. The larger
    of the load per core and the share of a core a busy loop gets: the load
    average lags a new load by a minute; one sample may be lucky."""
    now = time.monotonic()
    if _measured["at"] is None or now - _measured["at"] > REMEASURE_AFTER:
        _measured["pace"] = min(MOST, max(1.0, _runnable_per_core(), _share_of_a_core()))
        _measured["at"] = time.monotonic()
    return _measured["pace"]


def patient(seconds):
    """A ceiling of `seconds` on an idle machine, stretched by its pace now."""
    return seconds * pace()
