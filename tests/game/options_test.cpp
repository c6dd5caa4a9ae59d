// The options screen on the recording kit: layout from the settings, the
// preview animation, the three controls, the window switch and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;

// Front records of the options screen.
constexpr int Selector = 0;
// These record numbers also index ControlPaths, so both must keep the same order. In a drawn frame
// the backdrop comes first, which puts record n at position n + 1.
constexpr int Preview = 1;
constexpr int Switch = 2;
constexpr int WindowButton = 3;

const char* const BackdropPath = R"(.\GDF\A-04.gd)";
const char* const ControlPaths[] = {R"(.\GDF\O-01.gd)", R"(.\GDF\O-02.gd)", R"(.\GDF\O-03.gd)",
                                    R"(.\GDF\O-04.gd)"};

// Points well inside each control, and one on no control (the preview).
struct Point {
    int x, y;
};
constexpr Point OnSelector = {342, 94};
constexpr Point OnSwitch = {365, 280};
constexpr Point OnWindowButton = {406, 332};
constexpr Point OnPreview = {380, 180};

// Tests drive the screen in two ways: through whole frames (Frame and Click), which bring input
// and drawing, or through UpdateOptions alone (Updates), when the exact number of animation
// updates matters. Expected drawing is built as call text and compared with what the kit recorded.
class OptionsTest : public ::testing::Test {
protected:
    // FailedPictureEndsTheLayoutThere also calls this by hand to start each pass afresh. The
    // expectations count from the defaults it leaves: speed 2 with frame delay 3, optionSwitch 1
    // and windowed 1.
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
        // Started as WinMain starts the game: in a window, drawing to the back buffer.
        ChangeWindowMode(WindowedMode);
        InitSystem();
        ApplyDefaults();
        SetDrawTarget(DrawTargetBack);
        // The setup itself changes the window mode, so its calls are dropped last. Otherwise a
        // test that counts ChangeWindowMode calls would not start from zero.
        testkit::ClearCalls();
    }

    // As the title's options item enters the screen (its effect is the title's).
    void OpenOptions() {
        // The scene is laid out from game.settings, so a test that wants another starting speed
        // must set it before this call.
        LoadScene(SceneOptions);
        game.screen = ScreenOptions;
    }

    // Returns a reference into the live records, so a test can move or overwrite a control as well
    // as read it.
    static Sprite& Control(int record) { return game.frontSprites[record]; }

    // The input must be in place before RunFrame, which polls the mouse during the frame. The
    // default position 0, 0 lies on no control.
    static void Frame(int buttons, Point at = {0, 0}) {
        testkit::SetInput({buttons, at.x, at.y, false, false});
        RunFrame();
    }

    // A press seen in one frame and released in the next.
    static void Click(Point at) {
        // The release frame is what makes the next Click a new press, since a held button acts
        // once. A click therefore costs two frames, and two preview updates.
        Frame(MouseButtonLeft, at);
        Frame(0, at);
    }

    // Runs no frame, so neither input nor drawing takes part and the preview advances by exactly
    // this many updates.
    static void Updates(int count) {
        for (int i = 0; i < count; ++i) UpdateOptions();
    }

    // The kit calls of a frame that are not drawing.
    static std::vector<std::string> NonDrawingCalls(int frame) {
        std::vector<std::string> texts;
        for (const testkit::KitCall& call : testkit::CallsInFrame(frame)) {
            const bool drawing = call.name == "DrawPartGraph" || call.name == "SetDrawBlend" ||
                                 call.name == "DrawStretchedGraph" || call.name == "DrawRotatedGraph";
            if (!drawing) texts.push_back(call.Text());
        }
        return texts;
    }

    // The handle is looked up from the latest load of the path, so after a reload the expected
    // text follows the new handle and a draw with a stale one does not match. For the selector at
    // speed 2 this gives "DrawPartGraph(330,82,75,0,25,25,<handle>,1,0)".
    static std::string DrawCall(Point at, int srcX, int srcY, int width, int height, const char* path,
                                int transparent) {
        return "DrawPartGraph(" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
               std::to_string(srcX) + "," + std::to_string(srcY) + "," + std::to_string(width) + "," +
               std::to_string(height) + "," + std::to_string(testkit::LastGraphLoadedFrom(path)) + "," +
               std::to_string(transparent) + ",0)";
    }

    // The whole drawing of one options frame with the given control frames.
    static std::vector<std::string> OptionsDrawing(int selectorSrcX, int previewSrcY, int switchSrcY,
                                                   int windowSrcY) {
        // The order is part of the check. The selector's frames lie side by side, 25 wide, with
        // the slowest first: srcX is (5 - speed) * 25, so speed 5 gives 0 and speed 1 gives 100.
        // The preview's frames are stacked 120 apart. The switch and the window button use row 0
        // for a setting of 0 and row 25 for 1.
        return {
            DrawCall({0, 0}, 0, 0, 640, 480, BackdropPath, 0),
            DrawCall({330, 82}, selectorSrcX, 0, 25, 25, ControlPaths[Selector], 1),
            DrawCall({300, 120}, 0, previewSrcY, 160, 120, ControlPaths[Preview], 1),
            DrawCall({330, 268}, 0, switchSrcY, 70, 25, ControlPaths[Switch], 1),
            DrawCall({330, 320}, 0, windowSrcY, 153, 25, ControlPaths[WindowButton], 1),
        };
    }

    // What the last frame really drew: records an earlier scene left behind
    // hold deleted handles, which the kit rejects, and the blend calls around
    // them draw nothing.
    static std::vector<std::string> LastFrameDrawing() {
        std::vector<std::string> texts;
        // Frames are numbered from zero, so the last one presented is PresentCount() - 1.
        for (const testkit::KitCall& call : testkit::DrawingInFrame(testkit::PresentCount() - 1))
            if (call.result == 0 && call.name != "SetDrawBlend") texts.push_back(call.Text());
        return texts;
    }

    // As a member it exists before SetUp runs and lasts until the test ends, so the relative
    // picture and sound paths find their files throughout.
    testkit::AssetFolder folder;
};

