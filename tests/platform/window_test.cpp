// The window and the run: start, modes, the pump, the pause while inactive,
// waits, input, a second copy, chance.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <set>
#include <thread>
#include <utility>

#include "kit_fixture.h"

// After the test headers, which Xlib's macros (None, Bool) would break.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

using WindowTest = KitTest;

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

SDL_Event WindowEvent(SDL_WindowEventID which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    event.window.windowID = SDL_GetWindowID(KitWindow());
    return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.windowID = SDL_GetWindowID(KitWindow());
    return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.windowID = SDL_GetWindowID(KitWindow());
    return event;
}

SDL_Event QuitEvent() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// Pushes the event from another thread a little later, noting first that it
// has done so.
std::thread PushLater(SDL_Event event, std::atomic<bool>& pushed) {
    return std::thread([event, &pushed]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pushed = true;
        SDL_PushEvent(&event);
    });
}

std::string LockPath(const std::string& folder) {
    return folder + "/tavolen-" + std::to_string(getuid()) + ".lock";
}

// Holds the lock the way another running copy would; -1 when it is taken.
int HoldLock(const std::string& folder) {
    int fd = open(LockPath(folder).c_str(), O_RDWR | O_CREAT, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST_F(WindowTest, WindowIsFixed640By480WithTheRecordedTitle) {
    int width, height;
    SDL_GetWindowSize(KitWindow(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    Uint32 flags = SDL_GetWindowFlags(KitWindow());
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(InitSystem(), 0) << "a second InitSystem changes nothing";
}

TEST(WindowStart, TitleAndModeSetBeforeInitSystemAreUsed) {
    UseHeadlessSdl();
    ASSERT_EQ(SetLogOutput(0), 0);
    ASSERT_EQ(SetWindowTitle("Tavolen"), 0);
    ASSERT_EQ(ChangeWindowMode(FullScreenMode), 0);
    ASSERT_EQ(InitSystem(), 0);
    EXPECT_STREQ(SDL_GetWindowTitle(KitWindow()), "Tavolen");
    EXPECT_EQ(SDL_GetWindowFlags(KitWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    ASSERT_EQ(ChangeWindowMode(WindowedMode), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(SetWindowTitle(nullptr), -1);
    EXPECT_EQ(ChangeWindowMode(5), -1);
    int picture = LoadFilled("red.bmp", 2, 2, Red);
    ASSERT_GT(picture, 0);
    EXPECT_EQ(EndSystem(), 0);
    EXPECT_EQ(KitWindow(), nullptr);
    EXPECT_EQ(EndSystem(), -1);
    EXPECT_EQ(PumpMessages(), -1);

    ASSERT_EQ(InitSystem(), 0) << "the kit starts again";
    EXPECT_EQ(DeleteGraphHandle(picture, 0), -1) << "a picture of the run before";
    EXPECT_EQ(EndSystem(), 0);
}

TEST(WindowStart, NoDisplayGivesMinusOneAndFreesTheLock) {
    UseHeadlessSdl();
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(InitSystem(), -1);
    EXPECT_EQ(PumpMessages(), -1);
    int held = HoldLock(getenv("XDG_RUNTIME_DIR"));
    EXPECT_GE(held, 0) << "the failed start kept the lock";
    close(held);
}

// With no display SDL would fall back to its offscreen driver, where the game
// would run unseen; only a driver asked for by name may show nothing.
TEST(WindowStart, NoDisplayDoesNotFallBackToAnInvisibleWindow) {
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console display could be opened here";
    const char* display = getenv("DISPLAY");
    const std::string keptDisplay = display ? display : "";
    UseHeadlessSdl();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(InitSystem(), -1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(InitSystem(), 0) << "asked for by name";
    EXPECT_EQ(EndSystem(), 0);
    if (display) setenv("DISPLAY", keptDisplay.c_str(), 1);
}

// A change of mode deletes every picture, leaves BlendNone, shows or hides
// the cursor, and brings the window back to 640 x 480.
TEST_F(WindowTest, ModeChangeDeletesPicturesAndResetsDrawing) {
    int picture = LoadFilled("red.bmp", 4, 4, Red);
    ASSERT_GT(picture, 0);
    SetDrawBlend(BlendAlpha, 100);
    ASSERT_EQ(ChangeWindowMode(FullScreenMode), 0);
    EXPECT_EQ(SDL_GetWindowFlags(KitWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 4, 4, picture, 0, 0), -1);
    EXPECT_EQ(DeleteGraphHandle(picture, 0), -1);

    int green = LoadFilled("green.bmp", 4, 4, Green);
    ASSERT_EQ(DrawPartGraph(0, 0, 0, 0, 4, 4, green, 0, 0), 0);
    EXPECT_EQ(Pixel(1, 1), Green) << "drawn opaque after the change";
    EXPECT_EQ(WindowPixel(1, 1), Green) << "the visible screen is the draw target after the change";
    SetDrawTarget(DrawTargetBack);

    SetDrawBlend(BlendAlpha, 100);
    ASSERT_EQ(ChangeWindowMode(WindowedMode), 0);
    EXPECT_EQ(SDL_GetWindowFlags(KitWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    int width, height;
    SDL_GetWindowSize(KitWindow(), &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 4, 4, green, 0, 0), -1);

    int blue = LoadFilled("blue.bmp", 4, 4, Blue);
    ASSERT_EQ(ChangeWindowMode(WindowedMode), 0) << "the mode in force: no change";
    EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 4, 4, blue, 0, 0), 0);
    EXPECT_EQ(Pixel(1, 1), Blue) << "drawn opaque after the change";
}

TEST_F(WindowTest, SetCursorVisibleShowsAndHides) {
    EXPECT_EQ(SetCursorVisible(0), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(SetCursorVisible(1), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// The window shows the back buffer scaled, with black bars where the window
// is wider than 4:3.
TEST_F(WindowTest, PresentShowsTheBackBufferLetterboxed) {
    SDL_SetWindowSize(KitWindow(), 1000, 480);
    ASSERT_EQ(PumpMessages(), 0);
    FillScreen(Red);
    ASSERT_EQ(PresentScreen(), 0);
    EXPECT_EQ(WindowPixel(100, 240), Black);
    EXPECT_EQ(WindowPixel(500, 240), Red);
    EXPECT_EQ(WindowPixel(900, 240), Black);
}

TEST_F(WindowTest, PumpGivesMinusOneOnceClosedAndEveryTimeAfter) {
    EXPECT_EQ(PumpMessages(), 0);
    EXPECT_EQ(PumpMessages(), 0);
    Push(QuitEvent());
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(WaitMilliseconds(10000), -1) << "a wait after the close ends at once";
}

TEST_F(WindowTest, ClosingTheWindowEndsThePump) {
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(WindowTest, WaitPumpsAndEndsEarlyOnClose) {
    Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_EQ(WaitMilliseconds(20), 0);
    EXPECT_EQ(GetMouseButtons(), MouseButtonLeft) << "events are handled while waiting";
    EXPECT_EQ(WaitMilliseconds(0), 0);
    EXPECT_EQ(WaitMilliseconds(-5), 0);

    std::atomic<bool> pushed{false};
    std::thread closer = PushLater(QuitEvent(), pushed);
    EXPECT_EQ(WaitMilliseconds(60000), -1);
    closer.join();
    EXPECT_EQ(PumpMessages(), -1);
}

// Focus that is never reported never pauses (every other test here runs so);
// after a real focus loss or minimise the calls wait for the window to be
// active again.
TEST_F(WindowTest, FocusLostAndGainedTogetherDoNotPause) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(PumpMessages(), 0);
}

TEST_F(WindowTest, InactiveWindowHoldsThePumpPresentKeyTestAndDrawing) {
    int picture = LoadFilled("red.bmp", 4, 4, Red);
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"PumpMessages", [] { return PumpMessages(); }},
        {"PresentScreen", [] { return PresentScreen(); }},
        {"IsKeyPressed", [] { return IsKeyPressed(ScanCodeEscape); }},
        {"ClearDrawTarget", [] { return ClearDrawTarget(); }},
        {"DrawPartGraph", [picture] { return DrawPartGraph(0, 0, 0, 0, 4, 4, picture, 0, 0); }},
        {"DrawStretchedGraph", [picture] { return DrawStretchedGraph(0, 0, 8, 8, picture, 0); }},
        {"DrawRotatedGraph", [picture] { return DrawRotatedGraph(9, 9, 1.0, 0.0, picture, 0, 0); }},
    };
    const std::pair<SDL_WindowEventID, SDL_WindowEventID> pauses[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
    for (const auto& pause : pauses) {
        for (const auto& call : calls) {
            Push(WindowEvent(pause.first));
            WaitMilliseconds(30);  // handles the event without pausing
            std::atomic<bool> pushed{false};
            std::thread resumer = PushLater(WindowEvent(pause.second), pushed);
            call.second();
            EXPECT_TRUE(pushed) << call.first << " returned while the window was inactive";
            resumer.join();
            PumpMessages();
        }
    }
}

TEST_F(WindowTest, ClosingAnInactiveWindowEndsThePause) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    std::atomic<bool> pushed{false};
    std::thread closer = PushLater(QuitEvent(), pushed);
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_TRUE(pushed);
    closer.join();
}

TEST_F(WindowTest, MouseButtonsFollowTheEvents) {
    const struct {
        Uint32 type;
        Uint8 button;
        int expected;
    } steps[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, MouseButtonLeft},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, MouseButtonLeft | MouseButtonRight},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, MouseButtonLeft | MouseButtonRight | MouseButtonMiddle},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, MouseButtonLeft | MouseButtonRight | MouseButtonMiddle},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, MouseButtonRight | MouseButtonMiddle},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, MouseButtonRight},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0},
    };
    int before = 0;
    for (const auto& step : steps) {
        Push(ButtonEvent(step.type, step.button));
        EXPECT_EQ(GetMouseButtons(), before) << "not before the pump";
        ASSERT_EQ(PumpMessages(), 0);
        EXPECT_EQ(GetMouseButtons(), step.expected);
        before = step.expected;
    }
    // A click quicker than a frame: down for the one frame after the pump
    // that saw it.
    Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Push(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(GetMouseButtons(), MouseButtonLeft) << "a quick click was lost";
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(GetMouseButtons(), 0);

    Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(GetMouseButtons(), 0) << "a release made while another window had the focus";
}

TEST_F(WindowTest, EscapeFollowsTheKeyEvents) {
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 0);
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 0);
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 1);
    EXPECT_EQ(IsKeyPressed(30), 0) << "another key";
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 0);

    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 1) << "a tap quicker than a frame was lost";
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 0);

    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    WaitMilliseconds(30);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 1);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 1) << "a tap during a wait was lost by the next frame";
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 0);
}

