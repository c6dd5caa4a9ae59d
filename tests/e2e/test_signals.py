"""Signals that end the game, sent at random moments while the play scene or
the gallery loads its pictures (or the play turn's first wait runs): the game
must end as after a closed window, with status 0 and every masked picture at
rest. SIGHUP is what the game gets when the terminal that started it closes."""

import os
import random
import signal
import time

from harness import run, running_game, xdotool

MENU_PLAY = (125, 345)
MENU_GALLERY = (125, 375)

# Per load: the item that starts it, a masked picture it patches first, and
# how long the wait after it lasts. The rest of a load takes a few
# milliseconds.
LOAD_TIME = 0.015
LOADS = {
    "play": (MENU_PLAY, "S-01.gd", 1.2),
    "gallery": (MENU_GALLERY, "A-05.gd", 0),
}


class Patches:
    """Sees a masked picture patched for a load: its time of change moves
    (watching its bytes could miss a load of a fraction of a millisecond)."""

    def __init__(self, game, name):
        self.path = os.path.join(game.assets, "GDF", name)
        self.before = os.stat(self.path).st_mtime_ns

    def wait(self, timeout=10):
        deadline = time.monotonic() + timeout
        while os.stat(self.path).st_mtime_ns == self.before:
            if time.monotonic() > deadline:
                raise AssertionError(f"{self.path} was never patched for its load")


def signal_during_a_load(args, sig, load, delay):
    item, first_masked, _ = LOADS[load]
    with running_game(args) as game:
        game.move_to(320, 240)  # a pointer already on the item would send no motion
        game.move_to(*item)
        time.sleep(0.2)  # the item lights
        patches = Patches(game, first_masked)
        xdotool("mousedown", 1)
        try:
            patches.wait()
            time.sleep(delay)
            os.kill(game.process.pid, sig)
        finally:
            xdotool("mouseup", 1)
        moment = f"{sig.name} {delay * 1000:.0f} ms into the {load} load"
        status = game.wait_for_exit()
        assert status == 0, f"{moment}: status {status}"
        patched = game.masked_files_at_rest()
        assert patched == [], f"{moment} left {patched} patched"


def end_by_signal_at_random_moments(args, sig, tries):
    seed = random.randrange(1 << 32)
    chance = random.Random(seed)
    for attempt in range(tries):
        load = "play" if attempt % 3 else "gallery"
        wait_after = LOADS[load][2] if attempt % 2 else 0
        delay = chance.uniform(0, LOAD_TIME + wait_after)
        try:
            signal_during_a_load(args, sig, load, delay)
        except AssertionError as error:
            raise AssertionError(f"try {attempt + 1} (seed {seed}): {error}") from None


def hang_up_ends_the_game_like_terminate(args):
    end_by_signal_at_random_moments(args, signal.SIGHUP, 15)


def terminate_and_interrupt_end_the_game_cleanly(args):
    for sig in (signal.SIGTERM, signal.SIGINT):
        end_by_signal_at_random_moments(args, sig, 3)


if __name__ == "__main__":
    run([hang_up_ends_the_game_like_terminate, terminate_and_interrupt_end_the_game_cleanly])