TEST_F(OptionsTest, FirstVisitShowsTheDefaults) {
    OpenOptions();
    EXPECT_EQ(Texts(testkit::CallsNamed("LoadGraphFile")),
              (std::vector<std::string>{R"(LoadGraphFile(".\GDF\A-04.gd"))", R"(LoadGraphFile(".\GDF\O-01.gd"))",
                                        R"(LoadGraphFile(".\GDF\O-02.gd"))", R"(LoadGraphFile(".\GDF\O-03.gd"))",
                                        R"(LoadGraphFile(".\GDF\O-04.gd"))"}));
    // The backdrop and the four controls are the only live pictures.
    EXPECT_EQ(testkit::LiveGraphCount(), 5);

    Frame(0);
    // Speed 2 selects the selector frame at (5 - 2) * 25 = 75. The preview is still on its first
    // frame, because one update does not exceed the delay of 3.
    EXPECT_EQ(LastFrameDrawing(), OptionsDrawing(75, 0, 25, 25));
    EXPECT_EQ(game.step, 0);
    EXPECT_EQ(game.quitRequested, 0);
}

TEST_F(OptionsTest, PreviewShowsEachFrameForFrameDelayPlusOneUpdates) {
    OpenOptions();
    // The first update is the one in the frame of the load itself.
    std::vector<int> frames;
    // 44 updates cover a whole loop of 40 and the first step of the next one.
    for (int update = 1; update <= 44; ++update) {
        UpdateOptions();
        frames.push_back(Control(Preview).srcY);
    }
    std::vector<int> expected;
    // With a delay of 3 the picture changes at every fourth update: update 3 gives 0, update 4
    // gives 120, update 39 gives 1080 and update 40 is back at 0.
    for (int update = 1; update <= 44; ++update) expected.push_back(update / 4 % 10 * 120);
    EXPECT_EQ(frames, expected);
    // The tenth frame holds for four updates, then the loop starts over.
    EXPECT_EQ(std::vector<int>(frames.begin() + 35, frames.begin() + 40), (std::vector<int>{1080, 1080, 1080, 1080, 0}));
}

