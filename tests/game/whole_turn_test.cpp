// One whole play turn through the real frame loop: from the title's click on
// its third item to the title's return, with a player that presses the left
// button for one frame at a time, picks zones 2 and 5, takes 2 back, picks 1
// and 6 and chooses the left button. The frames at which each part of the
// turn begins are counted by hand from the turn's rules:
//   opening      127 frames of cover, 1 frame of pause, 26 of banner: line 0 in frame 155
//   each block   the frame of its click; the player clicks every other frame
//   pick pause   35 x speed + 1 frames after the third pick
//   reaction     35 x speed + 1 frames of pause, then 3 panels x 20 x (frameDelay + 1)
//   result       50 x speed frames
//   fade-out     127 frames from the click that leaves line 29
// The title's lighting frame is the kit's frame 0, so the turn's frame n is
// the kit's frame n.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "play.h"
#include "recording_kit.h"
#include "turn_start.h"

namespace {

using Strings = std::vector<std::string>;

using turnplayer::Player;

// Clicking a picked zone again takes it back.
const std::vector<int> ZoneClicks = {2, 5, 2, 1, 6};
// The pick sounds drawn: S01, S03, S02, S01.
const std::vector<int> PickSoundDraws = {0, 2, 1, 0};

constexpr int Speeds[] = {1, 5};
constexpr int SpeedRuns = 2;

// What a frame left behind, as far as the milestones need it.
struct Snapshot {
    int frame;
    int screen;
    int step;
    bool textShown;  // the message window and its text on
    int textSrcY, textY, textHeight;
    bool panelShown[3];
};

Snapshot TakeSnapshot(int frame) {
    const Sprite& text = FrontSprite(messageText);
    Snapshot shot{frame, game.screen, game.step, false, text.srcY, text.y, text.height, {}};
    shot.textShown = game.screen == ScreenPlay && text.fade == 1 && FrontSprite(messageWindow).fade == 50;
    for (int panel = 0; panel < 3; ++panel) shot.panelShown[panel] = ReactionPanel(panel).fade == 1;
    return shot;
}

// Every message block of the turn, in order: its text band and where it stands.
struct MessageBlock {
    int srcY, y, height;
    int frame[SpeedRuns];
};
const MessageBlock MessageBlocks[] = {
    // srcY   y  height   speed 1  speed 5     lines
    {   0, 430, 20, { 155,  155}},  // 0
    {  20, 420, 20, { 156,  156}},  // 1
    {  40, 420, 20, { 158,  158}},  // 2
    {  60, 420, 40, { 160,  160}},  // 3-4
    { 100, 430, 20, { 162,  162}},  // 5
    { 120, 420, 40, { 164,  164}},  // 6-7, the zones shown
    { 160, 420, 40, { 166,  166}},  // 8-9
    { 200, 420, 40, { 168,  168}},  // 10-11; the next click hides them: picking
    { 240, 420, 40, { 221,  361}},  // 12-13, the choice scene
    { 280, 420, 20, { 222,  362}},  // 14
    { 300, 420, 20, { 227,  367}},  // 15, by the choice click
    { 320, 420, 20, { 435, 1575}},  // 16, the result
    { 340, 420, 40, { 436, 1576}},  // 17-18
    { 380, 420, 40, { 438, 1578}},  // 19-20
    { 420, 420, 20, { 440, 1580}},  // 21
    { 440, 420, 40, { 442, 1582}},  // 22-23
    { 480, 420, 40, { 444, 1584}},  // 24-25, the wrap-up
    { 520, 420, 40, { 449, 1589}},  // 26-27, after the results table
    { 560, 420, 20, { 450, 1590}},  // 28
    { 580, 430, 20, { 452, 1592}},  // 29
};

enum Watch { StepReached, PanelShown, TitleBack };
struct Milestone {
    const char* what;
    Watch watch;
    int value;
    int frame[SpeedRuns];
};
const Milestone Milestones[] = {
    // what                              watch        value  speed 1  speed 5
    {"start pause",                      StepReached,  1, { 127,  127}},
    {"banner rise",                      StepReached,  2, { 128,  128}},
    {"picking",                          StepReached, 18, { 170,  170}},
    {"pause after the third pick",       StepReached, 19, { 185,  185}},
    {"choice scene, waiting",            StepReached, 20, { 221,  361}},
    {"choice",                           StepReached, 24, { 224,  364}},
    {"chosen, waiting",                  StepReached, 26, { 227,  367}},
    {"pause before the reaction",        StepReached, 28, { 229,  369}},
    {"reaction",                         StepReached, 29, { 265,  545}},
    {"panel 0 plays",                    PanelShown,   0, { 265,  545}},
    {"panel 1 plays",                    PanelShown,   1, { 305,  805}},
    {"panel 2 plays",                    PanelShown,   2, { 345, 1065}},
    {"result",                           StepReached, 30, { 385, 1325}},
    {"result shown, waiting",            StepReached, 31, { 435, 1575}},
    {"results table, waiting",           StepReached, 43, { 446, 1586}},
    {"results table closed",             StepReached, 46, { 448, 1588}},
    {"fade-out",                         StepReached, 52, { 454, 1594}},
    {"title back",                       TitleBack,    0, { 580, 1720}},
};

bool Reached(const Milestone& milestone, const Snapshot& shot) {
    switch (milestone.watch) {
    case StepReached: return shot.screen == ScreenPlay && shot.step == milestone.value;
    case PanelShown: return shot.screen == ScreenPlay && shot.panelShown[milestone.value];
    case TitleBack: return shot.screen == ScreenTitle;
    }
    return false;
}

std::string BlockText(int srcY, int y, int height, int frame) {
    return "srcY " + std::to_string(srcY) + " at y " + std::to_string(y) + ", " + std::to_string(height) +
           " high: frame " + std::to_string(frame);
}

// The blocks in the order they came up: a frame whose shown text differs from
// the frame before it.
Strings ShownBlocks(const std::vector<Snapshot>& shots) {
    Strings blocks;
    const Snapshot* previous = nullptr;
    for (const Snapshot& shot : shots) {
        const bool changed = !previous || !previous->textShown || previous->textSrcY != shot.textSrcY ||
                             previous->textY != shot.textY || previous->textHeight != shot.textHeight;
        if (shot.textShown && changed) blocks.push_back(BlockText(shot.textSrcY, shot.textY, shot.textHeight, shot.frame));
        previous = &shot;
    }
    return blocks;
}

std::string CallAt(const testkit::KitCall& call) {
    return call.Text() + " @" + std::to_string(call.frame);
}

Strings CallsAt(const std::vector<testkit::KitCall>& calls) {
    Strings texts;
    for (const testkit::KitCall& call : calls) texts.push_back(CallAt(call));
    return texts;
}

// The results table's one row, as step 42 left it.
struct TableRow {
    int cellSrcY[3], cellY[3], cellFade[3];
    int markSrcY, markY, markFade;
    int panelY, panelHeight;
};

TableRow ReadTableRow() {
    TableRow row{};
    for (int column = 0; column < 3; ++column) {
        row.cellSrcY[column] = ResultCell(0, column).srcY;
        row.cellY[column] = ResultCell(0, column).y;
        row.cellFade[column] = ResultCell(0, column).fade;
    }
    row.markSrcY = ResultMark(0).srcY;
    row.markY = ResultMark(0).y;
    row.markFade = ResultMark(0).fade;
    row.panelY = FrontSprite(resultsPanel).y;
    row.panelHeight = FrontSprite(resultsPanel).height;
    return row;
}

TEST(WholeTurnTest, FromTheTitleClickBackToTheTitleFrameByFrame) {
    for (int run = 0; run < SpeedRuns; ++run) {
        const int speed = Speeds[run];
        SCOPED_TRACE("speed " + std::to_string(speed));
        testkit::AssetFolder folder;
        ASSERT_NO_FATAL_FAILURE(turnplayer::StartTurnFromTheTitle(speed));
        testkit::QueueRandom(PickSoundDraws);
        const int music = game.musicHandle;

        std::vector<Snapshot> shots = {TakeSnapshot(1)};
        Player player{ZoneClicks};
        Strings panelPictures;
        TableRow table{};
        bool tableSeen = false;
        for (int frame = 2; game.screen == ScreenPlay && frame <= 3000; ++frame) {
            testkit::SetInput(player.NextFrame());
            RunFrame();
            shots.push_back(TakeSnapshot(frame));
            if (game.step == 26 && panelPictures.empty()) {
                for (int panel = 0; panel < 3; ++panel) panelPictures.push_back(testkit::GraphPath(ReactionPanel(panel).picture));
            }
            if (game.step == 43 && !tableSeen) {
                table = ReadTableRow();
                tableSeen = true;
            }
        }
        ASSERT_EQ(game.screen, ScreenTitle);
        ASSERT_FALSE(testkit::LogOverflowed());
        const int lastFrame = shots.back().frame;

        Strings expectedBlocks;
        for (const MessageBlock& block : MessageBlocks)
            expectedBlocks.push_back(BlockText(block.srcY, block.y, block.height, block.frame[run]));
        EXPECT_EQ(ShownBlocks(shots), expectedBlocks);

        Strings expectedMilestones, milestones;
        for (const Milestone& milestone : Milestones) {
            expectedMilestones.push_back(std::string(milestone.what) + ": frame " + std::to_string(milestone.frame[run]));
            int reached = 0;
            for (const Snapshot& shot : shots) {
                if (Reached(milestone, shot)) {
                    reached = shot.frame;
                    break;
                }
            }
            milestones.push_back(std::string(milestone.what) + ": frame " + std::to_string(reached));
        }
        EXPECT_EQ(milestones, expectedMilestones);
        EXPECT_EQ(lastFrame, Milestones[std::size(Milestones) - 1].frame[run]);

        // The effects: four picks and a take-back, the result, the table.
        const int result = MessageBlocks[11].frame[run];
        const int tableShown = result + 11;
        EXPECT_EQ(CallsAt(testkit::CallsNamed("PlaySoundFromFile")),
                  (Strings{R"(PlaySoundFromFile(".\SE\S01.wav",1) @173)", R"(PlaySoundFromFile(".\SE\S03.wav",1) @176)",
                           R"(PlaySoundFromFile(".\SE\03.wav",1) @179)", R"(PlaySoundFromFile(".\SE\S02.wav",1) @182)",
                           R"(PlaySoundFromFile(".\SE\S01.wav",1) @185)",
                           R"(PlaySoundFromFile(".\SE\R01.wav",1) @)" + std::to_string(result),
                           R"(PlaySoundFromFile(".\SE\04.wav",1) @)" + std::to_string(tableShown)}));

        // The reaction panels follow the picks after the take-back: 5, 1, 6,
        // loaded by the choice click.
        const int chosen = MessageBlocks[10].frame[run];
        EXPECT_EQ(panelPictures, (Strings{R"(.\GDF\H-05.gd)", R"(.\GDF\H-01.gd)", R"(.\GDF\H-06.gd)"}));
        Strings reactionLoads;
        for (const testkit::KitCall& call : testkit::CallsNamed("LoadGraphFile"))
            if (call.text.rfind(R"(.\GDF\H-)", 0) == 0) reactionLoads.push_back(CallAt(call));
        const std::string at = " @" + std::to_string(chosen);
        EXPECT_EQ(reactionLoads, (Strings{R"(LoadGraphFile(".\GDF\H-05.gd"))" + at, R"(LoadGraphFile(".\GDF\H-01.gd"))" + at,
                                          R"(LoadGraphFile(".\GDF\H-06.gd"))" + at}));

        // The table's row names zones 5, 1 and 6 with result 1's mark, at the
        // bottom of the screen.
        ASSERT_TRUE(tableSeen);
        EXPECT_EQ((std::vector<int>(table.cellSrcY, table.cellSrcY + 3)), (std::vector<int>{60, 0, 75}));
        EXPECT_EQ((std::vector<int>(table.cellY, table.cellY + 3)), (std::vector<int>{461, 461, 461}));
        EXPECT_EQ((std::vector<int>(table.cellFade, table.cellFade + 3)), (std::vector<int>{1, 1, 1}));
        EXPECT_EQ(table.markSrcY, 15);
        EXPECT_EQ(table.markY, 461);
        EXPECT_EQ(table.markFade, 1);
        EXPECT_EQ(table.panelY, 460);
        EXPECT_EQ(table.panelHeight, 17);
        EXPECT_EQ((std::vector<int>(game.turnHistory[0], game.turnHistory[0] + 4)), (std::vector<int>{5, 1, 6, 1}));

        // The music loops from the turn's first frame and stops only at its end.
        const std::string musicText = std::to_string(music);
        EXPECT_EQ(CallsAt(testkit::CallsNamed("PlaySoundHandle")), (Strings{"PlaySoundHandle(" + musicText + ",2,1) @1"}));
        Strings musicStops;
        for (const testkit::KitCall& call : testkit::CallsNamed("StopSoundHandle"))
            if (call.ints[0] == music) musicStops.push_back(CallAt(call));
        const std::string end = " @" + std::to_string(lastFrame);
        // The turn stops it, then the title's scene load does again.
        EXPECT_EQ(musicStops, (Strings{"StopSoundHandle(" + musicText + ")" + end, "StopSoundHandle(" + musicText + ")" + end}));
        EXPECT_FALSE(testkit::IsSoundPlaying(music));
        EXPECT_EQ(testkit::CountCalls("DeleteSoundHandle"), 0);

        EXPECT_EQ(CallsAt(testkit::CallsNamed("WaitMilliseconds")),
                  (Strings{"WaitMilliseconds(1200) @128", "WaitMilliseconds(1000)" + end}));
        EXPECT_EQ(testkit::WaitedMilliseconds(), 1200 + 1000);

        // The title is back, laid out but not yet updated, and drawn in the
        // turn's last frame; only its own pictures are alive.
        EXPECT_EQ(game.quitRequested, 0);
        EXPECT_EQ(game.step, 0);
        EXPECT_EQ(testkit::GraphPath(game.backdrop.picture), R"(.\GDF\A-01.gd)");
        for (int item = 1; item <= 6; ++item) {
            SCOPED_TRACE("menu item " + std::to_string(item));
            EXPECT_EQ(testkit::GraphPath(FrontSprite(item).picture), R"(.\GDF\A-02.gd)");
            EXPECT_EQ(FrontSprite(item).y, 240 + 30 * item);
            EXPECT_EQ(FrontSprite(item).fade, 100);
        }
        EXPECT_EQ(testkit::GraphPath(FrontSprite(15).picture), R"(.\GDF\A-99.gd)");
        EXPECT_EQ(testkit::LiveGraphCount(), 6);
        const std::vector<testkit::KitCall> lastDrawing = testkit::DrawingInFrame(lastFrame);
        ASSERT_FALSE(lastDrawing.empty());
        EXPECT_EQ(lastDrawing[0].Text(), "DrawPartGraph(0,0,0,0,640,480," + std::to_string(game.backdrop.picture) + ",0,0)");
        EXPECT_EQ(game.unlocked[0], 1);
        EXPECT_EQ(game.unlocked[1], 0);
        EXPECT_EQ(game.allUnlocked, 0);

        // Every masked file is left as it was found.
        for (const testkit::GameAsset& asset : testkit::GameAssets()) {
            if (asset.kind != testkit::AssetKind::MaskedPicture) continue;
            const std::vector<unsigned char> bytes = testkit::ReadFileBytes(asset.path);
            ASSERT_GE(bytes.size(), 2u) << asset.path;
            EXPECT_TRUE(bytes[0] == ' ' && bytes[1] == ' ') << asset.path;
        }
    }
}

}  // namespace
