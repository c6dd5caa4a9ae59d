// The reaction panels, the result, the wrap-up of the turn and the results
// table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;

// The tests here drive single step functions without loading a scene, so the fixture sets the
// screen and zone count by hand and each test fills in the sprites it needs.
class PlayResultsTest : public ::testing::Test {
protected:
    // Tests that loop over speeds call this again by hand, so one pass leaves no counters, sprites
    // or recorded calls to the next. The folder member is not rebuilt by that.
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
        ApplyDefaults();
        game.screen = ScreenPlay;
        game.zoneCount = PlayZoneCount;
    }

    // Storing the number is not enough, because the step functions run on values such as
    // frameDelay. ApplySpeed has to follow the assignment.
    void UseSpeed(int speed) {
        game.settings.speed = speed;
        ApplySpeed();
    }

    testkit::AssetFolder folder;
};

TEST_F(PlayResultsTest, ThePauseBeforeTheReactionLasts35FramesASpeedStep) {
    // The values are 35 * speed + 1, so speed 2 gives 71. The extra frame is the call that notices
    // the pause is over and changes the step.
    const int pauseBySpeed[] = {36, 71, 106, 141, 176};
    for (int speed = 1; speed <= 5; ++speed) {
        SCOPED_TRACE(speed);
        SetUp();
        UseSpeed(speed);
        game.step = 28;
        int frames = 0;
        // The cap of 1000 makes a pause that never ends fail on the count below instead of hanging
        // the run.
        while (game.step == 28 && frames < 1000) {
            ++frames;
            RunReactionPause();
            // The call that leaves step 28 also shows panel 0, so the panel is required to be
            // hidden just while the step is unchanged.
            if (game.step == 28) {
                ASSERT_EQ(ReactionPanel(0).fade, 0);
            }
        }
        EXPECT_EQ(frames, pauseBySpeed[speed - 1]);
        EXPECT_EQ(game.step, StepReaction);
        EXPECT_EQ(ReactionPanel(0).fade, 1);
        EXPECT_EQ(ReactionPanel(1).fade, 0);
        EXPECT_EQ(game.frameCounter, 0);
    }
}

// Panel 0 is shown on entry, as the pause leaves it.
struct ReactionRun {
    int frames = 0;
    int panelShownAt[3] = {1, 0, 0};  // the step's frame in which each panel showed
    std::vector<int> firstPanelFrames;  // panel 0's frames (srcY / 180) as they change
    // Starts true and is cleared by the first violation, so one bad frame anywhere in the run is
    // remembered.
    bool endedPanelLeftOnFrame0 = true;
};

// Plays the whole reaction step, one RunReaction call per frame, and records what changed. The
// caller must have set the speed and left the counters at zero. The cap of 10000 lies far above
// the longest expected run of 780 frames.
ReactionRun RunReactionToTheEnd() {
    ReactionRun run;
    game.step = StepReaction;
    ReactionPanel(0).fade = 1;
    // The loop records changes alone, and frame 0 is already showing before the first call, so it
    // is entered here.
    run.firstPanelFrames.push_back(0);
    while (game.step == StepReaction && run.frames < 10000) {
        ++run.frames;
        const int before = ReactionPanel(0).srcY;
        RunReaction();
        // Frames are stacked 180 pixels apart in the picture, so a srcY of 540 is recorded as
        // frame 3.
        if (ReactionPanel(0).srcY != before) run.firstPanelFrames.push_back(ReactionPanel(0).srcY / 180);
        for (int panel = 1; panel < 3; ++panel) {
            // The test for 0 keeps the first frame in which a panel shows, since fade stays 1
            // afterwards.
            if (run.panelShownAt[panel] == 0 && ReactionPanel(panel).fade == 1) {
                run.panelShownAt[panel] = run.frames;
            }
            // A panel that has ended rests on its first frame.
            if (run.panelShownAt[panel] != 0 && ReactionPanel(panel - 1).srcY != 0) {
                run.endedPanelLeftOnFrame0 = false;
            }
        }
    }
    return run;
}

