// The play turn's step machine: the opening, the message script moved on by
// clicks, the frame work of every step, and the fade-out back to the title.
// The picking, choice, reaction and result steps are stood in for here by
// setting the step they would leave the script in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play.h"
#include "recording_kit.h"

namespace {

class PlayTurnTest : public ::testing::Test {
protected:
    void SetUp() override { StartTurn(2); }

    // What the title's third menu item does, at the given speed.
    static void StartTurn(int speed) {
        ResetGameState();
        testkit::ResetKit();
        ApplyDefaults();
        game.settings.speed = speed;
        ApplySpeed();
        game.screen = ScreenPlay;
        LoadScene(ScenePlay);
        ASSERT_EQ(game.quitRequested, 0);
    }

    static void Frame(int buttons = 0) {
        testkit::SetButtons(buttons);
        RunFrame();
    }

    // A press, in a frame after one with the buttons up.
    static void Click() {
        Frame();
        Frame(MouseButtonLeft);
    }

    // Cover fade-in, start pause, banner rise, and the frame that shows line 0.
    static void PlayOpening() {
        for (int frame = 0; frame < 155; ++frame) Frame();
    }

    static std::vector<std::string> TextsNamed(const std::vector<testkit::KitCall>& calls,
                                               const std::vector<std::string>& names) {
        std::vector<std::string> texts;
        for (const testkit::KitCall& call : calls) {
            if (std::find(names.begin(), names.end(), call.name) != names.end()) texts.push_back(call.Text());
        }
        return texts;
    }

    testkit::AssetFolder folder;
};

TEST_F(PlayTurnTest, OpeningTakes127FramesThePauseAnd26FramesAtAnySpeed) {
    for (int speed : {1, 2, 5}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        StartTurn(speed);
        const int music = game.musicHandle;
        const Sprite& cover = FrontSprite(coverSprite);
        const Sprite& startBanner = FrontSprite(banner);
        const Sprite& text = FrontSprite(messageText);

        // The music starts in the first frame, under a nearly opaque cover.
        Frame();
        EXPECT_EQ(testkit::Texts(testkit::CallsNamed("PlaySoundHandle")),
                  (std::vector<std::string>{"PlaySoundHandle(" + std::to_string(music) + ",2,1)"}));
        EXPECT_EQ(testkit::CallsNamed("PlaySoundHandle")[0].frame, 0);
        EXPECT_TRUE(testkit::IsSoundLooping(music));
        EXPECT_EQ(cover.fade, 3);

        for (int frame = 1; frame < 126; ++frame) Frame();
        EXPECT_EQ(game.step, StepCoverFadeIn);
        EXPECT_EQ(cover.fade, 253);
        Frame();  // the 127th
        EXPECT_EQ(game.step, StepStartPause);
        EXPECT_EQ(cover.fade, 0);
        EXPECT_EQ(startBanner.fade, 1);
        EXPECT_EQ(testkit::WaitedMilliseconds(), 0);

        Frame();
        EXPECT_EQ(testkit::Texts(testkit::CallsNamed("WaitMilliseconds")),
                  (std::vector<std::string>{"WaitMilliseconds(1200)"}));
        EXPECT_EQ(testkit::CallsNamed("WaitMilliseconds")[0].frame, 127);
        EXPECT_EQ(game.step, StepBannerRise);

        for (int frame = 0; frame < 26; ++frame) Frame();
        EXPECT_EQ(startBanner.y, -38);
        EXPECT_EQ(startBanner.fade, 261);
        EXPECT_EQ(text.fade, 0);
        EXPECT_EQ(game.waitingForClick, 0);
        EXPECT_EQ(FrontSprite(progressMarker).fade, 0);

        Frame();  // the 155th: line 0, alone in the middle of the window
        EXPECT_EQ(testkit::PresentCount(), 155);
        EXPECT_EQ(text.fade, 1);
        EXPECT_EQ(text.srcY, 0);
        EXPECT_EQ(text.y, 430);
        EXPECT_EQ(text.height, 20);
        EXPECT_EQ(FrontSprite(messageWindow).fade, 50);
        EXPECT_EQ(startBanner.fade, 0);
        EXPECT_EQ(game.waitingForClick, 1);
        const std::vector<std::string> drawn = testkit::Texts(testkit::DrawingInFrame(154));
        const std::string lineZero = "DrawPartGraph(100,430,0,0,440,20," + std::to_string(text.picture) + ",1,0)";
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), lineZero), drawn.end());

        // Step 2 waits in place, the banner gone for good and the marker kept
        // invisible until the click.
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            EXPECT_EQ(game.step, StepBannerRise);
            EXPECT_EQ(FrontSprite(progressMarker).fade, 255);
            EXPECT_EQ(startBanner.fade, 0);
            EXPECT_EQ(startBanner.y, -38);
        }
        EXPECT_EQ(testkit::CountCalls("PlaySoundHandle"), 1);
    }
}

