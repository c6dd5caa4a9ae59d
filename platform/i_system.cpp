// The window and the run: start and end, window modes, the message pump and
// the pause while the window is inactive, waits, handles and chance.
#include "i_local.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <random>

namespace {

// Recorded before InitSystem, used when it opens the window.
std::string windowTitle;
int windowMode = WindowedMode;
bool cursorVisible = true;

// How long a change of mode waits for the window to take its new size.
constexpr Uint64 WindowResizeWaitMs = 2000;

SDL_Window* window = nullptr;
bool closed = false;
bool inactive = false;  // only after a real focus loss or minimise
int lastHandle = 0;     // never reset: a handle is not reused within a run

// Vsync only where the display really runs at 60 Hz: frames come at 60 a
// second whatever the display, and the pacer sees to that everywhere else.
bool DisplayRunsAt60Hz() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
           (mode.refresh_rate == 59 || mode.refresh_rate == 60);
}

// SDL falls back to a driver that shows nothing when no display can be
// opened; the game would then run unseen. Those drivers serve only when asked
// for by name (as the tests do).
bool ShowsNothingUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool showsNothing = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    return showsNothing && !(asked && SDL_strcasecmp(asked, driver) == 0);
}

void ApplyCursor() {
    SDL_ShowCursor(cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) closed = true;
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            inactive = true;
            ResetInput();  // a release made elsewhere never reaches this window
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            inactive = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RedrawWindow();
            break;
        }
    }
    HandleInputEvent(event);  // the pointer's comings and goings among them
}

// SDL takes the size it asks for as given at once; the X server's is the
// truth.
bool HasSize(int width, int height) {
    int sdlWidth, sdlHeight, realWidth, realHeight;
    SDL_GetWindowSize(window, &sdlWidth, &sdlHeight);
    if (sdlWidth != width || sdlHeight != height) return false;
    return !RealWindowSize(window, &realWidth, &realHeight) || (realWidth == width && realHeight == height);
}

// Until the window really has its new size and SDL has seen it, so that the
// next frame is drawn for that size; a window manager may refuse, so not for
// ever.
void WaitForWindowSize(int width, int height) {
    const Uint64 deadline = SDL_GetTicks64() + WindowResizeWaitMs;
    while (!closed && !HasSize(width, height) && SDL_GetTicks64() < deadline) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 5)) HandleEvent(event);
    }
}

// Full screen covers the window's whole display, with the picture
// letterboxed in it. Where no window manager would act on SDL's request (a
// kiosk, a bare X server), the window takes the display itself.
bool ShowInMode(int mode) {
    if (mode == FullScreenMode) {
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return false;
        if (LacksFullScreenWindowManager(window)) {
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
            SDL_RaiseWindow(window);
        } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            return false;
        }
        WaitForWindowSize(display.w, display.h);
        return true;
    }
    // Undoes either way of full screen; left alone, the window would keep the
    // size of the display.
    if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, ScreenWidth, ScreenHeight);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    WaitForWindowSize(ScreenWidth, ScreenHeight);
    return true;
}

}  // namespace

bool KitStarted() {
    return window != nullptr;
}

SDL_Window* KitWindow() {
    return window;
}

int NewHandle() {
    if (lastHandle == INT_MAX) return -1;
    return ++lastHandle;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    // Non-blocking, so that opening a named pipe does not wait for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    bool fits = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<uint64_t>(info.st_size) <= maxBytes;
    size_t done = 0;
    if (fits) {
        bytes.resize(static_cast<size_t>(info.st_size));
        while (done < bytes.size()) {
            ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
    }
    close(fd);
    return fits && done == bytes.size();
}

void WaitWhileInactive() {
    while (window && inactive && !closed) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
        // In case the event that gives the focus back was missed.
        Uint32 flags = SDL_GetWindowFlags(window);
        if ((flags & SDL_WINDOW_INPUT_FOCUS) && !(flags & SDL_WINDOW_MINIMIZED)) inactive = false;
    }
}

int SetLogOutput(int) {
    return 0;  // the kit writes no log, whatever is asked
}

int SetWindowTitle(const char* title) {
    if (!title) return -1;
    windowTitle = title;
    if (window) SDL_SetWindowTitle(window, title);
    return 0;
}

int ChangeWindowMode(int mode) {
    if (mode != WindowedMode && mode != FullScreenMode) return -1;
    if (!window) {
        windowMode = mode;
        return 0;
    }
    if (mode == windowMode) return 0;
    if (!ShowInMode(mode)) return -1;
    windowMode = mode;
    cursorVisible = mode == WindowedMode;
    ApplyCursor();
    DeleteAllGraphHandles(0);
    ResetDrawState();
    return 0;
}

int InitSystem() {
    if (window) return 0;
    // Before any window opens: a second window would take the focus from the
    // first copy's.
    if (!TakeInstanceLock()) return -1;
    TreatHangUpAsTerminate();
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ReleaseInstanceLock();
        return -1;
    }
    if (ShowsNothingUnasked()) {
        SDL_Quit();
        ReleaseInstanceLock();
        return -1;
    }
    // Opened as a window, then switched like any later change of mode.
    window = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth,
                              ScreenHeight, SDL_WINDOW_SHOWN);
    if (!window || !StartVideo(window, DisplayRunsAt60Hz())) {
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_Quit();
        ReleaseInstanceLock();
        return -1;
    }
    StartSound();
    closed = false;
    inactive = false;
    ResetInput();
    ResetPointer();
    const int startMode = windowMode;
    windowMode = WindowedMode;
    ApplyCursor();
    ChangeWindowMode(startMode);
    return 0;
}

int EndSystem() {
    if (!window) return -1;
    StopSound();
    StopVideo();
    SDL_DestroyWindow(window);
    window = nullptr;
    SDL_Quit();
    ReleaseInstanceLock();
    closed = false;
    inactive = false;
    ResetInput();
    return 0;
}

int PumpMessages() {
    if (!window) return -1;
    BeginPumpInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    WaitWhileInactive();
    EndPumpInput();
    return closed ? -1 : 0;
}

int SetCursorVisible(int visible) {
    cursorVisible = visible != 0;
    if (window) ApplyCursor();
    return 0;
}

int WaitMilliseconds(int milliseconds) {
    if (!window) return -1;
    Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(milliseconds > 0 ? milliseconds : 0);
    while (!closed) {
        Uint64 now = SDL_GetTicks64();
        if (now >= deadline) break;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now))) HandleEvent(event);
    }
    return closed ? -1 : 0;
}

int GetRandomInt(int max) {
    static std::mt19937 engine{std::random_device{}()};
    if (max < 0) return -1;
    return std::uniform_int_distribution<int>(0, max)(engine);
}
