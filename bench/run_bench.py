"""Runs every benchmark of the project and prints one table of the figures.

Usage: run_bench.py BUILD_DIR
  GULPO_BENCH_SECONDS  length of each real-time loop run (default 20; the
                       figures in docs/performance.md are from 60)
  GULPO_BENCH_ROUNDS   rounds of the presents side by side (default 10)
  GULPO_BENCH_BASELINE the build folder of another commit, whose depth-24
                       game then runs beside the presents too
"""
import contextlib
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))  # the tests' private Xvfb
from x_session import XvfbDisplay  # noqa: E402
import floors  # noqa: E402
import presents  # noqa: E402
import side_by_side  # noqa: E402
import sound_cost  # noqa: E402
import startup_probe  # noqa: E402

STALL_AT_S = 3.0   # into the run: the countdown is over and everything moves
STALL_S = 2.0
STARTS = 10


def json_line(text):
    return json.loads([line for line in text.splitlines() if line.startswith("{")][-1])


def throughput(build):
    out = subprocess.run([f"{build}/bench/gulpo-bench-throughput", "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    runs = {b["aggregate_name"]: b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name")}
    median = runs["median"]
    return median["real_time"], median["game_s_per_s"]


def loop_run(build, seconds, env):
    out = subprocess.run([f"{build}/bench/gulpo-bench-loop", str(seconds)], env=env, check=True,
                         capture_output=True, text=True, timeout=seconds + 60).stdout
    return json_line(out)


def stall_run(build):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy")
    seconds = STALL_AT_S + STALL_S + 3
    p = subprocess.Popen([f"{build}/bench/gulpo-bench-loop", str(seconds)], env=env, stdout=subprocess.PIPE,
                         text=True)
    assert p.stdout.readline().strip() == "started"
    time.sleep(STALL_AT_S)
    p.send_signal(signal.SIGSTOP)
    time.sleep(STALL_S)
    p.send_signal(signal.SIGCONT)
    out, _ = p.communicate(timeout=60)
    if p.returncode != 0:
        raise RuntimeError("gulpo-bench-loop failed in the stall run")
    return json_line(out)


def sdl_wait_floor(build, env):
    return json_line(subprocess.run([f"{build}/bench/gulpo-bench-sdl-wait", "5"], env=env, check=True,
                                    capture_output=True, text=True, timeout=60).stdout)


def floor_row(what, r):
    return (f"Floor: {what}", "",
            f"lateness p50 {r['lateness_p50_ms']:.3f} / p99 {r['lateness_p99_ms']:.3f} ms "
            f"(max {r['lateness_max_ms']:.1f} ms), CPU {r['cpu_pct']:.2f} %", "")


def binary_sizes(build):
    game = f"{build}/gulpo"
    stripped = f"{build}/bench/gulpo.stripped"
    subprocess.run(["strip", "-o", stripped, game], check=True)
    sizes = os.path.getsize(game), os.path.getsize(stripped)
    os.remove(stripped)
    return sizes


def mark(ok):
    return "yes" if ok else "**no**"


def loop_rows(name, r):
    expected, delivered = r["base_ticks_expected"], r["base_ticks_delivered"]
    playing_fps = r["frames_moving"] / r["moving_s"] if r["moving_s"] else 0
    return [
        (f"{name}: base ticks delivered in {r['elapsed_ms'] / 1000:.1f} s", "floor(elapsed / 10 ms) ± 1",
         f"{delivered} of {expected} ({r['base_ticks_dropped']} dropped)", mark(abs(delivered - expected) <= 1)),
        (f"{name}: tick lateness p50 / p99 (max)", "≤ 0.25 ms / ≤ 1 ms",
         f"{r['lateness_p50_ms']:.3f} / {r['lateness_p99_ms']:.3f} ms ({r['lateness_max_ms']:.1f} ms)",
         mark(r["lateness_p50_ms"] <= 0.25 and r["lateness_p99_ms"] <= 1.0)),
        (f"{name}: CPU while playing ({r['moving_s']:.0f} s)", "≤ 2 %", f"{r['cpu_moving_pct']:.2f} %",
         mark(r["cpu_moving_pct"] <= 2.0)),
        (f"{name}: CPU while nothing moves ({r['still_s']:.0f} s)", "≤ 0.5 %", f"{r['cpu_still_pct']:.2f} %",
         mark(r["cpu_still_pct"] <= 0.5)),
        (f"{name}: peak RSS", "≤ 20 MB", f"{r['peak_rss_kb'] / 1024:.1f} MB", mark(r["peak_rss_kb"] <= 20 * 1024)),
        (f"{name}: frames drawn", "none without a change",
         f"{r['frames']}: {playing_fps:.0f}/s while playing, {r['frames_still']} while nothing moves; "
         f"{r['frames_unchanged']} unchanged, {r['exposes']} asked for by the window system",
         mark(r["frames_unchanged"] <= r["exposes"])),
    ]