TEST_F(OptionsTest, PreviewLoopLengthFollowsTheSpeed) {
    const struct {
        // A loop is ten frames of frameDelay + 1 updates. The delays for speeds 1 to 5 are 1, 3,
        // 6, 9 and 12, so speed 3 needs 10 * 7 = 70 updates.
        int speed;
        int updatesPerLoop;
    } cases[] = {{1, 20}, {2, 40}, {3, 70}, {4, 100}, {5, 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        game.settings.speed = c.speed;
        // The preview runs on frameDelay, not on speed. Without this call it would keep the delay
        // of the case before.
        ApplySpeed();
        // Opening the screen again also restarts the preview and its counter, so no case inherits
        // the position where the last one stopped.
        OpenOptions();
        // One update short of the loop must still show the tenth frame, and the next must wrap.
        // Checking both sides pins the length exactly.
        Updates(c.updatesPerLoop - 1);
        EXPECT_EQ(Control(Preview).srcY, 1080);
        UpdateOptions();
        EXPECT_EQ(Control(Preview).srcY, 0);
    }
}

TEST_F(OptionsTest, SelectorStepsFasterAndWrapsToTheSlowest) {
    OpenOptions();
    Frame(0);
    std::vector<int> speeds, delays, frames;
    // Five clicks go once round the speeds from the default 2: down to 1, over to 5, then back to
    // 2. Each step down shortens the delay and moves the picture 25 to the right, except at the
    // wrap.
    for (int click = 0; click < 5; ++click) {
        Click(OnSelector);
        speeds.push_back(game.settings.speed);
        delays.push_back(game.settings.frameDelay);
        frames.push_back(Control(Selector).srcX);
    }
    EXPECT_EQ(speeds, (std::vector<int>{1, 5, 4, 3, 2}));
    EXPECT_EQ(delays, (std::vector<int>{1, 12, 9, 6, 3}));
    EXPECT_EQ(frames, (std::vector<int>{100, 0, 25, 50, 75}));
    EXPECT_EQ(Texts(testkit::CallsNamed("PlaySoundFromFile")),
              std::vector<std::string>(5, R"(PlaySoundFromFile(".\SE\01.wav",1))"));
    EXPECT_EQ(testkit::FileSound(), R"(.\SE\01.wav)");
    // Nothing else changed.
    EXPECT_EQ(game.settings.optionSwitch, 1);
    EXPECT_EQ(game.settings.windowed, 1);
    EXPECT_EQ(testkit::CountCalls("ChangeWindowMode"), 0);
}

TEST_F(OptionsTest, SelectorClickIsDrawnInItsOwnFrame) {
    OpenOptions();
    // The press is handled before the drawing of the same frame, so the picture for speed 1 must
    // show without a second frame.
    Frame(MouseButtonLeft, OnSelector);
    EXPECT_EQ(LastFrameDrawing(), OptionsDrawing(100, 0, 25, 25));
}

TEST_F(OptionsTest, LoweredDelayBelowTheCounterMovesThePreviewAtOnce) {
    game.settings.speed = 5;
    ApplySpeed();
    OpenOptions();
    // At speed 5 the delay is 12, so eleven updates raise the counter to 11 without a step. The
    // assertions below confirm this start, on which the rest of the test depends.
    for (int frame = 0; frame < 11; ++frame) Frame(0);
    ASSERT_EQ(game.frameCounter, 11);
    ASSERT_EQ(Control(Preview).srcY, 0);

    // The click lowers the delay to 9 before the update of the same frame. That update raises the
    // counter to 12, which now exceeds the delay, so the preview steps and the counter restarts.
    // With the old delay of 12 it would have waited one more frame.
    Frame(MouseButtonLeft, OnSelector);
    EXPECT_EQ(game.settings.frameDelay, 9);
    EXPECT_EQ(Control(Preview).srcY, 120);
    EXPECT_EQ(game.frameCounter, 0);
}

TEST_F(OptionsTest, OnlyPointsStrictlyInsideAControlHit) {
    enum Hit { None, SpeedHit, SwitchHit, WindowHit };
    const struct {
        Point at;
        Hit hit;
    } cases[] = {
        // Selector 330, 82, 25 x 25.
        {{330, 94}, None}, {{355, 94}, None}, {{342, 82}, None}, {{342, 107}, None},
        {{331, 83}, SpeedHit}, {{354, 106}, SpeedHit},
        // Switch 330, 268, 70 x 25.
        {{330, 280}, None}, {{400, 280}, None}, {{365, 268}, None}, {{365, 293}, None},
        {{331, 269}, SwitchHit}, {{399, 292}, SwitchHit},
        // Window-mode button 330, 320, 153 x 25.
        {{330, 332}, None}, {{483, 332}, None}, {{406, 320}, None}, {{406, 345}, None},
        {{331, 321}, WindowHit}, {{482, 344}, WindowHit},
        // The preview is no control.
        {OnPreview, None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("click at " + std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        // Undoes the setting that the case before changed. It has to come before the screen opens,
        // since the layout is taken from the settings.
        ApplyDefaults();
        OpenOptions();
        Frame(0);
        testkit::ClearCalls();
        Click(c.at);
        EXPECT_EQ(game.settings.speed, c.hit == SpeedHit ? 1 : 2);
        EXPECT_EQ(game.settings.optionSwitch, c.hit == SwitchHit ? 0 : 1);
        EXPECT_EQ(game.settings.windowed, c.hit == WindowHit ? 0 : 1);
        // The window button is silent: a hit on it shows as a mode change and not as a sound.
        EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), c.hit == SpeedHit || c.hit == SwitchHit ? 1 : 0);
        EXPECT_EQ(testkit::CountCalls("ChangeWindowMode"), c.hit == WindowHit ? 1 : 0);
    }
}

TEST_F(OptionsTest, AHitDoesNotEndTheClick) {
    // Stacked on the selector, all three controls act, in their order.
    OpenOptions();
    // The controls are moved after the scene has loaded, because loading would write their normal
    // places again. They keep their own sizes, so the point 342, 94 lies inside all three.
    for (int record : {Switch, WindowButton}) {
        Control(record).x = Control(Selector).x;
        Control(record).y = Control(Selector).y;
    }
    // One press is enough, as no release or second click follows. The window switch acts last,
    // after both sounds.
    Frame(MouseButtonLeft, OnSelector);
    std::vector<std::string> acts;
    for (const testkit::KitCall& call : testkit::Calls()) {
        if (call.name == "PlaySoundFromFile" || call.name == "ChangeWindowMode") acts.push_back(call.Text());
    }
    EXPECT_EQ(acts, (std::vector<std::string>{R"(PlaySoundFromFile(".\SE\01.wav",1))",
                                              R"(PlaySoundFromFile(".\SE\01.wav",1))", "ChangeWindowMode(0)"}));
    EXPECT_EQ(game.settings.speed, 1);
    EXPECT_EQ(game.settings.optionSwitch, 0);
    EXPECT_EQ(game.settings.windowed, 0);
}

TEST_F(OptionsTest, HeldButtonStepsTheSpeedOnce) {
    OpenOptions();
    // The speed goes from 2 to 1 on the first frame, and the four further frames with the button
    // down add nothing.
    for (int frame = 0; frame < 5; ++frame) Frame(MouseButtonLeft, OnSelector);
    EXPECT_EQ(game.settings.speed, 1);
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 1);

    // Only after a frame with the button up does a press count again. It then takes the speed from
    // 1 round to 5.
    Frame(0, OnSelector);
    Frame(MouseButtonLeft, OnSelector);
    EXPECT_EQ(game.settings.speed, 5);
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 2);
}

