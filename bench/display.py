"""A private X display with a window manager for the measuring scripts,
started as scripts/run-tests starts the tests' own: Xvfb, then openbox."""

import contextlib
import os
import select
import subprocess
import time


@contextlib.contextmanager
def private_display():
    """Runs the body with DISPLAY on a fresh Xvfb under openbox and sound on
    SDL's dummy driver; yields the X server's process (its CPU is the window
    system's share of every frame)."""
    reader, writer = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writer)
    window_manager = None
    saved = dict(os.environ)
    try:
        if not select.select([reader], [], [], 10)[0]:
            raise RuntimeError("Xvfb did not start")
        number = os.read(reader, 64).decode().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        os.environ.update(DISPLAY=f":{number}", SDL_AUDIODRIVER="dummy")
        window_manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        for _ in range(100):
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
            if "window id" in check.stdout:
                break
            time.sleep(0.1)
        yield xvfb
    finally:
        os.close(reader)
        os.environ.clear()
        os.environ.update(saved)
        for process in (window_manager, xvfb):
            if process:
                process.terminate()
                process.wait()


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
