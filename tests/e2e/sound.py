"""The game's sound, as SDL's disk audio driver writes it to a file, on a
private Xvfb display: a recorded game played back with `gulpo --replay`
sounds its events, `--mute` and M keep it quiet, and a machine without sound
plays silently.

Usage: sound.py GULPO_BINARY CASE
  replay-onsets  the sounds of a recorded game: the countdown's three rising
                 beeps, a blip per dot eaten, a falling sweep at "OUCH!", each
                 where the game's own steps (gulpo-sim) put its event
  mute           --mute: no sound at all; M then turns it on and never
                 reaches the game (the recording holds no M)
  no-device      no audio driver or device: plays, prints nothing, status 0

The disk driver writes what the game mixes, at the pace of a real device, to
a file that it opens anew each time the game opens the device; a FIFO read
here keeps every stretch. Sound stretches of one stream are compared sample
by sample with the game's time; a stream that ends and a new one that starts
(after a second of silence) only keep their order.
"""
import array
import os
import select
import subprocess
import sys
import tempfile
import threading
import time

from gulpo_e2e import Game
from x_session import XvfbDisplay, kept_as_fault, poll, run_case_table

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "sound_game.sim")
REPLAY_CAPTION_REGEX = r"^Gulpo replay \(Esc to quit\)$"
RATE = 44100  # samples a second, mono, 16 bits: the game's stream
GAP = RATE // 200  # 5 ms of zeros end a sound: none of the game's sounds pauses that long inside
SAME_STREAM_MS = 1000  # events closer than this are in one stream: the device stays open
# A loaded machine may wake the game's loop late, and a late sound starts as
# soon as the device takes it: allowed, up to this much (ms). Unloaded, the
# sounds fall on the sample.
LATE_MS = 100
BANNERS = {"Ready?", "Set...", "GO!", "OUCH!", "WON!", "LOST!"}
DOTS_EATEN_BY = 2.5  # s after the window shows: "GO!" at 2 s, the first dot 0.31 s later
ENDS_WITHIN = 5.0  # s: the game ends at once; room for a loaded machine


