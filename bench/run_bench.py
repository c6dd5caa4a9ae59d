"""Replays the busiest frame of every screen through the kit, with each of
SDL's renderers, and through the plain SDL program, on a private Xvfb with
openbox; prints one table per screen with medians over interleaved runs and
the ratio of each to the faster plain SDL configuration.

    python3 bench/run_bench.py [--build build] [--repetitions 5]

Every configuration runs in a process of its own. CPU is the whole process's
(every thread); the X server's share of a frame is not in it, but is in the
wall time."""

import argparse
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from display import machine, private_display  # noqa: E402


def configurations(build):
    drivers = subprocess.run([f"{build}/bench_kit", "--render-drivers"], check=True, capture_output=True,
                             text=True).stdout.split()
    kit = [("kit", "its own choice", ())]
    kit += [("kit", f"SDL_RENDER_DRIVER={driver}", (("SDL_RENDER_DRIVER", driver),)) for driver in drivers]
    plain = [("plain SDL", "SDL's defaults", ()),
             ("plain SDL", "software, straight to X",
              (("SDL_RENDER_DRIVER", "software"), ("SDL_FRAMEBUFFER_ACCELERATION", "0")))]
    return kit + plain


def run_once(build, configuration):
    """{benchmark: (wall ms, CPU ms)} and the renderer, or None when it failed."""
    program, _, env = configuration
    binary = f"{build}/bench_kit" if program == "kit" else f"{build}/plain_sdl"
    done = subprocess.run([binary, f"{build}/bench/frames.txt", f"{build}/assets", "--benchmark_format=json"],
                          env=dict(os.environ, **dict(env)), capture_output=True, text=True)
    if done.returncode != 0:
        print(f"  {program}, {configuration[1]} failed: {done.stderr.strip()[-300:]}", file=sys.stderr)
        return None
    report = json.loads(done.stdout)
    results, renderer = {}, ""
    for benchmark in report["benchmarks"]:
        if benchmark.get("error_occurred"):
            continue
        name = "/".join(benchmark["name"].split("/")[:2])
        assert benchmark["time_unit"] == "ms"
        results[name] = (benchmark["real_time"], benchmark["cpu_time"])
        renderer = benchmark.get("label", renderer)
    return results, renderer


def screen_summaries(frames_file):
    """{screen: "9 draws (5 blended), 2.29 screens of pixels ..."} from the frame file's comments."""
    summaries = {}
    for line in open(frames_file):
        if line.startswith("# ") and " frame " in line and ":" in line:
            screen, rest = line[2:].split(" ", 1)
            summaries[screen] = rest.split(":", 1)[1].strip()
    return summaries


def fmt(value):
    return "—" if value is None else f"{value:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "-j", "8", "--target", "bench_kit", "plain_sdl"], check=True,
                   stdout=subprocess.DEVNULL)

    with private_display():
        print(f"machine: {machine()}", flush=True)
        configs = configurations(build)
        samples = {config: {} for config in configs}
        renderers = {}
        failed = set()
        for repetition in range(args.repetitions):
            # Each round starts one further along, so no configuration always runs first.
            shift = repetition % len(configs)
            for config in configs[shift:] + configs[:shift]:
                if config in failed:
                    continue
                outcome = run_once(build, config)
                if outcome is None:
                    failed.add(config)
                    continue
                results, renderers[config] = outcome
                for name, times in results.items():
                    samples[config].setdefault(name, []).append(times)
            print(f"round {repetition + 1} of {args.repetitions} done", file=sys.stderr, flush=True)
        print(f"after the runs: {machine()}")

    def median(config, name, which):
        values = [times[which] for times in samples[config].get(name, [])]
        return statistics.median(values) if values else None

    configs = [config for config in configs if config not in failed]
    plain = [config for config in configs if config[0] == "plain SDL"]
    print("\nrenderers:")
    for config in configs:
        print(f"- {config[0]}, {config[1]}: {renderers[config]}")
    summaries = screen_summaries(f"{build}/bench/frames.txt")
    screens = [name for name in samples[configs[0]] if name.startswith("frame/")]
    print(f"\nmedians of {args.repetitions} runs, ms per frame; ÷ plain: against the faster plain SDL configuration")
    for name in screens:
        screen = name.split("/")[1]
        best = [min((median(config, name, which) for config in plain), default=None) for which in (0, 1)]
        print(f"\n### {screen}: {summaries.get(screen, '')}\n")
        print("| program | configuration | CPU ms | wall ms | CPU ÷ plain | wall ÷ plain |")
        print("|---|---|---|---|---|---|")
        for config in configs:
            wall, cpu = median(config, name, 0), median(config, name, 1)
            ratios = [value / base if value is not None and base else None for value, base in ((cpu, best[1]), (wall, best[0]))]
            print(f"| {config[0]} | {config[1]} | {fmt(cpu)} | {fmt(wall)} | {fmt(ratios[0])} | {fmt(ratios[1])} |")

    print("\n### the play scene's load (20 pictures, 38 patches, the music)\n")
    print("| configuration | CPU ms | wall ms |")
    print("|---|---|---|")
    for config in configs:
        if config[0] == "kit":
            print(f"| {config[1]} | {fmt(median(config, 'load/play', 1))} | {fmt(median(config, 'load/play', 0))} |")

    print("\n### every screen, CPU ms per frame (wall ms)\n")
    print("| screen | " + " | ".join(f"{c[0]}, {c[1]}" for c in configs) + " | kit's choice ÷ plain |")
    print("|---|" + "---|" * (len(configs) + 1))
    for name in screens:
        cells = [f"{fmt(median(c, name, 1))} ({fmt(median(c, name, 0))})" for c in configs]
        best = min((median(c, name, 1) for c in plain), default=None)
        own = median(configs[0], name, 1) if configs[0][0] == "kit" else None
        ratio = own / best if own is not None and best else None
        print(f"| {name.split('/')[1]} | " + " | ".join(cells) + f" | {fmt(ratio)} |")


if __name__ == "__main__":
    main()