// Positions are in 640 x 480 screen space whatever the window's size, and
// not clamped: in the black bars they fall outside the screen.
TEST_F(WindowTest, MousePositionIsInScreenSpace) {
    // The dummy driver has no pointer of its own to enter the window.
    Push(WindowEvent(SDL_WINDOWEVENT_ENTER));
    ASSERT_EQ(ChangeWindowMode(FullScreenMode), 0);
    ASSERT_EQ(PumpMessages(), 0);
    int width, height;
    SDL_GetWindowSize(KitWindow(), &width, &height);
    ASSERT_EQ(width * 3, height * 4) << "the dummy display is 4:3";
    double scale = width / 640.0;
    const std::pair<int, int> screenPoints[] = {{0, 0}, {320, 240}, {639, 479}, {17, 400}};
    for (const auto& point : screenPoints) {
        SDL_WarpMouseInWindow(KitWindow(), static_cast<int>(std::ceil(point.first * scale)),
                              static_cast<int>(std::ceil(point.second * scale)));
        ASSERT_EQ(PumpMessages(), 0);
        int x = -100, y = -100;
        ASSERT_EQ(GetMousePosition(&x, &y), 0);
        EXPECT_EQ(x, point.first);
        EXPECT_EQ(y, point.second);
    }

    ASSERT_EQ(ChangeWindowMode(WindowedMode), 0);
    SDL_SetWindowSize(KitWindow(), 1000, 480);  // 180 pixels of bar on each side
    ASSERT_EQ(PumpMessages(), 0);
    const struct {
        int windowX, windowY, x, y;
    } barPoints[] = {{100, 240, -80, 240}, {0, 0, -180, 0}, {999, 479, 819, 479}, {180, 10, 0, 10}};
    for (const auto& point : barPoints) {
        SDL_WarpMouseInWindow(KitWindow(), point.windowX, point.windowY);
        ASSERT_EQ(PumpMessages(), 0);
        int x, y;
        ASSERT_EQ(GetMousePosition(&x, &y), 0);
        EXPECT_EQ(x, point.x) << point.windowX;
        EXPECT_EQ(y, point.y) << point.windowY;
    }
}