TEST_F(OptionsTest, SwitchTogglesOnlyItsOwnFrame) {
    OpenOptions();
    Frame(0);
    const std::vector<std::string> before = LastFrameDrawing();

    Frame(MouseButtonLeft, OnSwitch);
    EXPECT_EQ(game.settings.optionSwitch, 0);
    std::vector<std::string> expected = before;
    // Everything but this one entry must stay equal. The preview cannot disturb the comparison,
    // since two updates are too few to move it with a delay of 3.
    expected[1 + Switch] = DrawCall({330, 268}, 0, 0, 70, 25, ControlPaths[Switch], 1);
    EXPECT_EQ(LastFrameDrawing(), expected);
    EXPECT_EQ(game.settings.speed, 2);
    EXPECT_EQ(game.settings.frameDelay, 3);
    EXPECT_EQ(game.settings.windowed, 1);

    Frame(0);
    Frame(MouseButtonLeft, OnSwitch);
    EXPECT_EQ(game.settings.optionSwitch, 1);
    EXPECT_EQ(Control(Switch).srcY, 25);
    EXPECT_EQ(Texts(testkit::CallsNamed("PlaySoundFromFile")),
              std::vector<std::string>(2, R"(PlaySoundFromFile(".\SE\01.wav",1))"));
}

