"""Measures the real program as a player runs it, on a private Xvfb with
openbox, driven by real X input through the end-to-end harness:

- CPU of the whole process (utime + stime of /proc/PID/stat, every thread)
  and resident memory (VmRSS, VmHWM) on the title at rest, during the
  options preview and during a play turn's reaction animation;
- how long the title's hidden picture takes to fade in (255 frames, 4.25 s
  at 60 frames a second) at rest and with twice as many busy processes as
  cores, and the ratio;
- start to first frame, quiet and loaded (medians).

Each with the kit's own renderer choice and, as the baseline, with
SDL_RENDER_DRIVER=opengl, in the same run.

    python3 bench/measure_game.py [--build build] [--rest 10] [--starts 5] [--fades 5]

Frames are timed by bench/present_probe.cpp, preloaded into the game: a frame
the game does not show (the same as the one on the window) leaves no trace."""

import argparse
import contextlib
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
from display import machine, private_display  # noqa: E402
from test_options import MENU_OPTIONS  # noqa: E402
from test_turn import (LEFT_BUTTON, LINE_AFTER_CHOICE, LINES_BEFORE_CHOICE, LINES_BEFORE_PICKING,  # noqa: E402
                       MENU_PLAY, FIRST_PANEL, centre, click_through, pick)

AWAY = (320, 20)  # on no sprite of the title or the options screen
HIDDEN_PICTURE = (529, 295)
FADE_FRAMES = 255
SETTLE_SECONDS = 2
REACTION_SECONDS = 3  # of the 4 s the three panels play at the default speed
CONFIGURATIONS = [("kit's choice", {}), ("SDL_RENDER_DRIVER=opengl", {"SDL_RENDER_DRIVER": "opengl"})]


class MeasuredGame(harness.Game):
    """A run of the game with the probe preloaded and a chosen environment."""

    def __init__(self, args, env):
        super().__init__(args)
        self.env = dict(env, LD_PRELOAD=args.probe, PRESENT_PROBE_LOG=os.path.join(self.folder, "frames"))
        self.started = None

    def start(self):
        saved = dict(os.environ)
        os.environ.update(self.env)
        try:
            self.started = time.monotonic_ns()
            return super().start()
        finally:
            os.environ.clear()
            os.environ.update(saved)

    def frames(self):
        """CLOCK_MONOTONIC times of every frame shown so far, in ns."""
        try:
            with open(self.env["PRESENT_PROBE_LOG"]) as log:
                return [int(line) for line in log.read().split()]
        except FileNotFoundError:
            return []

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime, stime

    def status(self, key):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
        raise KeyError(key)


@contextlib.contextmanager
def game_on_the_title(args, env):
    game = MeasuredGame(args, env).start()
    try:
        game.wait_for_window()
        game.wait_for_screen("title")
        yield game
    finally:
        game.finish()


@contextlib.contextmanager
def busy_processes(count):
    # Each in a session of its own, as other programs are: the scheduler
    # shares the CPU out between sessions first.
    spinners = [subprocess.Popen(["sh", "-c", "while :; do :; done"], start_new_session=True) for _ in range(count)]
    try:
        time.sleep(1)
        yield
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.wait()


def watch(game, seconds):
    """What the game costs over `seconds`, as it stands."""
    frames, cpu, since = len(game.frames()), game.cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - since
    return {"CPU, % of a core": 100 * (game.cpu_seconds() - cpu) / elapsed,
            "frames shown a second": (len(game.frames()) - frames) / elapsed,
            "resident MB (VmRSS)": game.status("VmRSS") / 1024,
            "peak resident MB (VmHWM)": game.status("VmHWM") / 1024,
            "threads": game.status("Threads")}


def play_until_the_reaction(game):
    """A turn as test_turn plays it, picking zones 1, 2 and 3, up to the first reaction panel."""
    game.choose(*MENU_PLAY)
    click_through(game, LINES_BEFORE_PICKING)
    for zone in (1, 2, 3):
        pick(game, zone)
    harness.wait_until(lambda: game.shows_picture("G-06.gd", LEFT_BUTTON, size=(131, 133)), 20, "the choice")
    click_through(game, LINES_BEFORE_CHOICE)
    game.choose(*centre(LEFT_BUTTON, 131))
    click_through(game, [LINE_AFTER_CHOICE])
    harness.wait_until(lambda: game.shows_picture("H-01.gd", FIRST_PANEL, size=(240, 180)), 20,
                       "the first reaction panel")


