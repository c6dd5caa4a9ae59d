// Picking the touch zones, taking picks back, the pause after the third pick,
// and the choice that loads the reaction pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;

struct Point {
    int x;
    int y;
};

// The play scene's zones and buttons, as the scene lays them out.
const Point zoneCorners[PlayZoneCount] = {{60, 130}, {135, 140}, {450, 350}, {485, 430}, {387, 243}, {460, 85}};
// Also the distance between a zone's free and picked pictures in the strip, which is why a picked
// zone has srcX 45.
constexpr int ZoneSide = 45;
constexpr Point leftButtonCorner = {154, 173};
constexpr Point rightButtonCorner = {355, 173};
constexpr int ButtonWidth = 131;
constexpr int ButtonHeight = 133;

// Zones count from 1 and the array from 0. Halves are cut to whole pixels: zone 1 at 60, 130 gives
// 82, 152.
Point ZoneCentre(int zone) {
    const Point corner = zoneCorners[zone - 1];
    return {corner.x + ZoneSide / 2, corner.y + ZoneSide / 2};
}

constexpr Point awayFromZones = {300, 40};

class PlayPickingTest : public ::testing::Test {
protected:
    // Builds the picking step by hand instead of loading the scene, so just the geometry and fades
    // that the handlers read are filled in. Tests with several cases call it again to start each
    // one clean.
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
        ApplyDefaults();
        game.screen = ScreenPlay;
        game.step = StepPicking;
        game.zoneCount = PlayZoneCount;
        for (int zone = 1; zone <= PlayZoneCount; ++zone) {
            Sprite& sprite = ZoneSprite(zone);
            sprite.x = zoneCorners[zone - 1].x;
            sprite.y = zoneCorners[zone - 1].y;
            sprite.width = sprite.height = ZoneSide;
            // 150 is the fade of a zone that is dim and free.
            sprite.fade = 150;
        }
        PlaceButton(FrontSprite(leftChoiceButton), leftButtonCorner);
        PlaceButton(FrontSprite(rightChoiceButton), rightButtonCorner);
        // The hover places the label from its size. At 107 wide it is centred across a zone of 45,
        // which puts it (45 - 107) / 2 = -31 from the zone's left edge.
        FrontSprite(zoneLabel).width = 107;
        FrontSprite(zoneLabel).height = 20;
    }

    // Sets the place and size but not the fade, which stays as the reset left it until a choice
    // step writes it.
    static void PlaceButton(Sprite& button, Point corner) {
        button.x = corner.x;
        button.y = corner.y;
        button.width = ButtonWidth;
        button.height = ButtonHeight;
    }

    // One frame of step 18 in the order the frame runs it: the click (when
    // there is one), then the hover and the step's case.
    void PickingFrame(Point cursor, bool click) {
        // The click must come first, since it works with the brightness the previous hover left.
        // RunPickingStep comes last, so it sees a pick made in this same frame.
        if (click) HandleZoneClick(cursor.x, cursor.y, path);
        UpdateZoneHover(cursor.x, cursor.y);
        RunPickingStep();
    }

    // Sends clicks without a hover or a step between them. The zones are therefore picked dim, and
    // a third pick does not move the step on.
    void ClickZones(const std::vector<int>& zones) {
        for (int zone : zones) {
            const Point centre = ZoneCentre(zone);
            HandleZoneClick(centre.x, centre.y, path);
        }
    }

    // Lists the zones in ascending order whatever order they were picked in: picks of 5 and then 1
    // give {1, 5}. The pick order itself is in game.picks.
    std::vector<int> PickedZones() const {
        std::vector<int> zones;
        for (int zone = 1; zone <= PlayZoneCount; ++zone) {
            if (ZoneSprite(zone).srcX == 45) zones.push_back(zone);
        }
        return zones;
    }

    testkit::AssetFolder folder;
    // Work buffer that the click handlers take as an argument.
    PathBuffer path = {};
};

