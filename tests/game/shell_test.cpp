// The program shell on the recording kit: start-up, the main loop's exit
// tests, one frame with its click latch, and the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;

const std::vector<std::string> StartUpCalls = {"SetLogOutput(0)", "SetWindowTitle(\"Tavolen\")",
                                               "ChangeWindowMode(1)", "InitSystem()", "SetDrawTarget(-2)"};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
    }

    static int RunWinMain() { return WinMain(nullptr, nullptr, nullptr, 0); }

    static std::vector<std::string> LastCalls(size_t count) {
        std::vector<std::string> texts = Texts(testkit::Calls());
        if (texts.size() > count) texts.erase(texts.begin(), texts.end() - count);
        return texts;
    }

    testkit::AssetFolder folder;
};

TEST_F(ShellTest, StartsTheKitInAWindowAndEndsItOnEscBeforeAnyFrame) {
    testkit::InputState escape;
    escape.escape = true;
    testkit::SetInputScript(testkit::InputTimeline({{0, escape}}));

    EXPECT_EQ(RunWinMain(), 0);

    std::vector<std::string> expected = StartUpCalls;
    expected.insert(expected.end(), {"PumpMessages()", "IsKeyPressed(1)", "EndSystem()"});
    EXPECT_EQ(Texts(testkit::Calls()), expected);
    EXPECT_EQ(testkit::WindowModeAtInit(), WindowedMode);
    // The defaults are in place once the kit runs.
    EXPECT_EQ(game.settings.speed, 2);
    EXPECT_EQ(game.settings.frameDelay, 3);
}

TEST_F(ShellTest, AKitThatCannotStartEndsTheProgramAtOnce) {
    testkit::FailInitSystem(true);

    EXPECT_EQ(RunWinMain(), -1);

    EXPECT_EQ(Texts(testkit::Calls()),
              (std::vector<std::string>(StartUpCalls.begin(), StartUpCalls.end() - 1)));
    EXPECT_FALSE(testkit::SystemEnded());
    // ApplyDefaults never ran.
    EXPECT_EQ(game.settings.speed, 0);
    EXPECT_EQ(game.settings.windowed, 0);
}

