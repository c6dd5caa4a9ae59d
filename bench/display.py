"""What the measuring scripts share: a private X display with a window
manager, as a player's desktop has, and a line on the machine they ran on."""

import contextlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402


@contextlib.contextmanager
def private_display():
    """Runs the body with DISPLAY on a fresh Xvfb under openbox and sound on
    SDL's dummy driver; yields the X server's process."""
    saved = os.environ.get("SDL_AUDIODRIVER")
    os.environ["SDL_AUDIODRIVER"] = "dummy"
    try:
        with harness.private_display(window_manager=True) as server:
            yield server
    finally:
        if saved is None:
            os.environ.pop("SDL_AUDIODRIVER", None)
        else:
            os.environ["SDL_AUDIODRIVER"] = saved


def machine():
    """One line on the machine: cores, CPU model, load average."""
    model = "unknown CPU"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    load = " ".join(open("/proc/loadavg").read().split()[:3])
    return f"{len(os.sched_getaffinity(0))} cores ({model}), load average {load}"