def run_sim(binary, script):
    sim = os.path.join(os.path.dirname(binary), "gulpo-sim")
    result = subprocess.run([sim, "-"], input=script, capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, f"gulpo-sim status {result.returncode}: {result.stderr}"
    return result.stdout


def expected_events(binary, recording):
    """The events a recording's game makes, from its state at every base
    tick as gulpo-sim prints it: (ms, what) with what a banner as it is
    shown, "dot" for each dot eaten, or the clock readout's new colour."""
    import json
    lines = []
    for line in recording.splitlines():
        words = line.split()
        if words and words[0] == "run":
            lines += ["run 10", "print"] * (int(words[1]) // 10)
        elif words and words[0] != "end":
            lines.append(line)
        if words and words[0] == "seed":
            lines.append("print")
    events = []
    banner, score, colour = "", 0, "#00FF00"
    for text in run_sim(binary, "\n".join(lines) + "\n").splitlines():
        state = json.loads(text)
        start = state["labels"]["lblStart"]
        shown = start["caption"] if start["visible"] else ""
        if shown != banner and shown in BANNERS:
            events.append((state["t"], shown))
        banner = shown
        new_score = int(state["labels"]["lblScore"]["caption"])
        events += [(state["t"], "dot")] * max(0, (new_score - score) // 10)
        score = new_score
        new_colour = state["labels"]["lblTime"]["color"]
        if new_colour != colour and new_colour in ("#FF8000", "#FF0000"):
            events.append((state["t"], new_colour))
        colour = new_colour
    return events


class FifoReader:
    """Everything written to a FIFO, however many times the writer opens and
    closes it: a writer of our own keeps it from ever reading an end."""

    def __init__(self, path):
        os.mkfifo(path)
        self.fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        self.keep = os.open(path, os.O_WRONLY)
        self.data = bytearray()
        self.stopping = False
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        while not self.stopping:
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if ready:
                try:
                    self.data += os.read(self.fd, 1 << 16)
                except BlockingIOError:
                    pass

    def close(self):
        self.stopping = True
        self.thread.join()
        while True:  # what is left in the pipe
            try:
                chunk = os.read(self.fd, 1 << 16)
            except BlockingIOError:
                break
            if not chunk:
                break
            self.data += chunk
        os.close(self.keep)
        os.close(self.fd)
        return bytes(self.data)


def pitch(samples):
    """Hz, from how often the wave crosses zero."""
    crossings = sum(1 for a, b in zip(samples, samples[1:]) if (a < 0) != (b < 0))
    return crossings / 2 * RATE / max(1, len(samples))


def sounds_in(stream):
    """Each sound of the stream as (first sample, length, pitch at its start,
    pitch at its end): a run of samples that no GAP of zeros interrupts."""
    samples = array.array("h")
    samples.frombytes(stream[: len(stream) // 2 * 2])
    found = []
    at, n = 0, len(samples)
    while at < n:
        if samples[at] == 0:
            at += 1
            continue
        start, zeros = at, 0
        while at < n and zeros < GAP:
            zeros = zeros + 1 if samples[at] == 0 else 0
            at += 1
        end = at - zeros
        body = samples[start:end]
        fifth = max(2, len(body) // 5)
        found.append((start, end - start, pitch(body[:fifth]), pitch(body[-fifth:])))
    return found


def check_kinds(events, sounds):
    """Each sound is the kind its event calls for."""
    faults = []
    blips = [s for (t, what), s in zip(events, sounds) if what == "dot"]
    sweeps = [s for (t, what), s in zip(events, sounds) if what == "OUCH!"]
    for (_, first), (_, second), a, b in zip(events, events[1:], sounds, sounds[1:]):
        if (first, second) in (("Ready?", "Set..."), ("Set...", "GO!")) and not a[2] < b[2]:
            faults.append(f"the countdown does not rise from {first} to {second}: {a[2]:.0f} Hz, {b[2]:.0f} Hz")
    for blip in blips:
        if blip[1] > RATE // 10:
            faults.append(f"a blip of {1000 * blip[1] / RATE:.0f} ms at sample {blip[0]}")
    for earlier, later in zip(blips, blips[1:]):
        if not (later[2] > earlier[2] * 1.15 or earlier[2] > later[2] * 1.15):
            faults.append(f"blips at samples {earlier[0]} and {later[0]} do not alternate: "
                          f"{earlier[2]:.0f} Hz, {later[2]:.0f} Hz")
    for sweep in sweeps:
        if not (sweep[1] > RATE // 4 and sweep[2] > 1.5 * sweep[3]):
            faults.append(f"no falling sweep at sample {sweep[0]}: {1000 * sweep[1] / RATE:.0f} ms, "
                          f"{sweep[2]:.0f} Hz to {sweep[3]:.0f} Hz")
    return faults


def check_onsets(events, sounds):
    """Sounds of one stream lie as far apart as their events; returns the
    faults and the largest difference seen (ms)."""
    faults, worst = [], 0.0
    for (t0, what0), (t1, what1), s0, s1 in zip(events, events[1:], sounds, sounds[1:]):
        if t1 - t0 >= SAME_STREAM_MS:
            continue
        apart = 1000 * (s1[0] - s0[0]) / RATE
        off = apart - (t1 - t0)
        worst = max(worst, abs(off))
        if abs(off) > LATE_MS:
            faults.append(f"{what0} at {t0} ms and {what1} at {t1} ms sound {apart:.1f} ms apart")
    return faults, worst


def replay_onsets(binary):
    faults = []
    recording = open(FIXTURE).read()
    events = expected_events(binary, recording)
    kinds = {what for _, what in events}
    assert {"Ready?", "Set...", "GO!", "dot", "OUCH!"} <= kinds, f"the recording's game lacks events: {kinds}"
    with kept_as_fault(faults), XvfbDisplay() as xvfb, tempfile.TemporaryDirectory() as work:
        fifo = FifoReader(os.path.join(work, "sound.fifo"))
        env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": os.path.join(work, "sound.fifo")}
        game = Game(binary, xvfb, args=("--replay", FIXTURE), env=env, stderr=subprocess.PIPE,
                    caption=REPLAY_CAPTION_REGEX)
        _, err = game.process.communicate(timeout=90)
        stream = fifo.close()
        assert game.process.returncode == 0 and err == b"", f"status {game.process.returncode}: {err.decode()}"
        sounds = sounds_in(stream)
        if len(sounds) != len(events):
            faults.append(f"{len(sounds)} sounds for {len(events)} events: "
                          f"{[w for _, w in events]} / {[(s[0], round(s[1] * 1000 / RATE)) for s in sounds]}")
            return faults
        faults += check_kinds(events, sounds)
        onset_faults, worst = check_onsets(events, sounds)
        faults += onset_faults
        dots = sum(1 for _, what in events if what == "dot")
        ouches = sum(1 for _, what in events if what == "OUCH!")
        print(f"replay: {len(sounds)} sounds for {len(events)} events ({dots} dots, {ouches} OUCH!), "
              f"placed within {worst:.1f} ms of their events' spacing")
    return faults


def ended_by_esc(game):
    """Esc, then the game's status and what it said on standard error."""
    game.window.press("Escape")
    try:
        _, err = game.process.communicate(timeout=ENDS_WITHIN)
    except subprocess.TimeoutExpired:
        game.kill()
        raise AssertionError(f"still running {ENDS_WITHIN} s after Esc")
    return game.process.returncode, err.decode()


def mute(binary):
    faults = []
    # A display each: a key sent to the second game went astray on one that
    # another game's window had left.
    with tempfile.TemporaryDirectory() as work:
        with kept_as_fault(faults, "--mute: "), XvfbDisplay() as xvfb:
            # The replay's first dots are eaten once the player leaves its tile.
            written = os.path.join(work, "muted.raw")
            game = Game(binary, xvfb, args=("--mute", "--replay", FIXTURE), stderr=subprocess.PIPE,
                        env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": written}, caption=REPLAY_CAPTION_REGEX)
            game.in_play()
            poll("the first dot eaten", lambda: time.monotonic() - game.found > DOTS_EATEN_BY, timeout=10)
            status, err = ended_by_esc(game)
            assert status == 0 and err == "", f"status {status}: {err}"
            assert not os.path.exists(written), "the audio device was opened"
        with kept_as_fault(faults, "--mute, then M: "), XvfbDisplay() as xvfb:
            fifo_path = os.path.join(work, "unmuted.fifo")
            fifo = FifoReader(fifo_path)
            recording = os.path.join(work, "unmuted.sim")
            game = Game(binary, xvfb, args=("--mute", "--record", recording), stderr=subprocess.PIPE,
                        env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": fifo_path})
            game.drawn_frame()
            game.window.press("m")
            # The player runs right from "GO!", eating a dot every 300 ms;
            # Esc counts only from "GO!" on.
            poll("a sound", lambda: any(fifo.data[1::2]), timeout=15)
            game.in_play()
            status, err = ended_by_esc(game)
            fifo.close()
            assert status == 0 and err == "", f"status {status}: {err}"
            keys = [line for line in open(recording).read().splitlines() if line.startswith("key ")]
            assert keys == ["key Esc"], f"the game was handed keys {keys}"
    return faults


# Machines without sound, each as SDL meets it: no such driver, ALSA with no
# card (its library complains on standard error), no sound server.
NO_DEVICE = {
    "no such driver": {"SDL_AUDIODRIVER": "nonexistent"},
    "ALSA without a card": {"SDL_AUDIODRIVER": "alsa", "ALSA_CONFIG_PATH": "{work}/empty.conf"},
    "no sound server": {"SDL_AUDIODRIVER": "pulseaudio", "PULSE_SERVER": "unix:{work}/no-server"},
}


def no_device(binary):
    faults = []
    with tempfile.TemporaryDirectory() as work:
        open(os.path.join(work, "empty.conf"), "w").close()
        for name, env in NO_DEVICE.items():
            with kept_as_fault(faults, f"{name}: "), XvfbDisplay() as xvfb:
                game = Game(binary, xvfb, stderr=subprocess.PIPE,
                            env={k: v.format(work=work) for k, v in env.items()})
                game.in_play()  # three beeps and a dot asked for on the way
                status, err = ended_by_esc(game)
                assert status == 0 and err == "", f"status {status}: {err!r}"
                print(f"{name}: played, said nothing, status 0")
    return faults


CASES = {"replay-onsets": replay_onsets, "mute": mute, "no-device": no_device}

if __name__ == "__main__":
    sys.exit(run_case_table(CASES, sys.argv, __doc__))