// Each way out ends the loop at its own test after the pump, lets no further
// frame run and still ends the kit with status 0.
TEST_F(ShellTest, TheLoopEndsOnCloseEscOrQuitAfterTheFramesBefore) {
    struct Case {
        const char* name;
        int atFrame;
        testkit::InputState state;
        bool quitFromScript;
        std::vector<std::string> tail;
    };
    testkit::InputState closed;
    closed.closed = true;
    testkit::InputState escape;
    escape.escape = true;
    const Case cases[] = {
        {"window closed", 2, closed, false, {"PresentScreen()", "PumpMessages()", "EndSystem()"}},
        {"esc", 3, escape, false, {"PresentScreen()", "PumpMessages()", "IsKeyPressed(1)", "EndSystem()"}},
        {"quit asked", 4, {}, true, {"PresentScreen()", "PumpMessages()", "IsKeyPressed(1)", "EndSystem()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        testkit::ResetKit();
        testkit::SetInputScript([&c](int frame) {
            if (frame < c.atFrame) return testkit::InputState{};
            if (c.quitFromScript) game.quitRequested = 1;
            return c.state;
        });

        EXPECT_EQ(RunWinMain(), 0);

        EXPECT_EQ(testkit::PresentCount(), c.atFrame);
        EXPECT_EQ(testkit::CountCalls("ClearDrawTarget"), c.atFrame);
        EXPECT_EQ(LastCalls(c.tail.size()), c.tail);
        EXPECT_EQ(testkit::CountCalls("EndSystem"), 1);
        EXPECT_FALSE(testkit::FrameLimitHit());
    }
}

// Lays out the options screen and clicks its window-mode button in the first
// frame: the mode change reloads the scene, which starts with its backdrop.
void ClickWindowModeButtonOnOptions() {
    LoadScene(SceneOptions);
    game.screen = ScreenOptions;
    const int buttonPicture = testkit::LastGraphLoadedFrom(R"(.\GDF\O-04.gd)");
    ASSERT_GT(buttonPicture, 0);
    const Sprite* button = nullptr;
    for (const Sprite& sprite : game.frontSprites)
        if (sprite.picture == buttonPicture) button = &sprite;
    ASSERT_NE(button, nullptr);
    testkit::InputState click;
    click.buttons = MouseButtonLeft;
    click.x = button->x + button->width / 2;
    click.y = button->y + button->height / 2;
    testkit::SetInputScript(testkit::InputTimeline({{0, click}}));
}

// A picture that fails to load inside a frame: the frame is finished, drawn
// and presented, and the loop ends at its next test with status 0.
TEST_F(ShellTest, AFailedLoadMidFrameFinishesThatFrameAndEndsTheProgram) {
    struct Case {
        const char* name;
        void (*arrange)();
        const char* missing;
        const char* firstDrawing;  // nullptr: the frame has nothing to show
    };
    const Case cases[] = {
        {"the logo at the first frame", [] {}, R"(.\GDF\AL.gd)", nullptr},
        {"the options backdrop after a mode change", ClickWindowModeButtonOnOptions, R"(.\GDF\A-04.gd)",
         "DrawPartGraph(0,0,0,0,640,480,-1,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        testkit::ResetKit();
        testkit::AssetFolder assets;
        c.arrange();
        ASSERT_TRUE(testkit::RemoveFile(c.missing));
        testkit::ClearCalls();

        EXPECT_EQ(RunWinMain(), 0);

        EXPECT_EQ(game.quitRequested, 1);
        EXPECT_EQ(testkit::PresentCount(), 1);
        EXPECT_EQ(testkit::CountCalls("ClearDrawTarget"), 1);
        // Nothing is loaded after the failed picture.
        std::vector<testkit::KitCall> loads = testkit::CallsNamed("LoadGraphFile");
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads.back().Text(), "LoadGraphFile(\"" + std::string(c.missing) + "\")");
        EXPECT_EQ(loads.back().result, -1);
        if (c.firstDrawing) {
            std::vector<std::string> drawing = Texts(testkit::DrawingInFrame(0));
            ASSERT_FALSE(drawing.empty());
            EXPECT_EQ(drawing.front(), c.firstDrawing);
        }
        EXPECT_EQ(LastCalls(4), (std::vector<std::string>{"PresentScreen()", "PumpMessages()", "IsKeyPressed(1)",
                                                          "EndSystem()"}));
    }
}

// One frame in its order: clear, the button reads, the update, the drawing,
// present. The second read is made only when the left button is not down;
// a screen without an update or click case still clears, draws and presents.
TEST_F(ShellTest, AFrameClearsReadsTheButtonsDrawsAndPresents) {
    struct Case {
        const char* name;
        int buttons;
        std::vector<std::string> calls;
    };
    const char* const backdropDraw = "DrawPartGraph(0,0,0,0,640,480,9,0,0)";
    const Case cases[] = {
        {"no button", 0, {"ClearDrawTarget()", "GetMouseButtons()", "GetMouseButtons()", backdropDraw, "PresentScreen()"}},
        {"left", MouseButtonLeft,
         {"ClearDrawTarget()", "GetMouseButtons()", "GetMousePosition()", backdropDraw, "PresentScreen()"}},
        {"right", MouseButtonRight,
         {"ClearDrawTarget()", "GetMouseButtons()", "GetMouseButtons()", backdropDraw, "PresentScreen()"}},
        {"middle", MouseButtonMiddle,
         {"ClearDrawTarget()", "GetMouseButtons()", "GetMouseButtons()", backdropDraw, "PresentScreen()"}},
    };
    for (int screen : {7, -1, 100}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on screen " + std::to_string(screen));
            ResetGameState();
            testkit::ResetKit();
            game.screen = screen;
            game.backdrop = {9, ScreenHeight, ScreenWidth, 1};
            testkit::SetButtons(c.buttons);

            RunFrame();

            EXPECT_EQ(Texts(testkit::Calls()), c.calls);
            EXPECT_EQ(game.screen, screen);
        }
    }
}

// The latch, frame by frame on the options screen (whose right click always
// goes back to the title). A left click is seen acting by the cursor read of
// its head right after the button read, a right click by the scene load its
// case starts right after the second read.
TEST_F(ShellTest, AClickActsOnlyAfterAFrameWithBothButtonsUp) {
    const int L = MouseButtonLeft;
    const int R = MouseButtonRight;
    const int M = MouseButtonMiddle;
    struct Frame {
        int buttons;
        int screen;
        char acts;  // 'L', 'R' or '-'
        int latch;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const int O = ScreenOptions;
    const int Logo = ScreenLogo;
    const Case cases[] = {
        {"left held acts once", {{L, O, 'L', 1}, {L, O, '-', 1}, {L, O, '-', 1}, {0, O, '-', 0}, {L, O, 'L', 1}}},
        {"right held acts once", {{R, O, 'R', 1}, {R, O, '-', 1}, {0, O, '-', 0}, {R, O, 'R', 1}}},
        {"both together: left only, once", {{L | R, O, 'L', 1}, {L | R, O, '-', 1}, {0, O, '-', 0}}},
        {"left pressed while right is held",
         {{R, O, 'R', 1}, {R | L, O, '-', 1}, {L, O, '-', 1}, {0, O, '-', 0}, {L, O, 'L', 1}}},
        {"right pressed while left is held",
         {{L, O, 'L', 1}, {L | R, O, '-', 1}, {R, O, '-', 1}, {0, O, '-', 0}, {R, O, 'R', 1}}},
        {"middle never latches",
         {{M, O, '-', 0}, {M | L, O, 'L', 1}, {M, O, '-', 0}, {L, O, 'L', 1}, {M | R, O, '-', 1}}},
        {"left held from the logo into a screen",
         {{L, Logo, 'L', 1}, {L, O, '-', 1}, {0, O, '-', 0}, {L, O, 'L', 1}}},
        {"right held from the logo into a screen",
         {{R, Logo, '-', 1}, {R, O, '-', 1}, {0, O, '-', 0}, {R, O, 'R', 1}}},
    };
    for (const Case& c : cases) {
        ResetGameState();
        testkit::ResetKit();
        ApplyDefaults();
        testkit::SetCursor(-100, -100);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& frame = c.frames[i];
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(i));
            game.screen = frame.screen;
            testkit::SetButtons(frame.buttons);
            const int frameNumber = testkit::PresentCount();

            RunFrame();

            std::vector<std::string> calls = Texts(testkit::CallsInFrame(frameNumber));
            ASSERT_GE(calls.size(), 3u);
            EXPECT_EQ(calls[1], "GetMouseButtons()");
            const bool left = (frame.buttons & L) != 0;
            char acted = '-';
            if (left) {
                if (calls[2] == "GetMousePosition()") acted = 'L';
            } else {
                ASSERT_GE(calls.size(), 4u);
                EXPECT_EQ(calls[2], "GetMouseButtons()");
                if (calls[3] == "StopSoundHandle(0)") acted = 'R';
            }
            EXPECT_EQ(acted, frame.acts);
            EXPECT_EQ(game.buttonLatch, frame.latch);
        }
    }
}