TEST_F(PlayTurnTest, ClicksCountOnlyOnceLineZeroShowsAndOnePressMovesOneBlock) {
    const Sprite& text = FrontSprite(messageText);
    // Pressing every other frame through the opening changes nothing.
    for (int frame = 0; frame < 154; ++frame) Frame(frame % 2 == 0 ? MouseButtonLeft : 0);
    EXPECT_EQ(game.step, StepBannerRise);
    EXPECT_EQ(game.waitingForClick, 0);
    EXPECT_EQ(text.fade, 0);
    ASSERT_EQ(testkit::CallsNamed("WaitMilliseconds").size(), 1u);
    EXPECT_EQ(testkit::CallsNamed("WaitMilliseconds")[0].frame, 127);
    Frame(MouseButtonLeft);  // seen before the update that shows line 0
    EXPECT_EQ(game.step, StepBannerRise);
    EXPECT_EQ(game.waitingForClick, 1);

    // The first click that counts shows line 1 in its own frame, anywhere on the screen.
    testkit::SetCursor(5, 5);
    Click();
    EXPECT_EQ(game.step, 4);
    EXPECT_EQ(game.waitingForClick, 1);
    EXPECT_EQ(text.srcY, 20);
    EXPECT_EQ(text.y, 420);

    // The right button does nothing.
    Frame();
    Frame(MouseButtonRight);
    EXPECT_EQ(game.step, 4);
    EXPECT_EQ(game.waitingForClick, 1);

    // A held press moves one block; the next one needs a new press.
    Frame();
    for (int frame = 0; frame < 10; ++frame) Frame(MouseButtonLeft);
    EXPECT_EQ(game.step, 6);
    EXPECT_EQ(text.srcY, 40);
    Click();
    EXPECT_EQ(game.step, 8);
    EXPECT_EQ(text.srcY, 60);
    EXPECT_EQ(text.height, 40);
}