TEST_F(PlayResultsTest, EachPanelPlaysItsFramesTwiceInTurn) {
    // Three panels of 20 * (frameDelay + 1) frames each. Speed 1 gives 3 * 40 = 120, which means a
    // frameDelay of 1.
    const int lengthBySpeed[] = {120, 240, 420, 600, 780};
    for (int speed = 1; speed <= 5; ++speed) {
        SCOPED_TRACE(speed);
        SetUp();
        UseSpeed(speed);
        // Ten pictures played twice make 20, each held for frameDelay + 1 frames. With a
        // frameDelay of 3 that is 80 frames a panel.
        const int perPanel = 20 * (game.settings.frameDelay + 1);
        const ReactionRun run = RunReactionToTheEnd();
        EXPECT_EQ(run.frames, lengthBySpeed[speed - 1]);
        // A panel appears in the same call that ends the one before it. At speed 1 panel 1 shows
        // in frame 40, not 41.
        EXPECT_EQ(run.panelShownAt[1], perPanel);
        EXPECT_EQ(run.panelShownAt[2], 2 * perPanel);
        EXPECT_TRUE(run.endedPanelLeftOnFrame0);
        EXPECT_EQ(game.step, StepResult);
        for (int panel = 0; panel < 3; ++panel) {
            // The panels stay visible on their first picture through the result. It is the wrap-up
            // that hides them.
            EXPECT_EQ(ReactionPanel(panel).fade, 1) << panel;
            EXPECT_EQ(ReactionPanel(panel).srcY, 0) << panel;
        }
        EXPECT_EQ(game.frameCounter, 0);
        EXPECT_EQ(game.loopCounter, 0);
        EXPECT_EQ(game.panelIndex, 0);
    }
}

TEST_F(PlayResultsTest, APanelShowsEachFrameForFrameDelayPlusOneFrames) {
    UseSpeed(2);  // frameDelay 3
    const ReactionRun run = RunReactionToTheEnd();
    std::vector<int> expected;
    for (int loop = 0; loop < 2; ++loop) {
        for (int frame = 0; frame < 10; ++frame) expected.push_back(frame);
    }
    // Ending the second pass rewinds the panel to frame 0, which is one more change, so 21 entries
    // are expected.
    expected.push_back(0);
    EXPECT_EQ(run.firstPanelFrames, expected);

    SetUp();
    UseSpeed(2);
    game.step = StepReaction;
    for (int frame = 1; frame <= 8; ++frame) {
        RunReaction();
        // The division comes first and drops the remainder: frames 1 to 3 give 0, frames 4 to 7
        // give 180 and frame 8 gives 360.
        EXPECT_EQ(ReactionPanel(0).srcY, frame / 4 * 180) << "frame " << frame;
    }
}