// Where the window system tells nothing of a pointer outside the window (the
// dummy driver, like a Wayland session), one that has left lies just past the
// window's edge nearest to where it was last seen: outside the screen.
TEST_F(WindowTest, PointerThatLeftLiesPastTheEdgeItLeftBy) {
    int x, y;
    ASSERT_EQ(GetMousePosition(&x, &y), 0);
    EXPECT_LT(x, 0) << "a pointer that never entered the window";

    SDL_SetWindowSize(KitWindow(), 1000, 480);  // 180 pixels of bar on each side
    const struct {
        int lastX, lastY, x, y;
    } leaves[] = {
        {999, 240, 820, 240},  // past the window's edge, beyond the bar
        {990, 300, 820, 300},  // last seen a little short of it
        {500, 479, 320, 480},
        {0, 100, -181, 100},
        {500, 0, 320, -1},
        {300, 476, 120, 480},
    };
    for (const auto& left : leaves) {
        Push(WindowEvent(SDL_WINDOWEVENT_ENTER));
        SDL_WarpMouseInWindow(KitWindow(), left.lastX, left.lastY);
        Push(WindowEvent(SDL_WINDOWEVENT_LEAVE));
        ASSERT_EQ(PumpMessages(), 0);
        ASSERT_EQ(GetMousePosition(&x, &y), 0);
        EXPECT_EQ(x, left.x) << left.lastX << ", " << left.lastY;
        EXPECT_EQ(y, left.y) << left.lastX << ", " << left.lastY;
    }
    Push(WindowEvent(SDL_WINDOWEVENT_ENTER));
    ASSERT_EQ(PumpMessages(), 0);
    ASSERT_EQ(GetMousePosition(&x, &y), 0);
    EXPECT_EQ(x, 120) << "back in the window";
    EXPECT_EQ(y, 476);
}