def screens(args, env, seconds):
    results = {}
    with game_on_the_title(args, env) as game:
        game.move_to(*AWAY)
        time.sleep(SETTLE_SECONDS)
        results["title at rest"] = watch(game, seconds)
        game.choose(*MENU_OPTIONS)
        game.wait_for_screen("options")
        game.move_to(*AWAY)
        time.sleep(SETTLE_SECONDS)
        results["options preview"] = watch(game, seconds)
        game.click_at(*AWAY, button=3)
        game.wait_for_screen("title")
        play_until_the_reaction(game)
        results["reaction animation"] = watch(game, REACTION_SECONDS)
    return results


def fade_ms(game):
    """From the pointer's arrival on the hidden picture to the fade's last frame shown."""
    game.move_to(*AWAY)
    time.sleep(0.5)  # one frame off the picture hides it again
    arrived = time.monotonic_ns()
    game.move_to(*HIDDEN_PICTURE)

    def last_frame():
        later = [t for t in game.frames() if t > arrived]
        if len(later) >= FADE_FRAMES:
            return later[FADE_FRAMES - 1]
        # A kit that shows only changed frames stops once the picture is whole,
        # and may leave out the first frames, in which it is still invisible.
        resting = later and time.monotonic_ns() - later[-1] > 500_000_000
        return later[-1] if resting and len(later) >= FADE_FRAMES - 2 else None
    return (harness.wait_until(last_frame, 60, "the fade's frames") - arrived) / 1e6


def first_frame_ms(args, env):
    game = MeasuredGame(args, env).start()
    try:
        first = harness.wait_until(lambda: game.frames()[:1], 60, "the first frame")[0]
        return (first - game.started) / 1e6
    finally:
        game.finish()


def figure(value):
    return f"{value:.0f}" if value >= 100 or float(value).is_integer() else f"{value:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--rest", type=float, default=10, help="seconds of each measurement at rest")
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--fades", type=int, default=5)
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    subprocess.run(["cmake", "--build", build, "-j", "8", "--target", "tavolen", "present_probe", "assets"],
                   check=True, stdout=subprocess.DEVNULL)
    args = argparse.Namespace(game=f"{build}/tavolen", assets=f"{build}/assets", probe=f"{build}/libpresent_probe.so")
    busy = 2 * len(os.sched_getaffinity(0))
    rows = {name: {} for name, _ in CONFIGURATIONS}

    def note(name, measure, value):
        rows[name].setdefault(measure, []).append(value)

    with private_display():
        print(f"machine: {machine()}", flush=True)
        for _ in range(options.starts):
            for name, env in CONFIGURATIONS:
                note(name, "start to first frame, quiet, ms", first_frame_ms(args, env))
        for name, env in CONFIGURATIONS:
            for screen, figures in screens(args, env, options.rest).items():
                for measure, value in figures.items():
                    note(name, f"{screen}: {measure}", value)
            print(f"{name}: screens measured", file=sys.stderr, flush=True)
        for name, env in CONFIGURATIONS:
            with game_on_the_title(args, env) as game:
                for _ in range(options.fades):
                    note(name, "hidden picture's fade at rest, ms", fade_ms(game))
                with busy_processes(busy):
                    for _ in range(options.fades):
                        note(name, f"same fade, {busy} busy processes, ms", fade_ms(game))
        with busy_processes(busy):
            for _ in range(options.starts):
                for name, env in CONFIGURATIONS:
                    note(name, f"start to first frame, {busy} busy processes, ms", first_frame_ms(args, env))
        print(f"after the runs: {machine()}")

    for name in rows:
        quiet = statistics.median(rows[name]["hidden picture's fade at rest, ms"])
        loaded = statistics.median(rows[name][f"same fade, {busy} busy processes, ms"])
        rows[name]["loaded fade ÷ fade at rest"] = [loaded / quiet]
        rows[name]["frames a second through the loaded fade"] = [FADE_FRAMES * 1000 / loaded]
    names = list(rows)
    print(f"\nmedians; the fade is {FADE_FRAMES} frames, {FADE_FRAMES * 1000 / 60:.0f} ms at 60 frames a second\n")
    print("| measure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for measure in rows[names[0]]:
        cells = [figure(statistics.median(rows[name][measure])) for name in names]
        print(f"| {measure} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
