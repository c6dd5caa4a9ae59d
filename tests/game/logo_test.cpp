// The logo screen on the recording kit: the fade in, the hold, the fade out,
// the hand-over to the title, and the ways a missing picture ends the run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;
using Strings = std::vector<std::string>;

const char* const LogoFile = R"(.\GDF\AL.gd)";

Sprite& Logo() { return game.frontSprites[0]; }

class LogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
    }

    // Started as WinMain starts it, so that frames can be run one by one.
    static void StartLikeWinMain() {
        ChangeWindowMode(WindowedMode);
        InitSystem();
        ApplyDefaults();
        SetDrawTarget(DrawTargetBack);
        testkit::ClearCalls();
    }

    static int RunWinMain() { return WinMain(nullptr, nullptr, nullptr, 0); }

    static std::string LogoDraw(int handle) {
        return "DrawPartGraph(204,207,0,0,232,66," + std::to_string(handle) + ",1,0)";
    }

    testkit::AssetFolder folder;
};

TEST_F(LogoTest, FadesInHoldsASecondFadesOutAndHandsOverInThirtyThreeFrames) {
    StartLikeWinMain();
    // The logo's fade after each frame: in by 15 to exactly 1, held, out by 20
    // until above 255, then 0.
    const int fades[] = {256, 241, 226, 211, 196, 181, 166, 151, 136, 121, 106, 91, 76, 61, 46, 31, 16,
                         1,   1,   21,  41,  61,  81,  101, 121, 141, 161, 181, 201, 221, 241, 0,  0};
    const int steps[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                         2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 0};
    constexpr int FrameCount = 33;
    static_assert(sizeof fades / sizeof *fades == FrameCount && sizeof steps / sizeof *steps == FrameCount);

    int handle = 0;
    for (int frame = 0; frame < FrameCount; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        RunFrame();
        if (frame == 0) handle = testkit::LastGraphLoadedFrom(LogoFile);
        EXPECT_EQ(Logo().fade, fades[frame]);
        EXPECT_EQ(game.step, steps[frame]);
        EXPECT_EQ(game.screen, frame < FrameCount - 1 ? ScreenLogo : ScreenTitle);
        // The last frame draws the title instead.
        if (frame == FrameCount - 1) break;
        Strings drawn;
        const int fade = fades[frame];
        if (fade == 1) drawn = {LogoDraw(handle)};
        if (fade >= 2) drawn = {"SetDrawBlend(1," + std::to_string(255 - fade) + ")", LogoDraw(handle),
                                "SetDrawBlend(0,0)"};
        EXPECT_EQ(Texts(testkit::DrawingInFrame(frame)), drawn);
        EXPECT_EQ(testkit::CountCalls("WaitMilliseconds"), frame >= 18 ? 1 : 0);
    }
    ASSERT_GT(handle, 0);

    const Strings loads = Texts(testkit::CallsNamed("LoadGraphFile"));
    ASSERT_EQ(loads.size(), 7u);  // the logo, then the title's six
    EXPECT_EQ(loads.front(), R"(LoadGraphFile(".\GDF\AL.gd"))");
    ASSERT_EQ(Texts(testkit::CallsNamed("WaitMilliseconds")), Strings{"WaitMilliseconds(1000)"});
    EXPECT_EQ(testkit::CallsNamed("WaitMilliseconds").front().frame, 18);
    EXPECT_EQ(testkit::WaitedMilliseconds(), 1000);
    // The title scene deleted the logo, whose record draws nothing there.
    EXPECT_FALSE(testkit::IsGraphLive(handle));
    ASSERT_FALSE(testkit::DrawingInFrame(FrameCount - 1).empty());
    EXPECT_EQ(Texts(testkit::DrawingInFrame(FrameCount - 1)).front(),
              "DrawPartGraph(0,0,0,0,640,480," +
                  std::to_string(testkit::LastGraphLoadedFrom(R"(.\GDF\A-01.gd)")) + ",0,0)");
    for (const testkit::KitCall& call : testkit::DrawingInFrame(FrameCount - 1)) {
        if (call.name == "DrawPartGraph") {
            EXPECT_NE(call.ints[6], handle);
        }
    }
    EXPECT_EQ(game.quitRequested, 0);
}

