// The play turn's rules that rest on the order inside a frame: the click runs
// before the update and reads the hover that the frame before left, only the
// picking step takes zones, and the click that moves the script on counts
// anywhere. Every case plays a real turn through the frame loop, with the
// player at the mouse, up to the step it needs, and takes over from there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "play.h"
#include "recording_kit.h"
#include "turn_start.h"

namespace {

using turnplayer::LeftButtonMiddle;
using turnplayer::Player;
using turnplayer::Point;
using turnplayer::RightButtonMiddle;
using turnplayer::RunFrameWith;
using turnplayer::StartTurnFromTheTitle;
using turnplayer::ZoneMiddle;

constexpr int Left = MouseButtonLeft;
constexpr Point AwayFromZones = {300, 40};
constexpr Point BetweenTheButtons = {320, 239};
const std::vector<int> ThreePicks = {2, 5, 6};

// Plays on until `reached` holds after a frame.
void PlayUntil(Player& player, const std::function<bool()>& reached) {
    for (int frame = 0; frame < 3000 && !reached(); ++frame) {
        testkit::SetInput(player.NextFrame());
        RunFrame();
    }
    ASSERT_TRUE(reached());
}

// A turn at speed 1, played up to the end of the frame that first reaches the step.
void PlayTurnUntilStep(Player& player, int step) {
    ASSERT_NO_FATAL_FAILURE(StartTurnFromTheTitle(1));
    ASSERT_NO_FATAL_FAILURE(PlayUntil(player, [step] { return game.step == step; }));
}

// The zones and their label as the frame left them, e.g.
// "1 lit picked, 2 dim, ...; label of zone 1 at 29,143".
std::string ZonesOnShow() {
    std::string text;
    for (int zone = 1; zone <= PlayZoneCount; ++zone) {
        const Sprite& sprite = ZoneSprite(zone);
        text += std::to_string(zone);
        if (sprite.fade == 1) {
            text += " lit";
        } else if (sprite.fade == ZoneDimFade) {
            text += " dim";
        } else {
            text += " at fade " + std::to_string(sprite.fade);
        }
        if (sprite.srcX == 45) text += " picked";
        text += zone < PlayZoneCount ? ", " : "; ";
    }
    const Sprite& label = FrontSprite(zoneLabel);
    if (label.fade == 0) return text + "no label";
    return text + "label of zone " + std::to_string(label.srcY / 20 + 1) + " at " + std::to_string(label.x) + "," +
           std::to_string(label.y);
}

int PickSoundsPlayed() {
    int sounds = 0;
    for (const testkit::KitCall& call : testkit::CallsNamed("PlaySoundFromFile"))
        if (call.text.rfind(R"(.\SE\S)", 0) == 0) ++sounds;
    return sounds;
}

// In the pause after the third pick the hover no longer runs and a click on
// a picked zone does not take it back: everything stays as the frame of the
// third pick left it.
TEST(PlayFrameOrderTest, ThePauseAfterTheThirdPickFreezesTheZonesAndTheLabel) {
    testkit::AssetFolder folder;
    Player player{{}};
    ASSERT_NO_FATAL_FAILURE(PlayTurnUntilStep(player, StepPicking));
    // Zone 1 picked lit, zone 2 picked as the cursor arrived, zone 6 lit and
    // named by the third pick.
    RunFrameWith(0, ZoneMiddle[1]);
    RunFrameWith(Left, ZoneMiddle[1]);
    RunFrameWith(0, AwayFromZones);
    RunFrameWith(Left, ZoneMiddle[2]);
    RunFrameWith(0, ZoneMiddle[6]);
    RunFrameWith(Left, ZoneMiddle[6]);
    ASSERT_EQ(game.step, StepPicking + 1);
    const std::string frozen = "1 lit picked, 2 dim picked, 3 dim, 4 dim, 5 dim, 6 lit picked; label of zone 6 at 429,98";
    ASSERT_EQ(ZonesOnShow(), frozen);

    const struct {
        const char* what;
        int buttons;
        Point cursor;
    } pauseFrames[] = {
        {"the cursor onto a free zone", 0, ZoneMiddle[3]},
        {"the cursor off every zone", 0, AwayFromZones},
        {"the cursor onto a picked zone", 0, ZoneMiddle[1]},
        {"a click on that picked zone", Left, ZoneMiddle[1]},
        {"released on it", 0, ZoneMiddle[1]},
    };
    testkit::ClearCalls();
    for (const auto& frame : pauseFrames) {
        SCOPED_TRACE(frame.what);
        RunFrameWith(frame.buttons, frame.cursor);
        EXPECT_EQ(game.step, StepPicking + 1);
        EXPECT_EQ(ZonesOnShow(), frozen);
        EXPECT_EQ(game.pickCount, 3);
    }
    EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
}

// The click reads the brightness that the frame before gave the zone: a zone
// clicked as the cursor arrives is picked dim and unnamed, and stays so.
TEST(PlayFrameOrderTest, AZoneClickUsesTheHoverOfTheFrameBefore) {
    const struct {
        const char* name;
        Point before;  // the cursor in the frame before the click
        const char* picked;
    } cases[] = {
        {"the cursor rested on the zone", ZoneMiddle[3], "1 dim, 2 dim, 3 lit picked, 4 dim, 5 dim, 6 dim; label of zone 3 at 419,363"},
        {"the cursor arrived with the click", AwayFromZones, "1 dim, 2 dim, 3 dim picked, 4 dim, 5 dim, 6 dim; no label"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::AssetFolder folder;
        Player player{{}};
        ASSERT_NO_FATAL_FAILURE(PlayTurnUntilStep(player, StepPicking));
        RunFrameWith(0, c.before);
        RunFrameWith(Left, ZoneMiddle[3]);
        EXPECT_EQ(ZonesOnShow(), c.picked);
        for (int rest = 0; rest < 3; ++rest) RunFrameWith(0, ZoneMiddle[3]);
        EXPECT_EQ(ZonesOnShow(), c.picked);
        EXPECT_EQ(game.pickCount, 1);
    }
}

// The choice acts on the left button lit by the frame before, wherever the
// cursor is at the click.
TEST(PlayFrameOrderTest, TheChoiceClickUsesTheHoverOfTheFrameBefore) {
    const struct {
        const char* name;
        Point before;
        Point at;
        bool chooses;
    } cases[] = {
        {"the cursor leaves the left button with the click", LeftButtonMiddle, BetweenTheButtons, true},
        {"the cursor enters the left button with the click", BetweenTheButtons, LeftButtonMiddle, false},
        {"from the right button onto the left one", RightButtonMiddle, LeftButtonMiddle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::AssetFolder folder;
        Player player{ThreePicks};
        ASSERT_NO_FATAL_FAILURE(PlayTurnUntilStep(player, StepChoice));
        RunFrameWith(0, c.before);
        testkit::ClearCalls();
        RunFrameWith(Left, c.at);
        if (c.chooses) {
            // Line 15 shows in the frame of the choice, which loaded the panels.
            EXPECT_EQ(game.step, 26);
            EXPECT_EQ(testkit::Texts(testkit::CallsNamed("LoadGraphFile")),
                      (std::vector<std::string>{R"(LoadGraphFile(".\GDF\H-02.gd"))", R"(LoadGraphFile(".\GDF\H-05.gd"))",
                                                R"(LoadGraphFile(".\GDF\H-06.gd"))"}));
        } else {
            EXPECT_EQ(game.step, StepChoice);
            EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), 0);
            EXPECT_EQ(BackSprite(darkOverlay).fade, 120);
        }
    }
}

// From the wrap-up on the zones are shown again, dim and free, but only the
// picking step handles them: neither resting on them nor clicking them, which
// moves the script on, lights, names or picks one, up to the title's return.
TEST(PlayFrameOrderTest, AfterTheWrapUpTheZonesTakeNoHoverAndNoClicks) {
    testkit::AssetFolder folder;
    Player player{ThreePicks};
    ASSERT_NO_FATAL_FAILURE(PlayTurnUntilStep(player, 41));
    const std::string dimAndFree = "1 dim, 2 dim, 3 dim, 4 dim, 5 dim, 6 dim; no label";
    ASSERT_EQ(ZonesOnShow(), dimAndFree);
    testkit::ClearCalls();

    std::vector<int> stepsSeen;
    for (int frame = 0; game.screen == ScreenPlay && frame < 1000; ++frame) {
        // Each zone in turn: the cursor rests on it a frame, then clicks it.
        const Point zone = ZoneMiddle[frame / 2 % PlayZoneCount + 1];
        RunFrameWith(frame % 2 == 1 ? Left : 0, zone);
        if (game.screen != ScreenPlay) break;
        SCOPED_TRACE("frame " + std::to_string(frame) + ", step " + std::to_string(game.step));
        ASSERT_EQ(ZonesOnShow(), dimAndFree);
        if (stepsSeen.empty() || stepsSeen.back() != game.step) stepsSeen.push_back(game.step);
    }
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_EQ(stepsSeen, (std::vector<int>{41, 43, 46, 47, 49, 51, StepFadeOut}));
    EXPECT_EQ(game.pickCount, 0);
    EXPECT_EQ(PickSoundsPlayed(), 0);
}

// The click that moves the script on has no hit test: over a zone shown from
// line 6 on, or over the results table, it moves on and picks nothing.
TEST(PlayFrameOrderTest, TheClickThatMovesTheScriptOnCountsAnywhere) {
    const struct {
        const char* name;
        int waitingStep;
        Point at;
        SpriteArray array;  // the record shown under the cursor
        int record;
        int stepAfter;
    } cases[] = {
        {"over a zone shown dim", 12, ZoneMiddle[1], BackArray, 1, 14},
        {"over a zone, into picking", 16, ZoneMiddle[6], BackArray, 6, StepPicking},
        {"over the results table", 43, {50, 472}, FrontArray, resultsPanel, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::AssetFolder folder;
        Player player{ThreePicks};
        ASSERT_NO_FATAL_FAILURE(PlayTurnUntilStep(player, c.waitingStep));
        const Sprite& under = SpriteAt(c.array, c.record);
        ASSERT_TRUE(IsInside(under, c.at.x, c.at.y));
        ASSERT_NE(under.fade, 0);
        ASSERT_FALSE(IsInside(FrontSprite(messageWindow), c.at.x, c.at.y));

        RunFrameWith(0, c.at);
        testkit::ClearCalls();
        RunFrameWith(Left, c.at);
        EXPECT_EQ(game.step, c.stepAfter);
        EXPECT_EQ(ZonesOnShow(), "1 dim, 2 dim, 3 dim, 4 dim, 5 dim, 6 dim; no label");
        EXPECT_EQ(game.pickCount, 0);
        EXPECT_EQ(testkit::CountCalls("PlaySoundFromFile"), 0);
    }
}

// The marker pulses in every frame from the click that leaves line 0 until
// the title returns, the fade-out under the darkening cover included.
TEST(PlayFrameOrderTest, TheMarkerPulsesFromStepThreeToTheEndOfTheFadeOut) {
    testkit::AssetFolder folder;
    ASSERT_NO_FATAL_FAILURE(StartTurnFromTheTitle(1));
    Player player{ThreePicks};
    const Sprite& marker = FrontSprite(progressMarker);
    std::vector<std::string> stills;
    int pulsingFrames = 0;
    int fadeOutFrames = 0;
    int previous = marker.fade;
    for (int frame = 0; frame < 3000; ++frame) {
        testkit::SetInput(player.NextFrame());
        RunFrame();
        if (game.screen != ScreenPlay) break;
        if (game.step > StepBannerRise) {
            ++pulsingFrames;
            if (marker.fade == previous || marker.fade < 1 || marker.fade > 255)
                stills.push_back("step " + std::to_string(game.step) + ": fade " + std::to_string(marker.fade));
        }
        if (game.step == StepFadeOut) ++fadeOutFrames;
        previous = marker.fade;
    }
    EXPECT_EQ(game.screen, ScreenTitle);
    EXPECT_GT(pulsingFrames, 300);
    EXPECT_EQ(stills, std::vector<std::string>{});
    EXPECT_EQ(fadeOutFrames, 126);  // the 127th loads the title
}

// A turn runs to the title even when a file is missing: without its music it
// plays silently and nothing quits; with a title picture gone the end still
// pauses a second and hands the screen to the title, whose frame is drawn.
TEST(PlayFrameOrderTest, TheTurnReachesTheTitleWhenAFileIsMissing) {
    const struct {
        const char* name;
        const char* missing;
        bool missingFromTheStart;  // else it goes once the turn has started
        bool musicPlays;
        int quitAtTheEnd;
    } cases[] = {
        {"the music", R"(.\SE\00.wav)", true, false, 0},
        {"a title picture", R"(.\GDF\A-08.gd)", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::AssetFolder folder;
        if (c.missingFromTheStart) {
            ASSERT_TRUE(testkit::RemoveFile(c.missing));
        }
        ASSERT_NO_FATAL_FAILURE(StartTurnFromTheTitle(1));
        if (!c.missingFromTheStart) {
            ASSERT_TRUE(testkit::RemoveFile(c.missing));
        }
        EXPECT_EQ(testkit::IsSoundLooping(game.musicHandle), c.musicPlays);

        Player player{ThreePicks};
        int quitInTheTurn = 0;
        for (int frame = 0; game.screen == ScreenPlay && frame < 3000; ++frame) {
            testkit::SetInput(player.NextFrame());
            RunFrame();
            if (game.screen == ScreenPlay) quitInTheTurn |= game.quitRequested;
        }
        ASSERT_EQ(game.screen, ScreenTitle);
        EXPECT_EQ(quitInTheTurn, 0);
        EXPECT_EQ(game.quitRequested, c.quitAtTheEnd);
        EXPECT_EQ(game.unlocked[0], 1);

        const int lastFrame = testkit::PresentCount() - 1;
        const std::vector<testkit::KitCall> waits = testkit::CallsNamed("WaitMilliseconds");
        ASSERT_EQ(testkit::Texts(waits), (std::vector<std::string>{"WaitMilliseconds(1200)", "WaitMilliseconds(1000)"}));
        EXPECT_EQ(waits.back().frame, lastFrame);
        EXPECT_FALSE(testkit::DrawingInFrame(lastFrame).empty());
    }
}

}  // namespace