TEST_F(PlayPickingTest, TakingBackKeepsTheOtherPicksInOrder) {
    struct Case {
        const char* name;
        std::vector<int> clicks;     // zones clicked in order; a picked zone is taken back
        std::vector<int> picks;      // picks[0..pickCount-1]
        std::vector<int> pickedZones;
    };
    // In the second case the picks go {2}, {2, 5}, {5}, {5, 1}: taking back the first moves the
    // later one forward, and the next pick goes to the end.
    const Case cases[] = {
        {"first of two back", {2, 5, 2}, {5}, {5}},
        {"first of two back, then a pick", {2, 5, 2, 1}, {5, 1}, {1, 5}},
        {"second of two back", {2, 5, 5}, {2}, {2}},
        {"second of two back, then a pick", {2, 5, 5, 6}, {2, 6}, {2, 6}},
        {"only pick back", {3, 3}, {}, {}},
        {"only pick back, then a pick", {3, 3, 4}, {4}, {4}},
        {"three picks after a take-back", {2, 5, 2, 1, 6}, {5, 1, 6}, {1, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ClickZones(c.clicks);
        // This has to stop the test on a mismatch, because pickCount bounds the index into c.picks
        // below.
        ASSERT_EQ(game.pickCount, static_cast<int>(c.picks.size()));
        for (int k = 0; k < game.pickCount; ++k) {
            EXPECT_EQ(game.picks[k], c.picks[k]) << "pick " << k;
            // Row 0 belongs to the first turn, as turnCount is 0 here. It has to close up after a
            // take-back just as picks does.
            EXPECT_EQ(game.turnHistory[0][k], c.picks[k]) << "history column " << k;
        }
        EXPECT_EQ(PickedZones(), c.pickedZones);
    }
}

TEST_F(PlayPickingTest, PicksAreWrittenToTheRowOfTheTurnBeingPlayed) {
    // With one turn behind it the current turn writes to row 1, and row 0 must stay untouched.
    game.turnCount = 1;
    ClickZones({4, 6});
    EXPECT_EQ(game.turnHistory[1][0], 4);
    EXPECT_EQ(game.turnHistory[1][1], 6);
    EXPECT_EQ(game.turnHistory[0][0], 0);
}

TEST_F(PlayPickingTest, PickSoundsAreChosenAtRandomAndTakeBacksHaveTheirOwn) {
    // A draw of n plays sound n + 1, so 2, 0, 1 give S03, S01, S02. The third click takes zone 1
    // back and uses no draw, which leaves three draws for four clicks.
    testkit::QueueRandom({2, 0, 1});
    ClickZones({1, 2, 1, 3});
    EXPECT_EQ(Texts(testkit::CallsNamed("GetRandomInt")),
              (std::vector<std::string>{"GetRandomInt(2)", "GetRandomInt(2)", "GetRandomInt(2)"}));
    EXPECT_EQ(Texts(testkit::CallsNamed("PlaySoundFromFile")),
              (std::vector<std::string>{R"(PlaySoundFromFile(".\SE\S03.wav",1))",
                                        R"(PlaySoundFromFile(".\SE\S01.wav",1))",
                                        R"(PlaySoundFromFile(".\SE\03.wav",1))",
                                        R"(PlaySoundFromFile(".\SE\S02.wav",1))"}));
}

TEST_F(PlayPickingTest, AClickOffEveryZoneChangesNothingAndIsSilent) {
    const Point corner = zoneCorners[2];
    const Point misses[] = {
        awayFromZones,
        {corner.x, corner.y + 20},                 // on the left edge: the test is strict
        {corner.x + ZoneSide, corner.y + 20},      // on the right edge
        {corner.x + 20, corner.y + ZoneSide},      // on the bottom edge
    };
    // One pick is made first, so that a miss which wrongly cleared or added picks would show. Its
    // sound is then dropped from the record.
    ClickZones({1});
    testkit::ClearCalls();
    for (const Point miss : misses) {
        SCOPED_TRACE(std::to_string(miss.x) + "," + std::to_string(miss.y));
        HandleZoneClick(miss.x, miss.y, path);
        EXPECT_EQ(game.pickCount, 1);
        EXPECT_EQ(PickedZones(), std::vector<int>{1});
        EXPECT_TRUE(testkit::Calls().empty());
    }
}

TEST_F(PlayPickingTest, HoverLightsFreeZonesAndTheLabelNamesTheZone) {
    // The zones are visited without a reset between them, so each pass also checks that the zone
    // lit before goes back to 150.
    for (int zone = 1; zone <= PlayZoneCount; ++zone) {
        SCOPED_TRACE(zone);
        const Point centre = ZoneCentre(zone);
        UpdateZoneHover(centre.x, centre.y);
        for (int other = 1; other <= PlayZoneCount; ++other) {
            EXPECT_EQ(ZoneSprite(other).fade, other == zone ? 1 : 150) << "zone " << other;
        }
        const Sprite& label = FrontSprite(zoneLabel);
        EXPECT_EQ(label.fade, 1);
        // The names are stacked 20 apart in the label's picture, so zone 3 has its name at 40.
        EXPECT_EQ(label.srcY, 20 * (zone - 1));
        EXPECT_EQ(label.x, zoneCorners[zone - 1].x - 31);
        EXPECT_EQ(label.y, zoneCorners[zone - 1].y + 13);
    }
    UpdateZoneHover(awayFromZones.x, awayFromZones.y);
    EXPECT_EQ(FrontSprite(zoneLabel).fade, 0);
}

TEST_F(PlayPickingTest, AZoneLitWhenPickedStaysLitAndNamed) {
    const Point onZone = ZoneCentre(3);
    // This frame lights the zone, so the click in the next one picks it at fade 1.
    PickingFrame(onZone, false);
    PickingFrame(onZone, true);
    EXPECT_EQ(ZoneSprite(3).srcX, 45);
    EXPECT_EQ(ZoneSprite(3).fade, 1);

    // The hover leaves the brightness of a picked zone alone, so it stays lit after the cursor has
    // gone. Only the label disappears.
    PickingFrame(awayFromZones, false);
    EXPECT_EQ(ZoneSprite(3).fade, 1);
    EXPECT_EQ(ZoneSprite(3).srcX, 45);
    EXPECT_EQ(FrontSprite(zoneLabel).fade, 0);

    // The label depends on the zone being lit, not on its being free, so coming back names it
    // again.
    PickingFrame(onZone, false);
    EXPECT_EQ(FrontSprite(zoneLabel).fade, 1);
    EXPECT_EQ(FrontSprite(zoneLabel).srcY, 40);
}

TEST_F(PlayPickingTest, AZoneDimWhenPickedStaysDimWithoutALabelUntilTakenBack) {
    const Point onZone = ZoneCentre(3);
    PickingFrame(awayFromZones, false);
    PickingFrame(onZone, true);  // the cursor has only just arrived
    EXPECT_EQ(ZoneSprite(3).srcX, 45);
    EXPECT_EQ(ZoneSprite(3).fade, 150);
    EXPECT_EQ(FrontSprite(zoneLabel).fade, 0);

    // Resting on the zone does not light it now, because it is already picked, and a dim zone gets
    // no name.
    PickingFrame(onZone, false);
    EXPECT_EQ(ZoneSprite(3).fade, 150);
    EXPECT_EQ(FrontSprite(zoneLabel).fade, 0);

    PickingFrame(onZone, true);  // taken back: the same frame's hover lights it
    EXPECT_EQ(ZoneSprite(3).srcX, 0);
    EXPECT_EQ(ZoneSprite(3).fade, 1);
    EXPECT_EQ(FrontSprite(zoneLabel).fade, 1);
}

TEST_F(PlayPickingTest, TheThirdPickEndsPickingInItsOwnFrame) {
    // Two picks are not enough to leave the step, even though each frame runs the picking case
    // after its click.
    for (int zone : {1, 2}) {
        PickingFrame(ZoneCentre(zone), true);
        EXPECT_EQ(game.step, StepPicking);
    }
    PickingFrame(ZoneCentre(6), true);
    EXPECT_EQ(game.pickCount, 3);
    EXPECT_EQ(game.step, StepPicking + 1);
}

TEST_F(PlayPickingTest, ThePauseAfterThePicksLasts35FramesASpeedStepAndShowsTheChoice) {
    // The pause is 35 * speed + 1 frames: 36 at speed 1 and 176 at speed 5.
    const int pauseBySpeed[] = {36, 71, 106, 141, 176};
    for (int speed = 1; speed <= 5; ++speed) {
        SCOPED_TRACE(speed);
        SetUp();
        game.settings.speed = speed;
        game.step = StepPicking + 1;
        // Everything the end of the pause should hide is made visible first, so that a zero
        // afterwards proves it was cleared.
        ZoneSprite(2).fade = 1;
        FrontSprite(zoneLabel).fade = 1;
        for (int record = resultsPanel; record <= clickIcon; ++record) FrontSprite(record).fade = 1;
        FrontSprite(coverSprite).fade = 7;
        FrontSprite(messageText).srcY = 200;  // lines 10-11 were the last shown

        int frames = 0;
        // The dark overlay appearing marks the end of the pause. The limit of 1000 keeps a pause
        // that never ends from hanging the test.
        while (BackSprite(darkOverlay).fade == 0 && frames < 1000) {
            ++frames;
            RunPickPause();
            if (BackSprite(darkOverlay).fade == 0) {
                // The picks and the label stay on show while the pause runs.
                ASSERT_EQ(ZoneSprite(2).fade, 1);
                ASSERT_EQ(FrontSprite(zoneLabel).fade, 1);
            }
        }
        EXPECT_EQ(frames, pauseBySpeed[speed - 1]);
        EXPECT_EQ(BackSprite(darkOverlay).fade, 120);
        for (int zone = 1; zone <= PlayZoneCount; ++zone) EXPECT_EQ(ZoneSprite(zone).fade, 0) << zone;
        EXPECT_EQ(FrontSprite(leftChoiceButton).fade, 1);
        EXPECT_EQ(FrontSprite(rightChoiceButton).fade, 180);
        EXPECT_EQ(FrontSprite(zoneLabel).fade, 0);
        for (int record = resultsPanel; record <= clickIcon; ++record) EXPECT_EQ(FrontSprite(record).fade, 0) << record;
        // The cover lies outside the range of records that is cleared, so its fade must survive.
        EXPECT_EQ(FrontSprite(coverSprite).fade, 7);
        EXPECT_EQ(game.frameCounter, 0);
        // Lines 12-13 in the window again, waiting for the click.
        EXPECT_EQ(FrontSprite(messageText).srcY, 240);
        EXPECT_EQ(FrontSprite(messageText).fade, 1);
        EXPECT_EQ(FrontSprite(messageWindow).fade, 50);
        EXPECT_EQ(game.waitingForClick, 1);
        EXPECT_EQ(game.step, 20);
    }
}

TEST_F(PlayPickingTest, TheButtonUnderTheCursorLightsAndTheOtherDims) {
    struct Case {
        const char* name;
        Point cursor;
        int leftFade;
        int rightFade;
    };
    const Case cases[] = {
        {"left", {220, 240}, 1, 180},
        {"right", {420, 240}, 180, 1},
        {"between", {320, 240}, 180, 180},
        {"left button's edge", {leftButtonCorner.x, 240}, 180, 180},
        {"right button's edge", {420, rightButtonCorner.y + ButtonHeight}, 180, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fades are written again on each call, so the button lit by the case before goes
        // back to 180. The last two cases sit exactly on an edge, such as 173 + 133 = 306, and do
        // not count as inside.
        RunChoiceStep(c.cursor.x, c.cursor.y);
        EXPECT_EQ(FrontSprite(leftChoiceButton).fade, c.leftFade);
        EXPECT_EQ(FrontSprite(rightChoiceButton).fade, c.rightFade);
    }
}

// Starts from the picking fixture and moves on to the choice, with three picks made in an order
// that is not ascending, so that loading by zone number would be noticed.
class PlayChoiceTest : public PlayPickingTest {
protected:
    void SetUp() override {
        PlayPickingTest::SetUp();
        game.step = StepChoice;
        BackSprite(darkOverlay).fade = 120;
        game.pickCount = 3;
        game.picks[0] = 5;
        game.picks[1] = 2;
        game.picks[2] = 6;
        // 99 stands for a panel that was not touched. It differs from the -1 of a failed load.
        for (int panel = 0; panel < 3; ++panel) ReactionPanel(panel).picture = 99;
    }
};

TEST_F(PlayChoiceTest, TheLeftButtonLoadsThePanelsInPickOrder) {
    // The hover has to light the left button first: HandleChoiceClick gets no cursor position and
    // goes by the fade.
    RunChoiceStep(220, 240);
    HandleChoiceClick(path);
    EXPECT_EQ(Texts(testkit::CallsNamed("LoadGraphFile")),
              (std::vector<std::string>{R"(LoadGraphFile(".\GDF\H-05.gd"))", R"(LoadGraphFile(".\GDF\H-02.gd"))",
                                        R"(LoadGraphFile(".\GDF\H-06.gd"))"}));
    EXPECT_EQ(BackSprite(11).picture, testkit::LastGraphLoadedFrom(R"(.\GDF\H-05.gd)"));
    EXPECT_EQ(BackSprite(12).picture, testkit::LastGraphLoadedFrom(R"(.\GDF\H-02.gd)"));
    EXPECT_EQ(BackSprite(13).picture, testkit::LastGraphLoadedFrom(R"(.\GDF\H-06.gd)"));
    EXPECT_GT(BackSprite(13).picture, 0);
    EXPECT_EQ(BackSprite(darkOverlay).fade, 0);
    EXPECT_EQ(FrontSprite(leftChoiceButton).fade, 0);
    EXPECT_EQ(FrontSprite(rightChoiceButton).fade, 0);
    // Just the click handler has run here, so the step rests at 25 until the step's own case moves
    // it on.
    EXPECT_EQ(game.step, 25);
    EXPECT_EQ(game.waitingForClick, 0);
    EXPECT_EQ(game.quitRequested, 0);
}

TEST_F(PlayChoiceTest, OnlyALitLeftButtonChooses) {
    // The last hover decides: the right button lit, or the cursor elsewhere.
    for (const Point hover : {Point{420, 240}, Point{320, 240}}) {
        RunChoiceStep(hover.x, hover.y);
        HandleChoiceClick(path);
        EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), 0);
        EXPECT_EQ(game.step, StepChoice);
        EXPECT_EQ(BackSprite(darkOverlay).fade, 120);
    }
}

TEST_F(PlayChoiceTest, AReactionPictureThatFailsStopsTheChoice) {
    const char* files[] = {R"(.\GDF\H-05.gd)", R"(.\GDF\H-02.gd)", R"(.\GDF\H-06.gd)"};
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(files[failing]);
        SetUp();
        // A new folder for each pass brings back the file removed in the one before. It lasts
        // until the end of the loop body.
        testkit::AssetFolder freshFolder;
        ASSERT_TRUE(testkit::RemoveFile(files[failing]));
        RunChoiceStep(220, 240);
        HandleChoiceClick(path);
        EXPECT_EQ(game.quitRequested, 1);
        // The missing file never reaches LoadGraphFile, so the count equals the number of panels
        // loaded before it.
        EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), failing);
        for (int panel = 0; panel < failing; ++panel) EXPECT_GT(ReactionPanel(panel).picture, 0);
        EXPECT_EQ(ReactionPanel(failing).picture, -1);
        for (int panel = failing + 1; panel < 3; ++panel) EXPECT_EQ(ReactionPanel(panel).picture, 99);
        // The overlay, the buttons and the step change only after all three pictures have loaded,
        // so a failure leaves the choice on show as it was.
        EXPECT_EQ(BackSprite(darkOverlay).fade, 120);
        EXPECT_EQ(FrontSprite(leftChoiceButton).fade, 1);
        EXPECT_EQ(FrontSprite(rightChoiceButton).fade, 180);
        EXPECT_EQ(game.step, StepChoice);
    }
}

}  // namespace