// The fade-in ends only on exactly 1, the fade-out only above 255.
TEST_F(LogoTest, FadesEndOnlyAtTheirExactBounds) {
    const struct {
        int step, fade;
        int fadeAfter, stepAfter;
    } cases[] = {
        {1, 16, 1, 2}, {1, 17, 2, 1}, {1, 14, -1, 1},
        {3, 235, 255, 3}, {3, 236, 0, 4}, {3, 241, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " fade " + std::to_string(c.fade));
        game.step = c.step;
        Logo().fade = c.fade;
        UpdateLogo();
        EXPECT_EQ(Logo().fade, c.fadeAfter);
        EXPECT_EQ(game.step, c.stepAfter);
    }
}

// The title's first update runs in the frame after the hand-over; a button
// held from the logo into the title acts on neither.
TEST_F(LogoTest, AButtonHeldThroughTheLogoDoesNothingOnTheTitle) {
    testkit::InputState held;
    held.buttons = MouseButtonLeft;
    held.x = 100;  // over the title's play item
    held.y = 345;
    testkit::InputState released = held;
    released.buttons = 0;
    testkit::InputState escape;
    escape.escape = true;
    testkit::SetInputScript(testkit::InputTimeline({{2, held}, {40, released}, {42, escape}}));

    EXPECT_EQ(RunWinMain(), 0);

    EXPECT_EQ(testkit::PresentCount(), 42);
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(game.frontSprites[3].fade, 1);  // lit, but never clicked
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
    EXPECT_EQ(testkit::CountCalls("DeleteAllGraphHandles"), 1);
}

TEST_F(LogoTest, AMissingLogoEndsTheRunAfterOneBlackFrame) {
    ASSERT_TRUE(testkit::RemoveFile(LogoFile));

    EXPECT_EQ(RunWinMain(), 0);

    EXPECT_EQ(testkit::PresentCount(), 1);
    EXPECT_TRUE(testkit::DrawingInFrame(0).empty());
    EXPECT_TRUE(testkit::SystemEnded());
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(game.step, 0);
    EXPECT_EQ(Logo().picture, -1);
    EXPECT_EQ(Logo().fade, 0);
    EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), 1);
}

// A title picture that fails in the hand-over: the title still takes the
// screen, its frame is drawn, and the run ends before another.
TEST_F(LogoTest, ATitlePictureFailingInTheHandOverEndsTheRunAfterThatFrame) {
    ASSERT_TRUE(testkit::RemoveFile(R"(.\GDF\A-09.gd)"));

    EXPECT_EQ(RunWinMain(), 0);

    EXPECT_EQ(testkit::PresentCount(), 33);
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(game.backdrop.shown, 1);
    const int strip = testkit::LastGraphLoadedFrom(R"(.\GDF\A-02.gd)");
    ASSERT_GT(strip, 0);
    for (int item = 1; item <= 6; ++item) EXPECT_EQ(game.frontSprites[item].picture, strip);
    EXPECT_EQ(game.frontSprites[12].picture, testkit::LastGraphLoadedFrom(R"(.\GDF\A-01B.gd)"));
    EXPECT_EQ(game.frontSprites[13].picture, testkit::LastGraphLoadedFrom(R"(.\GDF\A-08.gd)"));
    EXPECT_EQ(game.frontSprites[14].picture, -1);
    const Sprite untouched = {};
    EXPECT_EQ(std::memcmp(&game.frontSprites[15], &untouched, sizeof(Sprite)), 0);
    EXPECT_EQ(testkit::LastGraphLoadedFrom(R"(.\GDF\A-99.gd)"), -1);
    EXPECT_FALSE(testkit::DrawingInFrame(32).empty());
}

}  // namespace
