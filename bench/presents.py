"""The game's presents side by side, in one run: the same game (gulpo-bench-loop
--bare, played by the scripted player) at once on an Xvfb of depth 24, one of
depth 30 and a weston (pixman renderer) inside its own Xvfb, and, where a build
of another commit is named, that build on depth 24 too; beside them the floor,
a bare thread waking at 100 Hz on absolute deadlines. All are sampled at the
same instants, round after round, so that a change in the machine's load
falls on every figure alike; the table takes the medians of the rounds.

Beside them, the floors of a present, sending the game's own recorded areas
(floors.py) with the least work, in step with a game: each starts at the
tick that game is at. On the depth-24 Xvfb, beside the game, a minimal
MIT-SHM present (gulpo-bench-x11-floor); on a second weston of its own, a
minimal wl_shm client (gulpo-bench-wayland-floor) in step with the Wayland
game, so that each weston's CPU is what one client costs it.

Whole processes: CPU and voluntary context switches (wakes) over all threads,
threads, RSS. The servers: Xvfb, or weston and the Xvfb it draws into.
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from side_by_side import cpu_ns  # noqa: E402
from weston_session import WestonSession  # noqa: E402
from x_session import XvfbDisplay  # noqa: E402

WARM_UP_S = 4.5  # the countdown is over and everything moves


def status(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.split()
    return fields


def wakes(pid):
    total = 0
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{t}/status") as f:
                total += next(int(line.split()[1]) for line in f if line.startswith("voluntary_ctxt_switches"))
        except FileNotFoundError:
            pass
    return total


def thread_wakes(pid):
    """Voluntary context switches of each thread: {(tid, name): count}."""
    counts = {}
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{t}/status") as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
            counts[(t, fields["Name"].strip())] = int(fields["voluntary_ctxt_switches"])
        except FileNotFoundError:
            pass
    return counts


class Setup:
    """One configuration: its server(s) and the game on them. `command`, when
    given, makes the command line that runs in place of the game (a floor);
    `beside`, the one that runs beside the game on the same server, from the
    game's setup."""

    def __init__(self, name, binary, kind, seconds, command=None, beside=None):
        self.name = name
        self.beside = None
        self.started = None
        if kind == "wayland":
            self.session = WestonSession()
            self.env = self.session.env()
            self.servers = [self.session.server.pid, self.session.xvfb.server.pid]
        else:
            self.session = XvfbDisplay(screen=f"800x600x{kind}", connect=False)
            self.env = self.session.env()
            self.servers = [self.session.server.pid]
        if command is not None:
            self.game = subprocess.Popen(command(), env=self.env, stdout=subprocess.DEVNULL, text=True)
            return
        self.game = subprocess.Popen([binary, str(seconds), "--bare"], env=self.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        if self.game.stdout.readline().strip() != "started":
            raise RuntimeError(f"{name}: gulpo-bench-loop did not start")
        self.started = time.monotonic()
        if beside is not None:
            self.beside = subprocess.Popen(beside(self), env=self.env, stdout=subprocess.DEVNULL)

    def sample(self):
        for p in (self.game, self.beside):
            if p is not None and p.poll() is not None:
                raise RuntimeError(f"{self.name}: {p.args[0]} ended early, status {p.returncode}")
        s = status(self.game.pid)
        return {"time": time.monotonic(), "game": cpu_ns(self.game.pid), "wakes": wakes(self.game.pid),
                "thread_wakes": thread_wakes(self.game.pid),
                "beside": cpu_ns(self.beside.pid) if self.beside else 0,
                "server": sum(cpu_ns(p) for p in self.servers), "first_server": cpu_ns(self.servers[0]),
                "threads": int(s["Threads"][0]),
                "rss_kb": int(s["VmRSS"][0])}

    def close(self):
        for p in (self.game, self.beside):
            if p is not None:
                if p.poll() is None:
                    p.kill()
                p.wait()
        self.session.close()


WAYLAND_FLOOR = "Wayland, weston: the minimal wl_shm client"


def seconds_needed(seconds_per_round, rounds):
    """How long the games and the floors run."""
    # Slack for the servers started after the first game, which is killed at the end anyway.
    return WARM_UP_S + rounds * seconds_per_round + 30


def measure(build, seconds_per_round, rounds, areas, baseline=None):
    """Returns {name: [dict of figures per round]}; `areas` is the recording
    of the game's areas (floors.record_areas), at least seconds_needed()
    long, that the present floors send."""
    total = seconds_needed(seconds_per_round, rounds)
    loop = f"{build}/bench/gulpo-bench-loop"
    setups = []

    def in_step(program, game):
        """A floor that sends the areas the game sends at the same ticks: from
        the tick the game is at now on."""
        return [f"{build}/bench/{program}", areas, str(total), str(int((time.monotonic() - game.started) * 100))]

    def wayland_game():
        return next(s for s in setups if s.name == "Wayland, weston")

    wanted = [("X11 depth 24", loop, "24", None, lambda game: in_step("gulpo-bench-x11-floor", game)),
              ("X11 depth 30", loop, "30", None, None), ("Wayland, weston", loop, "wayland", None, None),
              (WAYLAND_FLOOR, None, "wayland", lambda: in_step("gulpo-bench-wayland-floor", wayland_game()), None)]
    if baseline:
        wanted.append(("X11 depth 24, baseline build", f"{baseline}/bench/gulpo-bench-loop", "24", None, None))
    floor = subprocess.Popen([f"{build}/bench/gulpo-bench-timer", str(total + 2)], stdout=subprocess.DEVNULL)
    try:
        for name, binary, kind, command, beside in wanted:
            setups.append(Setup(name, binary, kind, total, command, beside))
        time.sleep(WARM_UP_S)
        figures = {s.name: [] for s in setups}
        timer_ns = []
        before = [s.sample() for s in setups], cpu_ns(floor.pid)
        for _ in range(rounds):
            time.sleep(seconds_per_round)
            after = [s.sample() for s in setups], cpu_ns(floor.pid)
            floor_ns = max(after[1] - before[1], 1)
            timer_ns.append(floor_ns)
            for s, a, b in zip(setups, before[0], after[0]):
                dt = b["time"] - a["time"]
                figures[s.name].append({
                    "pid": s.game.pid,
                    "beside_ns": b["beside"] - a["beside"],
                    "thread_wakes_per_s": {t: (b["thread_wakes"][t] - a["thread_wakes"].get(t, 0)) / dt
                                           for t in b["thread_wakes"]},
                    "game_ratio": (b["game"] - a["game"]) / floor_ns,
                    "server_ratio": (b["server"] - a["server"]) / floor_ns,
                    "game_ns": b["game"] - a["game"],
                    "server_ns": b["server"] - a["server"],
                    "first_server_ns": b["first_server"] - a["first_server"],
                    "wakes_per_s": (b["wakes"] - a["wakes"]) / dt,
                    "threads": b["threads"],
                    "rss_mb": b["rss_kb"] / 1024,
                })
            before = after
        return figures
    finally:
        for s in setups:
            s.close()
        if floor.poll() is None:
            floor.kill()
        floor.wait()


def median(values):
    return statistics.median(values)


def paired(figures, a, b, key, b_key=None):
    """Median over the rounds of a's figure ÷ b's in the same round."""
    return median(paired_values(figures, a, b, key, b_key))


def paired_values(figures, a, b, key, b_key=None):
    return sorted(x[key] / max(y[b_key or key], 1) for x, y in zip(figures[a], figures[b]))


def spread_of(values):
    return f"{median(values):.2f} ({values[0]:.2f} to {values[-1]:.2f})"


def rows(figures, mark):
    def spread(name, key):
        values = sorted(r[key] for r in figures[name])
        return f"{median(values):.2f} ({values[0]:.2f} to {values[-1]:.2f})"

    base = "X11 depth 24"
    n = len(figures[base])
    out = []
    for name in figures:
        if name == WAYLAND_FLOOR:
            continue
        f = figures[name]
        out.append((f"Presents side by side, {n} rounds: {name}: game's CPU ÷ floor's, server's ÷ floor's", "",
                    f"game {spread(name, 'game_ratio')}; server {spread(name, 'server_ratio')}", ""))
        out.append((f"Presents side by side: {name}: wakes per second, threads, RSS", "",
                    f"{median([r['wakes_per_s'] for r in f]):.0f} (all threads); {max(r['threads'] for r in f)} "
                    f"threads; {max(r['rss_mb'] for r in f):.1f} MB", ""))
    x24 = median([r["game_ratio"] for r in figures[base]])
    x24_server = median([r["server_ratio"] for r in figures[base]])
    x24_wakes = median([r["wakes_per_s"] for r in figures[base]])
    # Its server also takes the minimal present's areas (floor_rows).
    out.append((f"Presents: {base}, playing: game ÷ floor; server (with the minimal present's) ÷ floor; wakes per second",
                "≤ 3; ≤ 1.5; ≤ 1 per tick (100)", f"{x24:.2f}; {x24_server:.2f}; {x24_wakes:.0f}",
                mark(x24 <= 3 and x24_server <= 1.5 and x24_wakes <= 101)))
    if "X11 depth 24, baseline build" in figures:
        ratio = paired(figures, base, "X11 depth 24, baseline build", "game_ns")
        out.append(("Presents: depth-24 game ÷ the baseline build's, paired per round", "≤ 0.8", f"{ratio:.2f}",
                    mark(ratio <= 0.8)))
    ratio30 = paired(figures, "X11 depth 30", base, "game_ns")
    out.append(("Presents: X11 depth 30 game ÷ depth 24 game, paired per round", "≤ 1.2", f"{ratio30:.2f}",
                mark(ratio30 <= 1.2)))
    w = "Wayland, weston"
    wgame = paired(figures, w, base, "game_ns")
    wserver = paired(figures, w, base, "server_ns")
    threads = max(r["threads"] for r in figures[w])
    rss = max(r["rss_mb"] for r in figures[w])
    # Weston's own cost is held against the minimal client's (floor_rows); its
    # share beside the X11 game's Xvfb is shown without a target. The threads
    # are the loop's and the scripted player's.
    out.append(("Presents: Wayland game ÷ X11 depth-24 game, paired per round; weston and its Xvfb ÷ the game's "
                "Xvfb; threads; RSS", "≤ 1.2; —; 2; ≤ 80 MB",
                f"{wgame:.2f}; {wserver:.2f}; {threads}; {rss:.1f} MB",
                mark(wgame <= 1.2 and threads <= 2 and rss <= 80)))
    out += floor_rows(figures, mark)
    return out


def floor_rows(figures, mark):
    """The game against the minimal presents of the same areas."""
    base, w = "X11 depth 24", "Wayland, weston"
    x11 = paired_values(figures, base, base, "game_ns", "beside_ns")
    wayland = paired_values(figures, w, WAYLAND_FLOOR, "game_ns")
    weston = paired_values(figures, w, WAYLAND_FLOOR, "first_server_ns")
    threads = {}
    for r in figures[w]:
        for (tid, name), rate in r["thread_wakes_per_s"].items():
            threads.setdefault((tid, name), []).append(rate)
    main = str(figures[w][0]["pid"])
    per_thread = sorted(((median(rates), "main" if tid == main else name) for (tid, name), rates in threads.items()),
                        reverse=True)
    busiest = per_thread[0][0]
    floor_wakes = median([max(r["thread_wakes_per_s"].values()) for r in figures[WAYLAND_FLOOR]])
    return [
        ("Floors, paired per round: X11 depth 24: game's CPU ÷ the minimal MIT-SHM present's beside it "
         "(same Xvfb, same areas)", "≤ 1.3", spread_of(x11), mark(median(x11) <= 1.3)),
        ("Floors, paired per round: Wayland: game's CPU ÷ the minimal wl_shm client's (same areas)", "",
         spread_of(wayland), ""),
        ("Floors, paired per round: Wayland: weston's CPU with the game ÷ with the minimal client", "≤ 1.3",
         spread_of(weston), mark(median(weston) <= 1.3)),
        ("Floors: Wayland: wakes a second of each of the game's threads (the minimal client's)", "≤ 110 each",
         ", ".join(f"{name} {rate:.0f}" for rate, name in per_thread) + f" ({floor_wakes:.0f})",
         mark(busiest <= 110)),
    ]