TEST_F(PlayResultsTest, TheResultComesInTicksOfSpeedFrames) {
    struct Case {
        int speed;
        int flagFrame;
        int bannerFrame;
        int resultFrame;
    };
    // The events fall on ticks 1, 10 and 50, and a tick lasts as many frames as the speed. At
    // speed 5 they come in frames 5, 50 and 250.
    const Case cases[] = {{1, 1, 10, 50}, {5, 5, 50, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SetUp();
        UseSpeed(c.speed);
        game.step = StepResult;
        // The turn is not counted until the wrap-up, so the result is written to history row 0,
        // which the loop below watches.
        game.turnCount = 0;
        Sprite& bannerSprite = FrontSprite(banner);
        // The banner is 36 pixels high in the scene's layout, so at -38 it starts wholly above the
        // screen. It must end at 222.
        bannerSprite.y = -38;
        bannerSprite.fade = 0;
        FrontSprite(messageText).srcY = 300;  // line 15 was the last shown

        int flagFrame = 0;
        int bannerFrame = 0;
        int frame = 0;
        // The sound marks the frame in which the result appears, so its first recorded call ends
        // the loop.
        while (testkit::CountCalls("PlaySoundFromFile") == 0 && frame < 1000) {
            ++frame;
            RunResult();
            if (flagFrame == 0 && game.turnHistory[0][3] == 1) {
                flagFrame = frame;
                // The caption's picture row is already chosen on the first tick, long before the
                // caption is shown.
                EXPECT_EQ(FrontSprite(resultCaption).srcY, 30);
            }
            if (bannerFrame == 0 && bannerSprite.fade == 1) bannerFrame = frame;
            // The caption and the sound come in the same call, so the caption is no longer
            // required to be hidden once the sound is recorded.
            if (testkit::CountCalls("PlaySoundFromFile") == 0) {
                ASSERT_EQ(FrontSprite(resultCaption).fade, 0);
            }
        }
        EXPECT_EQ(flagFrame, c.flagFrame);
        EXPECT_EQ(bannerFrame, c.bannerFrame);
        EXPECT_EQ(frame, c.resultFrame);
        EXPECT_EQ(bannerSprite.y, 222);
        EXPECT_EQ(bannerSprite.srcY, 36);
        EXPECT_EQ(FrontSprite(resultCaption).fade, 1);
        // The counter is left at its last tick here. Clearing it falls to the wrap-up.
        EXPECT_EQ(game.frameCounter, 50);
        // Message lines are 20 pixels high, so going from 300 to 320 moves the text on by one
        // line, from 15 to 16.
        EXPECT_EQ(FrontSprite(messageText).srcY, 320);
        EXPECT_EQ(FrontSprite(messageText).fade, 1);
        EXPECT_EQ(FrontSprite(messageWindow).fade, 50);
        EXPECT_EQ(game.waitingForClick, 1);
        EXPECT_EQ(game.step, 31);
        EXPECT_EQ(Texts(testkit::CallsNamed("PlaySoundFromFile")),
                  std::vector<std::string>{R"(PlaySoundFromFile(".\SE\R01.wav",1))"});
    }
}

TEST_F(PlayResultsTest, TheWrapUpFreesTheZonesAndCountsTheTurn) {
    game.step = 40;
    for (int zone = 1; zone <= PlayZoneCount; ++zone) ZoneSprite(zone).fade = 0;
    // A srcX of 45 is one zone width into the picture and marks a picked zone. Mixing picked and
    // unpicked zones shows that both end in the same state.
    ZoneSprite(2).srcX = ZoneSprite(5).srcX = ZoneSprite(6).srcX = 45;
    FrontSprite(clickIcon).fade = 31;
    FrontSprite(progressMarker).x = 12;
    FrontSprite(banner).fade = FrontSprite(resultCaption).fade = 1;
    for (int panel = 0; panel < 3; ++panel) ReactionPanel(panel).fade = 1;
    game.frameCounter = 50;
    game.pickCount = 3;
    FrontSprite(messageText).srcY = 440;

    RunWrapUp();

    for (int zone = 1; zone <= PlayZoneCount; ++zone) {
        EXPECT_EQ(ZoneSprite(zone).srcX, 0) << zone;
        EXPECT_EQ(ZoneSprite(zone).fade, 150) << zone;
    }
    EXPECT_EQ(FrontSprite(clickIcon).fade, 0);
    // The marker moves 50 pixels a turn, from 12 to 62.
    EXPECT_EQ(FrontSprite(progressMarker).x, 62);
    EXPECT_EQ(game.turnCount, 1);
    EXPECT_EQ(FrontSprite(banner).fade, 0);
    EXPECT_EQ(FrontSprite(resultCaption).fade, 0);
    for (int panel = 0; panel < 3; ++panel) EXPECT_EQ(ReactionPanel(panel).fade, 0) << panel;
    EXPECT_EQ(game.frameCounter, 0);
    EXPECT_EQ(game.pickCount, 0);
    // The text moves on by two lines of 20 pixels, from 440 to 480.
    EXPECT_EQ(FrontSprite(messageText).srcY, 480);
    EXPECT_EQ(game.waitingForClick, 1);
    EXPECT_EQ(game.step, 41);
}

TEST_F(PlayResultsTest, TheTableListsEachTurnsPicksFromItsHistoryRow) {
    game.step = StepResultsTable;
    game.turnCount = 1;
    const int turn[4] = {5, 2, 6, 1};
    for (int column = 0; column < 4; ++column) game.turnHistory[0][column] = turn[column];
    // A pick of 3 would give a srcY of 30, which is in none of the expected cells, so reading the
    // current picks would be noticed.
    game.picks[0] = game.picks[1] = game.picks[2] = 3;  // the table reads the history
    FrontSprite(messageText).fade = 1;
    FrontSprite(messageWindow).fade = 50;

    ShowResultsTable();

    const Sprite& panel = FrontSprite(resultsPanel);
    // The height is 16 pixels a row plus 1, so one row gives 17. The lower edge stays at 477,
    // which puts the top at 460.
    EXPECT_EQ(panel.height, 17);
    EXPECT_EQ(panel.y, 460);
    EXPECT_EQ(panel.fade, 50);
    // Picks count from 1 and names are 15 pixels high, so pick 5 is found at (5 - 1) * 15 = 60.
    const int nameRow[3] = {60, 15, 75};
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        // Rows start one pixel below the panel's top edge.
        EXPECT_EQ(ResultCell(0, column).y, 461);
        EXPECT_EQ(ResultCell(0, column).srcY, nameRow[column]);
        EXPECT_EQ(ResultCell(0, column).fade, 1);
        EXPECT_EQ(ResultCell(1, column).fade, 0);
    }
    EXPECT_EQ(ResultMark(0).y, 461);
    EXPECT_EQ(ResultMark(0).srcY, 15);
    EXPECT_EQ(ResultMark(0).fade, 1);
    EXPECT_EQ(ResultMark(1).fade, 0);

    const Sprite& icon = FrontSprite(clickIcon);
    EXPECT_EQ(icon.fade, 1);
    EXPECT_EQ(icon.srcX, 0);
    EXPECT_EQ(icon.x, 160);
    EXPECT_EQ(icon.y, 432);
    EXPECT_EQ(Texts(testkit::CallsNamed("PlaySoundFromFile")),
              std::vector<std::string>{R"(PlaySoundFromFile(".\SE\04.wav",1))"});
    EXPECT_EQ(FrontSprite(messageText).fade, 0);
    EXPECT_EQ(FrontSprite(messageWindow).fade, 0);
    EXPECT_EQ(game.waitingForClick, 1);
    EXPECT_EQ(game.step, 43);
}