TEST_F(OptionsTest, FullScreenAndBackReloadTheScene) {
    // The selector and the switch moved first, to see them kept.
    OpenOptions();
    Click(OnSelector);
    Click(OnSwitch);
    // The preview has to be away from its first frame, or the restart by the reload could not be
    // seen. At speed 1 it steps every second update, so these ten frames in all bring it to 5 *
    // 120 = 600.
    for (int frame = 0; frame < 6; ++frame) Frame(0);
    ASSERT_NE(Control(Preview).srcY, 0);
    testkit::ClearCalls();

    // The calls of a scene load. It deletes the pictures itself, so a frame that changes the mode
    // deletes them twice: before the change and again here.
    const std::vector<std::string> reload = {
        R"(StopSoundHandle(0))",
        R"(DeleteAllGraphHandles(0))",
        R"(LoadGraphFile(".\GDF\A-04.gd"))",
        R"(LoadGraphFile(".\GDF\O-01.gd"))",
        R"(LoadGraphFile(".\GDF\O-02.gd"))",
        R"(LoadGraphFile(".\GDF\O-03.gd"))",
        R"(LoadGraphFile(".\GDF\O-04.gd"))",
    };
    // Puts the mode change between the mouse polling and the reload, the place where the click
    // handler runs, and closes with the one present of the frame.
    auto frameCalls = [&](std::vector<std::string> modeChange) {
        std::vector<std::string> calls = {"ClearDrawTarget()", "GetMouseButtons()", "GetMousePosition()"};
        calls.insert(calls.end(), modeChange.begin(), modeChange.end());
        calls.insert(calls.end(), reload.begin(), reload.end());
        calls.push_back("PresentScreen()");
        return calls;
    };

    Frame(MouseButtonLeft, OnWindowButton);
    // The pictures go before the mode changes and the draw target is set again after it. The way
    // into full screen also turns the cursor on, while the way back makes no cursor call.
    EXPECT_EQ(NonDrawingCalls(testkit::PresentCount() - 1),
              frameCalls({"DeleteAllGraphHandles(0)", "ChangeWindowMode(0)", "SetDrawTarget(-2)",
                          "SetCursorVisible(1)"}));
    EXPECT_EQ(LastFrameDrawing(), OptionsDrawing(100, 0, 0, 0));
    EXPECT_EQ(game.settings.windowed, 0);
    EXPECT_EQ(game.screen, ScreenOptions);
    EXPECT_EQ(testkit::WindowMode(), FullScreenMode);
    EXPECT_EQ(testkit::DrawTarget(), DrawTargetBack);
    EXPECT_TRUE(testkit::CursorVisible());
    EXPECT_EQ(testkit::LiveGraphCount(), 5);

    for (int frame = 0; frame < 6; ++frame) Frame(0);
    ASSERT_NE(Control(Preview).srcY, 0);

    Frame(MouseButtonLeft, OnWindowButton);
    EXPECT_EQ(NonDrawingCalls(testkit::PresentCount() - 1),
              frameCalls({"DeleteAllGraphHandles(0)", "ChangeWindowMode(1)", "SetDrawTarget(-2)"}));
    EXPECT_EQ(LastFrameDrawing(), OptionsDrawing(100, 0, 0, 25));
    // The reload sets the counter to zero and the update later in the same frame makes it 1.
    EXPECT_EQ(game.frameCounter, 1);
    EXPECT_EQ(game.settings.windowed, 1);
    EXPECT_EQ(testkit::WindowMode(), WindowedMode);
    EXPECT_EQ(testkit::DrawTarget(), DrawTargetBack);
    EXPECT_TRUE(testkit::CursorVisible());
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
}