TEST_F(PlayTurnTest, MarkerPulseReachesItsLowestValueAtEachSpeed) {
    struct Case {
        int speed;
        int lowest;
        int cycle;  // frames from one 255 to the next
    };
    const Case cases[] = {{1, 3, 43}, {2, 5, 51}, {3, 3, 64}, {4, 3, 85}, {5, 1, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        StartTurn(c.speed);
        game.step = 4;  // waiting: only the frame work runs
        Sprite& marker = FrontSprite(progressMarker);
        marker.fade = 255;
        int lowest = 255;
        std::vector<int> restarts;
        for (int frame = 1; frame <= 2 * c.cycle; ++frame) {
            Frame();
            ASSERT_GE(marker.fade, 1);
            lowest = std::min(lowest, marker.fade);
            if (marker.fade == 255) restarts.push_back(frame);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(restarts, (std::vector<int>{c.cycle, 2 * c.cycle}));
    }
}

TEST_F(PlayTurnTest, FrameWorkRunsInEveryStepEvenOutsideTheTurn) {
    Sprite& marker = FrontSprite(progressMarker);
    Sprite& icon = FrontSprite(clickIcon);
    for (int step : {53, 60, -1}) {
        SCOPED_TRACE(step);
        game.step = step;
        marker.fade = 255;
        icon.fade = 1;
        Frame(MouseButtonLeft);
        Frame();
        EXPECT_EQ(game.step, step);
        EXPECT_EQ(marker.fade, 245);
        EXPECT_EQ(icon.fade, 21);
    }

    // The icon's blink: 1, 11, ..., 251 and back to 1 in 26 frames.
    game.step = 4;
    icon.fade = 1;
    int highest = 0;
    for (int frame = 1; frame <= 26; ++frame) {
        Frame();
        highest = std::max(highest, icon.fade);
        if (frame < 26) {
            EXPECT_NE(icon.fade, 1);
        }
    }
    EXPECT_EQ(highest, 251);
    EXPECT_EQ(icon.fade, 1);
}

// How the script gets to a block: a click on the waiting step before it, or
// the step of the picking, choice or results code that shows it, stood in for.
enum Advance {
    ByClick,
    ByOtherStep,   // that step ends with the message step of its row
    ByChoice,      // the choice click sets step 25
    ByTableClose,  // closing the results table sets step 46
};

struct Block {
    Advance how;
    int step;      // the step that shows the block
    int srcY;      // the text picture's first line on show is srcY / 20
    int y;
    int height;    // 20: one line, 40: two
    bool shown;    // window and text shown, else hidden
    int nextStep;
    bool waits;
};

const Block messageBlocks[] = {
    {ByClick, 3, 20, 420, 20, true, 4, true},           // line 1
    {ByClick, 5, 40, 420, 20, true, 6, true},           // 2
    {ByClick, 7, 60, 420, 40, true, 8, true},           // 3-4
    {ByClick, 9, 100, 430, 20, true, 10, true},         // 5
    {ByClick, 11, 120, 420, 40, true, 12, true},        // 6-7
    {ByClick, 13, 160, 420, 40, true, 14, true},        // 8-9
    {ByClick, 15, 200, 420, 40, true, 16, true},        // 10-11
    {ByClick, 17, 200, 420, 40, false, 18, false},      // picking
    {ByOtherStep, 19, 240, 420, 40, true, 20, true},    // 12-13
    {ByClick, 21, 280, 420, 20, true, 22, true},        // 14
    {ByClick, 23, 280, 420, 20, false, 24, false},      // choice
    {ByChoice, 25, 300, 420, 20, true, 26, true},       // 15
    {ByClick, 27, 300, 420, 20, false, 28, false},      // reaction
    {ByOtherStep, 30, 320, 420, 20, true, 31, true},    // 16
    {ByClick, 32, 340, 420, 40, true, 33, true},        // 17-18
    {ByClick, 34, 380, 420, 40, true, 35, true},        // 19-20
    {ByClick, 36, 420, 420, 20, true, 37, true},        // 21
    {ByClick, 38, 440, 420, 40, true, 39, true},        // 22-23
    {ByOtherStep, 40, 480, 420, 40, true, 41, true},    // 24-25
    {ByOtherStep, 42, 480, 420, 40, false, 43, true},   // results table
    {ByTableClose, 46, 520, 420, 40, true, 47, true},   // 26-27
    {ByClick, 48, 560, 420, 20, true, 49, true},        // 28
    {ByClick, 50, 580, 430, 20, true, 51, true},        // 29
};

TEST_F(PlayTurnTest, MessageScriptShowsEveryBlockFromLineZeroToTheEnd) {
    PlayOpening();
    const Sprite& text = FrontSprite(messageText);
    const Sprite& window = FrontSprite(messageWindow);
    for (const Block& block : messageBlocks) {
        SCOPED_TRACE("step " + std::to_string(block.step));
        switch (block.how) {
        case ByClick:
            ASSERT_EQ(game.step, block.step - 1);
            ASSERT_EQ(game.waitingForClick, 1);
            Click();
            break;
        case ByOtherStep:
            game.waitingForClick = 0;  // the click that led into it, if any
            game.step = block.step;
            ApplyMessageStep();
            break;
        case ByChoice:
        case ByTableClose:
            game.waitingForClick = 0;
            game.step = block.step;
            Frame();
            break;
        }
        EXPECT_EQ(game.step, block.nextStep);
        EXPECT_EQ(game.waitingForClick, block.waits ? 1 : 0);
        EXPECT_EQ(text.srcY, block.srcY);
        EXPECT_EQ(text.y, block.y);
        EXPECT_EQ(text.height, block.height);
        EXPECT_EQ(text.fade, block.shown ? 1 : 0);
        EXPECT_EQ(window.fade, block.shown ? 50 : 0);

        // What some message steps show besides.
        if (block.step == 11) {
            for (int zone = 1; zone <= 6; ++zone) EXPECT_EQ(ZoneSprite(zone).fade, 150);
        }
        if (block.step == 38) {
            const Sprite& icon = FrontSprite(clickIcon);
            EXPECT_EQ(icon.fade, 1);
            EXPECT_EQ(icon.srcX, 25);
            EXPECT_EQ(icon.x, 590);
            EXPECT_EQ(icon.y, 11);
        }
        if (block.step == 48) {
            EXPECT_EQ(FrontSprite(clickIcon).fade, 0);
        }
        if (block.step == 50) {
            EXPECT_EQ(FrontSprite(coverSprite).fade, 255);
        }
    }
}

TEST_F(PlayTurnTest, FadeOutDarkensFor127FramesThenHandsBackToTheTitle) {
    Frame();  // the music starts
    const int music = game.musicHandle;
    // As step 50 leaves the turn.
    game.step = 51;
    game.waitingForClick = 1;
    FrontSprite(coverSprite).fade = 255;

    Click();
    EXPECT_EQ(game.step, StepFadeOut);
    EXPECT_EQ(FrontSprite(coverSprite).fade, 253);
    for (int frame = 2; frame < 127; ++frame) Frame(frame % 2 == 0 ? MouseButtonLeft : 0);
    EXPECT_EQ(game.screen, ScreenPlay);
    EXPECT_EQ(game.step, StepFadeOut);
    EXPECT_EQ(FrontSprite(coverSprite).fade, 3);
    EXPECT_TRUE(testkit::IsSoundPlaying(music));
    EXPECT_EQ(game.unlocked[0], 0);

    const int lastFrame = testkit::PresentCount();
    Frame();
    const std::string stop = "StopSoundHandle(" + std::to_string(music) + ")";
    EXPECT_EQ(TextsNamed(testkit::CallsInFrame(lastFrame),
                         {"StopSoundHandle", "DeleteAllGraphHandles", "WaitMilliseconds"}),
              (std::vector<std::string>{stop, stop, "DeleteAllGraphHandles(0)", "WaitMilliseconds(1000)"}));
    EXPECT_FALSE(testkit::IsSoundPlaying(music));
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(game.step, 0);
    EXPECT_EQ(FrontSprite(coverSprite).fade, 1);
    EXPECT_EQ(game.unlocked[0], 1);
    for (int picture = 1; picture < GalleryPictureCount; ++picture) EXPECT_EQ(game.unlocked[picture], 0);
    EXPECT_EQ(testkit::WaitedMilliseconds(), 1000);
}

}  // namespace