TEST_F(PlayResultsTest, AFullTableGrowsUpFromTheSameLowerEdge) {
    game.turnCount = TurnHistoryRows;
    for (int row = 0; row < TurnHistoryRows; ++row) {
        // Adding 1 after the remainder keeps the picks within 1 to 6, and the shift by column
        // makes neighbouring cells differ.
        for (int column = 0; column < 3; ++column) game.turnHistory[row][column] = 1 + (row + column) % 6;
        game.turnHistory[row][3] = 1;
    }
    FrontSprite(coverSprite).fade = 9;  // the record after the table's

    ShowResultsTable();

    // Eight rows give 8 * 16 + 1 = 129, and 477 - 129 = 348 keeps the lower edge where it is for
    // one row.
    EXPECT_EQ(FrontSprite(resultsPanel).height, 129);
    EXPECT_EQ(FrontSprite(resultsPanel).y, 348);
    for (int row = 0; row < TurnHistoryRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ResultCell(row, 2).y, 349 + 16 * row);
        // The pick in column 2 is 1 + (row + 2) % 6, so the 1 cancels out and the remainder itself
        // selects the name.
        EXPECT_EQ(ResultCell(row, 2).srcY, 15 * ((row + 2) % 6));
        EXPECT_EQ(ResultMark(row).y, 349 + 16 * row);
    }
    EXPECT_EQ(FrontSprite(coverSprite).fade, 9);
}

TEST_F(PlayResultsTest, ClosingTheTableMovesTheIconAndKeepsItsBlink) {
    game.turnCount = 1;
    game.turnHistory[0][0] = game.turnHistory[0][1] = game.turnHistory[0][2] = 4;
    game.turnHistory[0][3] = 1;
    game.step = StepResultsTable;
    ShowResultsTable();
    // Opening the table sets the icon's fade to 1, so a different value is needed to tell a kept
    // blink from a restarted one.
    FrontSprite(clickIcon).fade = 41;  // mid-blink
    game.step = 44;
    game.waitingForClick = 0;

    CloseResultsTable();

    const Sprite& icon = FrontSprite(clickIcon);
    EXPECT_EQ(icon.fade, 41);
    EXPECT_EQ(icon.srcX, 50);
    EXPECT_EQ(icon.x, 58);
    EXPECT_EQ(icon.y, 30);
    EXPECT_EQ(FrontSprite(resultsPanel).fade, 0);
    // One turn was counted, so row 0 is the row that had been shown and has to be hidden again.
    for (int column = 0; column < 3; ++column) EXPECT_EQ(ResultCell(0, column).fade, 0) << column;
    EXPECT_EQ(ResultMark(0).fade, 0);
    EXPECT_EQ(game.step, 46);
    EXPECT_EQ(game.waitingForClick, 0);
}

}  // namespace