def stall_row(r):
    w = r.get("late_wake")
    if not w:
        return ("Stall of 2 s (SIGSTOP, SIGCONT)", "each due ticker once", "no late wake seen", "**no**")
    fired = ", ".join(w["fired"])
    each_once = len(w["fired"]) == len(set(f.split()[0] for f in w["fired"]))
    return ("Stall of 2 s (SIGSTOP, SIGCONT)", "each due ticker fires once, missed periods dropped",
            f"due at {w['due_ms']} ms, ran at {w['fired_at_ms']} ms ({w['lateness_ms']:.0f} ms late): "
            f"{fired}; {w['dropped_base_ticks']} base ticks dropped; next wake at {w['next_wake_ms']} ms",
            mark(each_once and w["dropped_base_ticks"] > 0 and w["next_wake_ms"] == w["fired_at_ms"] + 10))


def side_by_side_rows(playing, minimised):
    def median(stretches, key):
        return statistics.median(s[key] for s in stretches)

    def spread(stretches, key):
        values = sorted(s[key] for s in stretches)
        return f"{statistics.median(values):.2f} ({values[0]:.2f} to {values[-1]:.2f})"

    name = "Beside the floor, one Xvfb"
    p_s = sum(s["seconds"] for s in playing)
    m_s = sum(s["seconds"] for s in minimised)
    game, server = median(playing, "game_ratio"), median(playing, "server_ratio")
    wakes = median(playing, "game_wakes_per_s")
    return [
        (f"{name}, playing ({p_s:.0f} s): game's CPU ÷ floor's", "≤ 3", spread(playing, "game_ratio") +
         f"; game {median(playing, 'game_cpu_pct'):.2f} %, floor {median(playing, 'floor_cpu_pct'):.2f} %",
         mark(game <= 3)),
        (f"{name}, playing: X server's CPU ÷ floor's", "≤ 2", spread(playing, "server_ratio") +
         f"; X server {median(playing, 'server_cpu_pct'):.2f} %", mark(server <= 2)),
        (f"{name}, playing: wakes per second", "≤ 2 per base tick (200)",
         f"{wakes:.0f} (floor {median(playing, 'floor_wakes_per_s'):.0f})", mark(wakes <= 200.5)),
        (f"{name}, playing: frames and bytes sent per second", "",
         f"{median(playing, 'frames_per_s'):.0f} frames, {median(playing, 'bytes_per_s') / 1000:.0f} kB", ""),
        (f"{name}, minimised ({m_s:.0f} s): game's CPU ÷ floor's", "≤ 1.5", spread(minimised, "game_ratio") +
         f"; game {median(minimised, 'game_cpu_pct'):.2f} %, floor {median(minimised, 'floor_cpu_pct'):.2f} %",
         mark(median(minimised, "game_ratio") <= 1.5)),
        (f"{name}, minimised: X server's CPU ÷ floor's", "", spread(minimised, "server_ratio"), ""),
        (f"{name}, minimised: wakes per second", "", f"{median(minimised, 'game_wakes_per_s'):.0f}", ""),
        (f"{name}, minimised: frames sent", "none", f"{sum(s['frames'] for s in minimised)}",
         mark(sum(s["frames"] for s in minimised) == 0)),
    ]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seconds = float(os.environ.get("GULPO_BENCH_SECONDS", "20"))
    rows = []
    load_before = os.getloadavg()[0]

    print("logic throughput ...", file=sys.stderr)
    game_ms, rate = throughput(build)
    rows.append(("Logic: one whole 200 s game, headless", "≤ 5 ms",
                 f"{game_ms:.2f} ms ({rate:,.0f} game s per s)", mark(game_ms <= 5.0)))

    print("timer floor ...", file=sys.stderr)
    floor = json_line(subprocess.run([f"{build}/bench/gulpo-bench-timer", "5"], check=True, capture_output=True,
                                     text=True).stdout)

    dummy = dict(os.environ, SDL_VIDEODRIVER="dummy")
    print(f"real-time loop, dummy video driver, {seconds:g} s ...", file=sys.stderr)
    rows += loop_rows("Loop, dummy driver", loop_run(build, seconds, dummy))
    wait_floors = [floor_row("the loop's own wait alone, 10 ms deadlines, dummy driver",
                             sdl_wait_floor(build, dummy))]

    with contextlib.closing(XvfbDisplay()) as server:
        print(f"real-time loop, window under Xvfb, {seconds:g} s ...", file=sys.stderr)
        rows += loop_rows("Loop, Xvfb window", loop_run(build, seconds, server.env()))
        wait_floors.append(floor_row("the loop's own wait alone, 10 ms deadlines, Xvfb window",
                                sdl_wait_floor(build, server.env())))
        print(f"the game beside the floor, playing and minimised, {seconds:g} s ...", file=sys.stderr)
        rows += side_by_side_rows(*side_by_side.measure(build, server, seconds / 6, seconds / 6))
        print("sound, muted and not, 2 x 22 s ...", file=sys.stderr)
        rows += sound_cost.rows(sound_cost.measure(build, server), mark)
        print("start-up ...", file=sys.stderr)
        starts = startup_probe.measure(f"{build}/gulpo", server, STARTS)

    rounds = int(os.environ.get("GULPO_BENCH_ROUNDS", "10"))
    per_round = max(seconds / 10, 1.0)
    with tempfile.NamedTemporaryFile(prefix="gulpo-areas-") as areas:
        print("the game's areas, recorded ...", file=sys.stderr)
        areas_px = floors.record_areas(build, areas.name, presents.seconds_needed(per_round, rounds))
        print(f"the presents and their floors side by side, {rounds} rounds ...", file=sys.stderr)
        rows += presents.rows(presents.measure(build, per_round, rounds, areas.name,
                                               os.environ.get("GULPO_BENCH_BASELINE")), mark)
        print(f"the Wayland protocol of the game and of the minimal client, {floors.PROTOCOL_S:g} s ...",
              file=sys.stderr)
        proto = floors.protocol(build, areas.name)
    print(f"instructions per frame under callgrind, {(floors.SETTLE_S + floors.SLOW_S) * 20:g} s ...",
          file=sys.stderr)
    rows += floors.rows(floors.instructions(build), areas_px, proto, mark)

    print("stall ...", file=sys.stderr)
    rows.append(stall_row(stall_run(build)))

    to_frame = [frame for _, frame in starts]
    to_map = [mapped for mapped, _ in starts]
    rows.append((f"Start-up under Xvfb: exec to first frame, median (max) of {STARTS}", "≤ 150 ms",
                 f"{statistics.median(to_frame):.0f} ms ({max(to_frame):.0f} ms); window mapped at "
                 f"{statistics.median(to_map):.0f} ms", mark(statistics.median(to_frame) <= 150)))
    size, stripped = binary_sizes(build)
    rows.append(("Binary size of build/gulpo", "", f"{size / 1024:,.0f} KiB as built, {stripped / 1024:,.0f} KiB "
                 "stripped", ""))
    rows.append(floor_row("a bare thread sleeping to 10 ms deadlines", floor))
    rows += wait_floors

    print("| measure | target | result | met |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print(f"\nMachine: {os.cpu_count()} CPUs, load average {load_before:.1f} at the start, "
          f"{os.getloadavg()[0]:.1f} at the end; real-time loop runs of {seconds:g} s.")


if __name__ == "__main__":
    main()
