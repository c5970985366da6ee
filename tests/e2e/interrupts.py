"""SIGINT, SIGTERM and SIGHUP end the game within a second in every state,
and its exit status then says which signal ended it; one that was ignored
when the game started stays ignored, as nohup and shells rely on.

Usage: interrupts.py GULPO_BINARY (play | ignored | hung-server | grab)
  play         each signal during the countdown and in play
  ignored      nohup, trap '' INT: the ignored signal changes nothing, another still ends the game
  hung-server  an X server that accepts the connection and never answers
  grab         another client holds the X server grabbed
"""
import functools
import os
import signal
import socket
import subprocess
import sys
import time

from Xlib import display
from Xlib.error import XError

from gulpo_e2e import game_on_own_display
from machine_pace import patient
from x_session import end_with_parent, kept_as_fault, poll, private_config_home, run_case_table, unused_display_number

# s: the game ends within a second; the rest is room for the test's own
# side, stretched further by the machine's load (machine_pace).
WITHIN = 3.0
# s: a server that never answers is told by 10 s at the latest.
SILENT_SERVER_TOLD = 10.0
SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def expect_ended_by(process, sig, state):
    sent = time.monotonic()
    process.send_signal(sig)
    within = patient(WITHIN)
    try:
        status = process.wait(timeout=within)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise AssertionError(f"{sig.name} {state}: still running after {within:.1f} s")
    took = time.monotonic() - sent
    if status != -sig:
        raise AssertionError(f"{sig.name} {state}: status {status}, not killed by {sig.name}")
    print(f"{sig.name} {state}: ended by it after {1000 * took:.0f} ms")


def play(binary):
    faults = []
    for sig in SIGNALS:
        for state in ("in the countdown", "in play"):
            with kept_as_fault(faults), game_on_own_display(binary) as (game, _):
                game.drawn_frame() if state == "in the countdown" else game.in_play()
                expect_ended_by(game.process, sig, state)
    return faults


def ignored(binary):
    """The signal is ignored when the game starts (nohup, `trap '' INT`):
    sent in play it is dropped at once, so the game still plays, and the next
    signal, SIGTERM, is the one that ends it."""
    faults = []
    for sig in (signal.SIGHUP, signal.SIGINT):
        ignoring = functools.partial(signal.signal, sig, signal.SIG_IGN)
        with kept_as_fault(faults), game_on_own_display(binary, preexec=ignoring) as (game, _):
            before = game.in_play()
            game.process.send_signal(sig)
            # A signal the game took would end it within the second; one it
            # ignores is discarded when sent, and the game plays on.

            def drew_on_or_ended():
                try:
                    return game.process.poll() is not None or game.window.screenshot() != before
                except XError:  # the window is gone with the game
                    return game.process.wait(timeout=5) is not None
            poll("the game to draw on", drew_on_or_ended, timeout=10)
            if game.process.poll() is not None:
                raise AssertionError(f"ignored {sig.name}: the game ended with {game.process.returncode}")
            expect_ended_by(game.process, signal.SIGTERM, f"after an ignored {sig.name}")
    return faults


def hung_server(binary):
    """A socket where an X server would listen: it accepts every connection
    and never says a word, so the game blocks in its first request."""
    faults = []
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    number = unused_display_number(980)
    path = f"/tmp/.X11-unix/X{number}"
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(16)
    listener.settimeout(10)
    held = []  # the game's connections, kept open and silent
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env["DISPLAY"] = f":{number}"
        env["XDG_CONFIG_HOME"] = private_config_home()
        # Left alone, the game gives up on the silent server with one line.
        started = time.monotonic()
        done = subprocess.run([binary], env=env, capture_output=True, text=True, timeout=SILENT_SERVER_TOLD + 20,
                              preexec_fn=end_with_parent)
        took = time.monotonic() - started
        lines = done.stderr.splitlines()
        if done.returncode != 1 or len(lines) != 1 or "the X server does not answer" not in lines[0]:
            faults.append(f"hung server, no signal: status {done.returncode}, stderr {done.stderr!r}")
        elif took > SILENT_SERVER_TOLD:
            faults.append(f"hung server, no signal: told after {took:.1f} s")
        else:
            print(f"hung server, no signal: {lines[0]} ({took:.1f} s)")
        # Its connection is not to count as the next game's.
        listener.settimeout(0)
        try:
            while True:
                listener.accept()[0].close()
        except BlockingIOError:
            pass
        listener.settimeout(10)
        for sig in SIGNALS:
            game = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    preexec_fn=end_with_parent)
            try:
                # Once the game has connected, it waits for the server's word.
                try:
                    held.append(listener.accept()[0])
                except socket.timeout:
                    faults.append("hung server: the game did not connect within 10 s")
                    continue
                if game.poll() is not None:
                    faults.append(f"hung server: the game ended by itself with {game.returncode}")
                    continue
                expect_ended_by(game, sig, "on a hung server")
            except AssertionError as fault:
                faults.append(str(fault))
            finally:
                if game.poll() is None:
                    game.kill()
                    game.wait()
    finally:
        for connection in held:
            connection.close()
        listener.close()
        os.unlink(path)
    return faults


def grab(binary):
    faults = []
    for sig in SIGNALS:
        with kept_as_fault(faults), game_on_own_display(binary) as (game, xvfb):
            grabber = display.Display(xvfb.name)
            try:
                game.in_play()
                grabber.grab_server()
                grabber.sync()
                time.sleep(0.2)  # the game blocks on its next request
                expect_ended_by(game.process, sig, "under a server grab")
            finally:
                grabber.ungrab_server()
                grabber.close()
    return faults


CASES = {"play": play, "ignored": ignored, "hung-server": hung_server, "grab": grab}


if __name__ == "__main__":
    sys.exit(run_case_table(CASES, sys.argv, __doc__))