TEST_F(ShellTest, DefaultsSetTheSettingsAndClearTheUnlocks) {
    game.settings = {5, 12, 0, 0};
    for (int32_t& flag : game.unlocked) flag = 1;
    for (int32_t& flag : game.specialUnlocked) flag = 1;
    game.allUnlocked = 1;
    game.screen = ScreenPlay;
    game.step = 7;
    game.quitRequested = 1;

    ApplyDefaults();

    EXPECT_EQ(game.settings.speed, 2);
    EXPECT_EQ(game.settings.frameDelay, 3);
    EXPECT_EQ(game.settings.optionSwitch, 1);
    EXPECT_EQ(game.settings.windowed, 1);
    for (int32_t flag : game.unlocked) EXPECT_EQ(flag, 0);
    for (int32_t flag : game.specialUnlocked) EXPECT_EQ(flag, 0);
    EXPECT_EQ(game.allUnlocked, 0);
    EXPECT_EQ(game.screen, ScreenPlay);
    EXPECT_EQ(game.step, 7);
    EXPECT_EQ(game.quitRequested, 1);
}

TEST_F(ShellTest, SpeedGivesTheFrameDelayAndOtherValuesKeepIt) {
    struct Case {
        int speed;
        int frameDelay;
    };
    const int kept = 77;
    const Case cases[] = {{1, 1}, {2, 3}, {3, 6}, {4, 9}, {5, 12}, {0, kept}, {6, kept}, {-1, kept}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        game.settings.frameDelay = kept;
        game.settings.speed = c.speed;
        ApplySpeed();
        EXPECT_EQ(game.settings.frameDelay, c.frameDelay);
        EXPECT_EQ(game.settings.speed, c.speed);
    }
}

}  // namespace