enum class Manager { Absent, Openbox, Ended };

// The kit on a real X server of the test's own (so the pointer is the test's
// own too): without a window manager, as in a kiosk; with openbox, as on a
// desktop; or with only what openbox left behind when it was killed.
class XServerTest : public ::testing::TestWithParam<Manager> {
protected:
    static constexpr int DisplayWidth = 1280;
    static constexpr int DisplayHeight = 800;

    void SetUp() override {
        UseHeadlessSdl();
        const char* outer = getenv("DISPLAY");
        outerDisplay = outer ? outer : "";
        int number[2];
        ASSERT_EQ(pipe(number), 0);
        fcntl(number[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(number[1]), screen = std::to_string(DisplayWidth) + "x" +
                                                                   std::to_string(DisplayHeight) + "x24";
        server = Spawn({"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp"});
        close(number[1]);
        std::string name = ":" + ReadLine(number[0]);
        close(number[0]);
        ASSERT_GT(name.size(), 1u) << "the private Xvfb did not start";
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        display = XOpenDisplay(name.c_str());
        ASSERT_NE(display, nullptr);
        if (GetParam() != Manager::Absent) {
            // openbox names itself on the root window before it has finished
            // starting, and a window opened in between lost its connection;
            // it runs its startup command once it is ready.
            const std::string ready = (FixtureFolder() / "openbox-ready").string();
            std::filesystem::remove(ready);
            const std::string startup = "touch " + ready;
            manager = Spawn({"openbox", "--sm-disable", "--startup", startup.c_str()});
            ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(ready); })) << "openbox did not start";
        }
        if (GetParam() == Manager::Ended) {
            kill(manager, SIGKILL);  // its properties stay on the root window
            waitpid(manager, nullptr, 0);
            manager = -1;
        }
    }

    void TearDown() override {
        EndSystem();
        if (display) XCloseDisplay(display);
        for (pid_t child : {manager, server}) {
            if (child <= 0) continue;
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
        if (outerDisplay.empty()) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", outerDisplay.c_str(), 1);
        }
    }

    // The window's client area as the X server has it, on the root window.
    SDL_Rect XGeometry() {
        XWindowAttributes attributes{};
        int x = 0, y = 0;
        Window child;
        XGetWindowAttributes(display, GameWindow(), &attributes);
        XTranslateCoordinates(display, GameWindow(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
        return SDL_Rect{x, y, attributes.width, attributes.height};
    }

    // The real pointer, to a point given relative to the client area.
    void MovePointer(int windowX, int windowY) {
        SDL_Rect at = XGeometry();
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, at.x + windowX, at.y + windowY);
        XFlush(display);
    }

    // What the kit reports once the events of the move have come in (or,
    // failing that, the last reading).
    std::pair<int, int> PositionOnceAt(int x, int y) {
        std::pair<int, int> read{INT_MIN, INT_MIN};
        Eventually([&] {
            PumpMessages();
            GetMousePosition(&read.first, &read.second);
            return read == std::make_pair(x, y);
        });
        return read;
    }

    // Stops the window manager, if there is one, for a while, as if it were
    // busy.
    std::thread PauseWindowManager(std::chrono::milliseconds pause) {
        if (manager > 0 && pause.count() > 0) kill(manager, SIGSTOP);
        return std::thread([this, pause] {
            std::this_thread::sleep_for(pause);
            if (manager > 0) kill(manager, SIGCONT);
        });
    }

    static bool Eventually(const std::function<bool()>& condition) {
        for (int i = 0; i < 500; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    static pid_t Spawn(std::vector<const char*> arguments) {
        arguments.push_back(nullptr);
        pid_t child = -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&child, arguments[0], &actions, nullptr, const_cast<char**>(arguments.data()), environ) !=
            0) {
            ADD_FAILURE() << arguments[0] << " could not be started";
            child = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }

    static std::string ReadLine(int fd) {
        std::string line;
        char c;
        pollfd ready{fd, POLLIN, 0};
        while (poll(&ready, 1, 10000) == 1 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    Window GameWindow() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWindowWMInfo(KitWindow(), &info) ? info.info.x11.window : None;
    }

    std::string outerDisplay;
    pid_t server = -1;
    pid_t manager = -1;
    Display* display = nullptr;
};

using PointerTest = XServerTest;
using ModeChangeTest = XServerTest;

// SDL holds its own position inside the window; the kit reports where the
// pointer really is, on either side of every edge, whatever frame a window
// manager puts round the window.
TEST_P(PointerTest, ReadsWhereItIsInsideAndOutsideTheWindow) {
    ASSERT_EQ(InitSystem(), 0);
    ASSERT_TRUE(Eventually([this] { return XGeometry().w == 640; })) << "the window was not mapped";
    const std::pair<int, int> path[] = {{320, 240}, {639, 240}, {640, 240}, {700, 300}, {300, 479},
                                        {300, 480}, {300, 560}, {0, 100},   {-1, 100},  {-40, 100},
                                        {100, 0},   {100, -1},  {100, -30}, {639, 479}, {640, 480}};
    for (const auto& point : path) {
        MovePointer(point.first, point.second);
        EXPECT_EQ(PositionOnceAt(point.first, point.second), point);
    }
}

// The first frame after a switch is drawn for the window's new size: the
// switch returns once the X server has given it and SDL knows it.
TEST_P(ModeChangeTest, ReturnsWithTheWindowAtItsNewSize) {
    ASSERT_EQ(InitSystem(), 0);
    ASSERT_TRUE(Eventually([this] { return XGeometry().w == 640; })) << "the window was not mapped";
    auto expectSize = [this](int width, int height, const char* when) {
        SDL_Rect real = XGeometry();
        int sdlWidth, sdlHeight;
        SDL_GetWindowSize(KitWindow(), &sdlWidth, &sdlHeight);
        EXPECT_EQ(std::make_pair(real.w, real.h), std::make_pair(width, height)) << when;
        EXPECT_EQ(std::make_pair(sdlWidth, sdlHeight), std::make_pair(width, height)) << when;
        return real;
    };
    // The second round with a window manager slow to answer.
    for (auto pause : {std::chrono::milliseconds(0), std::chrono::milliseconds(500)}) {
        std::thread resume = PauseWindowManager(pause);
        EXPECT_EQ(ChangeWindowMode(FullScreenMode), 0);
        SDL_Rect full = expectSize(DisplayWidth, DisplayHeight, "in full screen");
        EXPECT_EQ(std::make_pair(full.x, full.y), std::make_pair(0, 0));
        resume.join();
        resume = PauseWindowManager(pause);
        EXPECT_EQ(ChangeWindowMode(WindowedMode), 0);
        expectSize(640, 480, "back in a window");
        resume.join();
    }
    EndSystem();

    ASSERT_EQ(ChangeWindowMode(FullScreenMode), 0);
    ASSERT_EQ(InitSystem(), 0);
    expectSize(DisplayWidth, DisplayHeight, "started in full screen");
    ChangeWindowMode(WindowedMode);  // the mode outlasts the run: the next start is in a window again
}

std::string ManagerName(const ::testing::TestParamInfo<Manager>& manager) {
    switch (manager.param) {
    case Manager::Absent: return "WithoutWindowManager";
    case Manager::Openbox: return "WithWindowManager";
    case Manager::Ended: return "AfterTheWindowManagerEnded";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Servers, PointerTest, ::testing::Values(Manager::Absent, Manager::Openbox), ManagerName);
INSTANTIATE_TEST_SUITE_P(Servers, ModeChangeTest, ::testing::Values(Manager::Absent, Manager::Openbox, Manager::Ended),
                         ManagerName);

// Another copy running holds the lock: a second start fails before any
// window opens. The lock lives in $XDG_RUNTIME_DIR, so copies with folders
// of their own keep apart.
TEST(InstanceLock, SecondCopyIsRefusedBeforeItOpensAWindow) {
    UseHeadlessSdl();
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();  // before the first copy starts, so the second has a kit of its own
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(go[1]);
        char ready;
        bool firstStarted = read(go[0], &ready, 1) == 1 && ready == '1';
        bool refused = InitSystem() == -1 && SDL_WasInit(SDL_INIT_VIDEO) == 0;
        _exit(firstStarted && refused ? 0 : 1);
    }
    close(go[0]);
    bool firstStarted = InitSystem() == 0;
    EXPECT_EQ(write(go[1], firstStarted ? "1" : "0", 1), 1);
    close(go[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(firstStarted);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy was not refused";
    EndSystem();
}

TEST(InstanceLock, HeldLockStopsTheStartAndEndSystemFreesIt) {
    UseHeadlessSdl();
    std::string folder = getenv("XDG_RUNTIME_DIR");
    int other = HoldLock(folder);
    ASSERT_GE(other, 0);
    EXPECT_EQ(InitSystem(), -1);
    EXPECT_EQ(KitWindow(), nullptr);

    std::filesystem::path apart = FixtureFolder() / "apart";
    std::filesystem::create_directories(apart);
    setenv("XDG_RUNTIME_DIR", apart.c_str(), 1);
    ASSERT_EQ(InitSystem(), 0) << "a copy with a runtime folder of its own";
    EXPECT_EQ(HoldLock(apart.string()), -1);
    EndSystem();
    int after = HoldLock(apart.string());
    EXPECT_GE(after, 0) << "EndSystem keeps the lock";
    close(after);
    close(other);
}

TEST(Chance, RandomIntCoversZeroToMaxInclusive) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int value = GetRandomInt(2);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 2);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(GetRandomInt(0), 0);
    EXPECT_GE(GetRandomInt(INT_MAX), 0);
    EXPECT_EQ(GetRandomInt(-1), -1);
}

}  // namespace