TEST_F(OptionsTest, SettingsHoldAfterTheTitleAndBack) {
    OpenOptions();
    for (int click = 0; click < 3; ++click) Click(OnSelector);
    Click(OnSwitch);
    Click(OnWindowButton);
    // Taken after the window click, because its reload replaced the earlier handles. This is the
    // handle that leaving the screen must free.
    const int selectorPicture = Control(Selector).picture;
    testkit::ClearCalls();

    // Anywhere, even over a control: back to the title, silently.
    Frame(MouseButtonRight, OnSelector);
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(testkit::CountCalls("DeleteAllGraphHandles"), 1);
    EXPECT_FALSE(testkit::IsGraphLive(selectorPicture));
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
    EXPECT_EQ(game.settings.speed, 4);
    // Lets the right button go while the title is on show, before the options screen is entered
    // again.
    Frame(0);

    OpenOptions();
    Frame(0);
    // Three clicks took the speed from 2 over 1 and 5 to 4, so the selector shows (5 - 4) * 25 =
    // 25.
    EXPECT_EQ(LastFrameDrawing(), OptionsDrawing(25, 0, 0, 0));
    EXPECT_EQ(game.settings.speed, 4);
    EXPECT_EQ(game.settings.frameDelay, 9);
    EXPECT_EQ(game.settings.optionSwitch, 0);
    EXPECT_EQ(game.settings.windowed, 0);
}

TEST_F(OptionsTest, FailedPictureEndsTheLayoutThere) {
    for (int failing = -1; failing < 4; ++failing) {  // -1 is the backdrop
        const std::string missing = failing < 0 ? BackdropPath : ControlPaths[failing];
        SCOPED_TRACE(missing);
        SetUp();
        // Puts back the file that the pass before removed, so exactly one picture is missing each
        // time.
        testkit::WriteGameAssets();
        ASSERT_TRUE(testkit::RemoveFile(missing));
        // What an earlier scene left in the records.
        const Sprite earlier = {42, 7, 8, 9, 10, 5, 0, 0, 11, 12, 0};
        for (int record = Selector; record <= WindowButton; ++record) Control(record) = earlier;

        // A missing control picture adds no LoadGraphFile call, but a missing backdrop still
        // counts as one. With failing = 2 the count is 3: the backdrop and records 0 and 1.
        OpenOptions();
        EXPECT_EQ(game.quitRequested, 1);
        EXPECT_EQ(game.backdrop.picture, failing < 0 ? -1 : testkit::LastGraphLoadedFrom(BackdropPath));
        EXPECT_EQ(game.backdrop.shown, failing < 0 ? 0 : 1);
        for (int record = Selector; record <= WindowButton; ++record) {
            SCOPED_TRACE("record " + std::to_string(record));
            const Sprite& sprite = Control(record);
            if (record < failing) {
                EXPECT_EQ(sprite.picture, testkit::LastGraphLoadedFrom(ControlPaths[record]));
                EXPECT_EQ(sprite.fade, 1);
                EXPECT_NE(sprite.x, 0);
            } else {
                // The failed record gets the handle -1 and the later ones keep their old handle.
                // Positions and source offsets are zero in all of them, so these are cleared
                // before the loads, while size and fade are written after a successful one.
                EXPECT_EQ(sprite.picture, record == failing ? -1 : earlier.picture);
                EXPECT_EQ(sprite.fade, earlier.fade);
                EXPECT_EQ(sprite.width, earlier.width);
                EXPECT_EQ(sprite.height, earlier.height);
                EXPECT_EQ(sprite.x, 0);
                EXPECT_EQ(sprite.srcX, 0);
                EXPECT_EQ(sprite.srcY, 0);
            }
        }
        if (failing > Selector) {
            // The selector's frame is already chosen from the speed when a later control fails.
            EXPECT_EQ(Control(Selector).srcX, 75);
        }
        // Nothing after the failed picture was even tried.
        EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), failing < 0 ? 1 : failing + 1);
    }
}

}  // namespace
