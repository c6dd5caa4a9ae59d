"""Drives the real game under X: start it in a private copy of the assets, wait
for a screen, click with real X input (XTEST through xdotool), read pixels from
screenshots, close the window, and check how the game ended.

Screens are recognised by comparing screenshot pixels with the generated
backdrop pictures at points that no sprite covers."""

import argparse
import contextlib
import ctypes
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time

PLAIN_PICTURES = {"AL.gd", "A-01.gd", "A-01B.gd", "A-00B.gd", "A-03.gd", "A-04.gd"}
SCREEN_W, SCREEN_H = 640, 480


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--keep", action="store_true", help="keep screenshots of failures")
    return parser.parse_args()


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True).stdout


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


def display_size():
    """The size of the root window of the display in use."""
    info = subprocess.run(["xwininfo", "-root"], check=True, capture_output=True, text=True).stdout
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(values["Width"]), int(values["Height"])


@contextlib.contextmanager
def private_display(window_manager=False, size=(1280, 800), timeout=10):
    """A private X server for the length of the block, bare as in a kiosk or
    with openbox as on a player's desktop: the game and every tool started
    meanwhile use it, with a pointer of its own. Yields the X server's process
    (its CPU is the window system's share of every frame)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24",
                               "-nolisten", "tcp"], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    outer = os.environ.get("DISPLAY")
    manager = None
    try:
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], timeout)
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                raise AssertionError("the private Xvfb did not start")
            number += chunk
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        if window_manager:
            manager = start_window_manager(timeout)
        yield server
    finally:
        os.close(read_end)
        if outer is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = outer
        for process in (manager, server):
            if process:
                process.terminate()
                process.wait()


def start_window_manager(timeout):
    """openbox on the display in use, once it has finished starting: it
    announces itself a little before it can look after a window."""
    folder = tempfile.mkdtemp(prefix="tavolen-openbox-")
    ready = os.path.join(folder, "ready")
    manager = subprocess.Popen(["openbox", "--sm-disable", "--startup", f"touch {ready}"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: os.path.exists(ready), timeout, "openbox")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return manager


# --- pictures ---------------------------------------------------------------

class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])


def read_bmp(path):
    """Reads an uncompressed 24- or 32-bit BMP, masked (two blanks) or not."""
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bpp, compression = struct.unpack_from("<iiHHI", data, 18)
    assert bpp in (24, 32) and compression in (0, 3), f"{path}: {bpp} bpp, compression {compression}"
    top_down = height < 0
    height = abs(height)
    step = bpp // 8
    stride = (width * step + 3) & ~3
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = offset + stride * (y if top_down else height - 1 - y)
        for x in range(width):
            b, g, r = data[row + x * step: row + x * step + 3]
            rgb[3 * (y * width + x): 3 * (y * width + x) + 3] = bytes((r, g, b))
    return Picture(width, height, bytes(rgb))


def screenshot():
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    parts = ppm.split(maxsplit=4)
    assert parts[0] == b"P6" and parts[3] == b"255"
    return Picture(int(parts[1]), int(parts[2]), parts[4])


def close(a, b, tolerance=6):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


# --- closing a window the way a window manager does --------------------------

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(window_id):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    assert display, "cannot open the X display"
    event = _Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window_id
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


# --- the game ----------------------------------------------------------------

class Game:
    """One run of the game in its own copy of the assets and its own runtime
    folder (which keeps its single-instance lock apart from other runs)."""

    def __init__(self, args, runtime_dir=None):
        self.args = args
        self.folder = tempfile.mkdtemp(prefix="tavolen-e2e-")
        self.assets = os.path.join(self.folder, "assets")
        shutil.copytree(args.assets, self.assets, ignore=shutil.ignore_patterns(".generated"))
        self.runtime_dir = runtime_dir or os.path.join(self.folder, "runtime")
        os.makedirs(self.runtime_dir, mode=0o700, exist_ok=True)
        self.process = None
        self.window = None
        self.backdrops = {}

    def start(self):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir, SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen([os.path.abspath(self.args.game)], cwd=self.assets, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self

    def wait_for_window(self, timeout=20):
        def find():
            if self.process.poll() is not None:
                raise AssertionError(f"the game ended early with status {self.process.returncode}")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                                    "--name", "^Tavolen$"], capture_output=True, text=True).stdout.split()
            return int(found[0]) if found else None
        self.window = wait_until(find, timeout, "the game's window")
        return self.window

    def geometry(self):
        """The client area's place on the root window, whatever frame a
        window manager puts around it."""
        info = subprocess.run(["xwininfo", "-id", str(self.window)], check=True, capture_output=True,
                              text=True).stdout
        values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def to_root(self, x, y, geometry=None):
        """Screen space of the game (640 x 480) to root-window pixels, through
        the letterbox of a window of any size."""
        wx, wy, ww, wh = geometry or self.geometry()
        scale = min(ww / SCREEN_W, wh / SCREEN_H)
        left = wx + (ww - SCREEN_W * scale) / 2
        top = wy + (wh - SCREEN_H * scale) / 2
        return int(left + (x + 0.5) * scale), int(top + (y + 0.5) * scale)

    def pixel_at(self, x, y, shot=None, geometry=None):
        shot = shot or screenshot()
        return shot.pixel(*self.to_root(x, y, geometry))

    def move_to(self, x, y):
        xdotool("mousemove", *self.to_root(x, y))

    def click_at(self, x, y, button=1, hold=0.12):
        """A press held for several frames, as a person clicks."""
        self.move_to(x, y)
        time.sleep(0.05)
        xdotool("mousedown", button)
        time.sleep(hold)
        xdotool("mouseup", button)
        time.sleep(0.08)

    def choose(self, x, y):
        """Rests the cursor on a menu item or button until it lights, then
        clicks it (the game acts on what the previous frame lit)."""
        self.move_to(x, y)
        time.sleep(0.2)
        self.click_at(x, y)

    def press_key(self, key, hold=0.12):
        xdotool("keydown", key)
        time.sleep(hold)
        xdotool("keyup", key)

    def close_window(self):
        send_delete_window(self.window)

    def backdrop(self, name):
        if name not in self.backdrops:
            self.backdrops[name] = read_bmp(os.path.join(self.assets, "GDF", name))
        return self.backdrops[name]

    def shows(self, picture_name, points, at=(0, 0), shot=None, tolerance=6):
        """True when the screen shows the picture (placed with its top-left at
        `at`) at every one of the points (given in picture coordinates)."""
        picture = self.backdrop(picture_name)
        shot = shot or screenshot()
        geometry = self.geometry()
        return all(close(self.pixel_at(at[0] + x, at[1] + y, shot, geometry), picture.pixel(x, y), tolerance)
                   for x, y in points)

    def shows_picture(self, picture_name, at, source=(0, 0), size=None, shot=None, samples=5, share=0.8):
        """True when a sprite drawn opaque from the picture shows at `at`: of a
        grid of its non-black (not transparent) pixels, at least `share` must
        match (records on top of it may cover the rest)."""
        picture = self.backdrop(picture_name)
        width, height = size or (picture.width, picture.height)
        points = [(source[0] + width * (i + 0.5) // samples, source[1] + height * (j + 0.5) // samples)
                  for i in range(samples) for j in range(samples)]
        points = [(int(x), int(y)) for x, y in points if picture.pixel(int(x), int(y)) != (0, 0, 0)]
        assert points, f"{picture_name} has nothing opaque to look for"
        shot = shot or screenshot()
        geometry = self.geometry()
        matches = sum(close(self.pixel_at(at[0] + x - source[0], at[1] + y - source[1], shot, geometry),
                            picture.pixel(x, y))
                      for x, y in points)
        return matches >= share * len(points)

    def wait_for_screen(self, screen, timeout=30):
        name, points = SCREENS[screen]
        wait_until(lambda: self.process.poll() is None and self.shows(name, points), timeout, f"the {screen} screen")

    def wait_for_exit(self, timeout=15):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("the game did not end")

    def close_and_expect_a_clean_end(self):
        """Closes the window; the game must end with status 0 and leave every
        masked picture at rest."""
        self.close_window()
        assert self.wait_for_exit() == 0
        assert self.masked_files_at_rest() == []

    def masked_files_at_rest(self):
        """Names of masked pictures that do not begin with two blanks."""
        gdf = os.path.join(self.assets, "GDF")
        wrong = []
        for name in sorted(os.listdir(gdf)):
            if name.endswith(".gd") and name not in PLAIN_PICTURES:
                with open(os.path.join(gdf, name), "rb") as f:
                    if f.read(2) != b"  ":
                        wrong.append(name)
        return wrong

    def save_screenshot(self, label):
        path = os.path.join(tempfile.gettempdir(), f"tavolen-e2e-{label}.png")
        subprocess.run(["import", "-window", "root", path], check=False)
        return path

    def finish(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


@contextlib.contextmanager
def running_game(args, title=True):
    """A started game with its window found (and the title shown, unless
    `title` is false); always cleaned up."""
    game = Game(args).start()
    try:
        game.wait_for_window()
        if title:
            game.wait_for_screen("title")
        yield game
    finally:
        game.finish()


# Points of each backdrop that no sprite of its screen covers.
SCREENS = {
    "title": ("A-01.gd", [(10, 10), (320, 20), (630, 15), (300, 120), (20, 200), (250, 460), (380, 90)]),
    "gallery": ("A-03.gd", [(10, 10), (320, 20), (630, 30), (15, 300), (625, 300), (320, 465), (100, 90)]),
    "options": ("A-04.gd", [(10, 10), (320, 20), (630, 30), (15, 300), (625, 450), (320, 465), (520, 100)]),
}


def run(scenarios):
    """Runs scenario functions, each given the parsed arguments; prints one
    line per scenario and a closing tally."""
    args = parse_args()
    failed = 0
    for scenario in scenarios:
        started = time.monotonic()
        try:
            scenario(args)
            print(f"PASS {scenario.__name__} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception as error:  # report every scenario, whatever went wrong
            failed += 1
            print(f"FAIL {scenario.__name__}: {error!r}", flush=True)
    print(f"{len(scenarios) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
