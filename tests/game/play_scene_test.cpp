// The play scene: the turn reset, the music, and the layout a turn starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.h"
#include "recording_kit.h"

namespace {

std::string PicturePath(const char* name) { return std::string(".\\GDF\\") + name + ".gd"; }

// Unlike a test of one step, these load the whole scene and then inspect the records and the calls
// the kit has recorded.
class PlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
        ApplyDefaults();
    }

    // What the previous scene might have left: every record shown, sized
    // and pointing at some picture.
    static void SpoilEveryRecord() {
        // The values 99, 3 and 7 for picture, width and fade differ from what the layout gives any
        // record, so finding them later proves that the scene left the field alone.
        for (Sprite& sprite : game.backSprites) sprite = Sprite{99, 3, 3, 3, 3, 7, 0, 0, 3, 3, 0};
        for (Sprite& sprite : game.frontSprites) sprite = Sprite{99, 3, 3, 3, 3, 7, 0, 0, 3, 3, 0};
    }

    // The screen has to be set before the load, because the scene lays out the message records
    // just for ScreenPlay.
    static void LoadPlayScene() {
        game.screen = ScreenPlay;
        LoadScene(ScenePlay);
    }

    // Returns the paths in call order, so tests can check both order and number. A picture whose
    // file is missing does not appear, as no kit call is made for it.
    static std::vector<std::string> LoadedPictures() {
        std::vector<std::string> paths;
        for (const testkit::KitCall& call : testkit::CallsNamed("LoadGraphFile")) paths.push_back(call.text);
        return paths;
    }

    testkit::AssetFolder folder;
};

// Array and record say where to find the sprite, and the rest is what it must hold. ExpectLayout
// does not read the first two, so callers that already have the sprite may pass placeholders
// there.
struct RecordLayout {
    SpriteArray array;
    int record;
    const char* picture;  // nullptr: no picture of this scene
    int x, y, width, height, fade, srcX, srcY;
};

// Every play record but the results cells and marks, which follow a rule.
const RecordLayout expectedLayout[] = {
    {BackArray, 0, "A-00B", 0, 0, 640, 480, 0, 0, 0},
    {BackArray, 1, "G-04", 60, 130, 45, 45, 0, 0, 0},
    {BackArray, 2, "G-04", 135, 140, 45, 45, 0, 0, 0},
    {BackArray, 3, "G-04", 450, 350, 45, 45, 0, 0, 0},
    {BackArray, 4, "G-04", 485, 430, 45, 45, 0, 0, 0},
    {BackArray, 5, "G-04", 387, 243, 45, 45, 0, 0, 0},
    {BackArray, 6, "G-04", 460, 85, 45, 45, 0, 0, 0},
    {BackArray, 7, "G-04", 0, 0, 45, 45, 0, 0, 0},
    {BackArray, 8, "G-04", 0, 0, 45, 45, 0, 0, 0},
    {BackArray, 9, "G-04", 0, 0, 45, 45, 0, 0, 0},
    {BackArray, 10, "G-04", 0, 0, 45, 45, 0, 0, 0},
    {BackArray, 11, nullptr, 200, 50, 240, 180, 0, 0, 0},
    {BackArray, 12, nullptr, 40, 280, 240, 180, 0, 0, 0},
    {BackArray, 13, nullptr, 360, 280, 240, 180, 0, 0, 0},
    {FrontArray, 0, "G-01", 10, 5, 420, 19, 1, 0, 0},
    {FrontArray, 1, "G-02", 12, 7, 16, 15, 0, 0, 0},
    {FrontArray, 2, "G-03", 617, 5, 19, 37, 30, 0, 0},
    {FrontArray, 3, "G-05", 234, 222, 172, 36, 0, 0, 0},
    {FrontArray, 4, "G-07", 270, 270, 103, 30, 0, 0, 0},
    {FrontArray, 5, "G-06", 154, 173, 131, 133, 0, 0, 0},
    {FrontArray, 6, "G-06", 355, 173, 131, 133, 0, 131, 0},
    {FrontArray, 7, "G-08", 77, 265, 165, 45, 0, 0, 0},
    {FrontArray, 8, "G-08", 397, 265, 165, 45, 0, 0, 45},
    {FrontArray, 9, "G-10", 0, 100, 107, 20, 0, 0, 0},
    {FrontArray, 10, "G-13", 6, 0, 330, 129, 0, 0, 0},
    {FrontArray, 43, "E-01", 0, 0, 25, 25, 0, 0, 0},
    {FrontArray, 44, "E-03", 90, 410, 460, 60, 0, 0, 0},
    {FrontArray, 45, "E-02", 100, 430, 440, 20, 0, 0, 0},
    {FrontArray, 46, "A-00B", 0, 0, 640, 480, 1, 0, 0},
};

// Compares a sprite with its expected layout. A null picture skips the picture checks but still
// compares position, size, fade and source. EXPECT is used rather than ASSERT, so one run reports
// every field that differs.
void ExpectLayout(const Sprite& sprite, const RecordLayout& expected) {
    if (expected.picture) {
        EXPECT_EQ(testkit::GraphPath(sprite.picture), PicturePath(expected.picture));
        // The path alone would not show that the handle can still be drawn with, so the graph must
        // also be live.
        EXPECT_TRUE(testkit::IsGraphLive(sprite.picture));
    }
    EXPECT_EQ(sprite.x, expected.x);
    EXPECT_EQ(sprite.y, expected.y);
    EXPECT_EQ(sprite.width, expected.width);
    EXPECT_EQ(sprite.height, expected.height);
    EXPECT_EQ(sprite.fade, expected.fade);
    EXPECT_EQ(sprite.srcX, expected.srcX);
    EXPECT_EQ(sprite.srcY, expected.srcY);
}

TEST_F(PlaySceneTest, CompleteLoadLaysOutEveryRecordOfTheTurn) {
    // Without this, a field the scene forgot to write could pass as a correct zero left by the
    // reset.
    SpoilEveryRecord();
    LoadPlayScene();

    EXPECT_EQ(game.quitRequested, 0);
    // Each picture is loaded once even where several records share it, as with G-04 for back
    // records 1 to 10. The order matters to the failure tests: S-01 comes first and E-02 last.
    const std::vector<std::string> loadOrder = {
        PicturePath("S-01"), PicturePath("G-01"), PicturePath("G-02"), PicturePath("G-03"),
        PicturePath("G-05"), PicturePath("G-07"), PicturePath("G-06"), PicturePath("G-08"),
        PicturePath("G-10"), PicturePath("G-13"), PicturePath("G-14"), PicturePath("G-17"),
        PicturePath("A-00B"), PicturePath("G-04"), PicturePath("E-01"), PicturePath("E-03"),
        PicturePath("E-02"),
    };
    EXPECT_EQ(LoadedPictures(), loadOrder);

    EXPECT_EQ(testkit::GraphPath(game.backdrop.picture), PicturePath("S-01"));
    EXPECT_EQ(game.backdrop.shown, 1);
    EXPECT_EQ(game.backdrop.width, 640);
    EXPECT_EQ(game.backdrop.height, 480);

    for (const RecordLayout& expected : expectedLayout) {
        SCOPED_TRACE((expected.array == BackArray ? "back " : "front ") + std::to_string(expected.record));
        ExpectLayout(SpriteAt(expected.array, expected.record), expected);
    }
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(column));
            // The columns start at 7, 96 and 185, and a width of 86 leaves gaps of 3 pixels. The y
            // stays 0 here because rows get their height on the screen when the table opens.
            ExpectLayout(ResultCell(row, column), {FrontArray, 0, "G-14", 7 + 89 * column, 0, 86, 15, 0, 0, 0});
        }
        SCOPED_TRACE("mark " + std::to_string(row));
        ExpectLayout(ResultMark(row), {FrontArray, 0, "G-17", 276, 0, 59, 15, 0, 0, 0});
    }
    // Comparing addresses pins the record numbers. Cells run row by row from record 11, so row 2,
    // column 1 is 11 + 2 * 3 + 1 = 18. Marks follow from record 35, so mark 2 is 37.
    EXPECT_EQ(&ResultCell(2, 1), &FrontSprite(18));
    EXPECT_EQ(FrontSprite(18).x, 96);
    EXPECT_EQ(&ResultMark(2), &FrontSprite(37));
    EXPECT_EQ(FrontSprite(37).x, 276);

    // One A-00B picture serves both the overlay and the cover.
    EXPECT_EQ(FrontSprite(coverSprite).picture, BackSprite(darkOverlay).picture);
    // The reaction panels keep their old picture until the choice loads theirs.
    for (int panel = 0; panel < 3; ++panel) EXPECT_EQ(ReactionPanel(panel).picture, 99);
    // Back records 14 and up belong to no play role and keep what they had.
    for (int record = 14; record < BackSpriteCount; ++record) EXPECT_EQ(BackSprite(record).fade, 7);

    // Back records 7 to 10 get the zone picture too, but they sit at 0,0 and are not counted.
    EXPECT_EQ(game.zoneCount, 6);
    EXPECT_EQ(game.pickCount, 0);
    EXPECT_EQ(game.turnCount, 0);
    EXPECT_TRUE(testkit::IsSoundLive(game.musicHandle));
    EXPECT_EQ(testkit::SoundPath(game.musicHandle), ".\\SE\\00.wav");
    // Loading leaves the music silent. It is started by the first frame of the turn.
    EXPECT_FALSE(testkit::IsSoundPlaying(game.musicHandle));
}

TEST_F(PlaySceneTest, FirstDrawShowsTheCoverOverTheBackdropBarAndOrnament) {
    LoadPlayScene();
    // Drops the calls made while loading, so the list below has to match the drawing exactly and
    // any extra call fails the test.
    testkit::ClearCalls();
    DrawSprites();

    // The source position is fixed at 0,0 because all the sprites visible in this first draw start
    // at the corner of their picture.
    auto draw = [](int x, int y, int width, int height, int picture, int transparent) {
        return "DrawPartGraph(" + std::to_string(x) + "," + std::to_string(y) + ",0,0," + std::to_string(width) +
               "," + std::to_string(height) + "," + std::to_string(picture) + "," + std::to_string(transparent) +
               ",0)";
    };
    // Records with a fade of 0 are not drawn, and a fade of 1 draws without a blend. The
    // ornament's fade of 30 gives a blend of 255 - 30 = 225, which is set back afterwards so that
    // the cover is drawn solid.
    EXPECT_EQ(testkit::Texts(testkit::Calls()),
              (std::vector<std::string>{
                  draw(0, 0, 640, 480, game.backdrop.picture, 0),
                  draw(10, 5, 420, 19, FrontSprite(progressBar).picture, 1),
                  "SetDrawBlend(1,225)",
                  draw(617, 5, 19, 37, FrontSprite(cornerOrnament).picture, 1),
                  "SetDrawBlend(0,0)",
                  draw(0, 0, 640, 480, FrontSprite(coverSprite).picture, 1),
              }));
}

TEST_F(PlaySceneTest, SceneForAnotherScreenLeavesTheMessageRecordsAlone) {
    SpoilEveryRecord();
    // The scene and the screen are separate values, so the play scene can be loaded while another
    // screen is current.
    game.screen = ScreenTitle;
    LoadScene(ScenePlay);

    EXPECT_EQ(game.quitRequested, 0);
    // G-04 comes just before the three message pictures in the full order, so ending on it shows
    // that none of those was loaded.
    EXPECT_EQ(LoadedPictures().back(), PicturePath("G-04"));
    for (int record : {clickIcon, messageWindow, messageText}) {
        SCOPED_TRACE(record);
        EXPECT_EQ(FrontSprite(record).picture, 99);
        EXPECT_EQ(FrontSprite(record).fade, 7);
        EXPECT_EQ(FrontSprite(record).width, 3);
    }
    // The cover is laid out whatever the screen is; the message records alone depend on it.
    EXPECT_EQ(FrontSprite(coverSprite).width, 640);
}

TEST_F(PlaySceneTest, MissingBackdropLeavesOnlyTheTurnResetAndTheMusic) {
    // The backdrop is the first picture of the scene, so its failure stops the layout before any
    // record is reached.
    testkit::RemoveFile(R"(.\GDF\S-01.gd)");
    SpoilEveryRecord();
    // Counts other than zero are needed here, or the reset checked below could not be told from
    // doing nothing.
    game.turnCount = 1;
    game.pickCount = 3;
    LoadPlayScene();

    EXPECT_EQ(game.quitRequested, 1);
    EXPECT_EQ(game.backdrop.picture, -1);
    EXPECT_EQ(game.backdrop.shown, 0);
    EXPECT_EQ(game.backdrop.width, 0);
    EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), 0);  // a missing masked file never reaches the kit
    EXPECT_TRUE(testkit::IsSoundLive(game.musicHandle));

    // The turn reset is in place ...
    EXPECT_EQ(game.zoneCount, 6);
    EXPECT_EQ(game.turnCount, 0);
    EXPECT_EQ(game.pickCount, 0);
    EXPECT_EQ(FrontSprite(progressMarker).x, 12);
    EXPECT_EQ(FrontSprite(progressMarker).fade, 0);
    EXPECT_EQ(FrontSprite(banner).y, 222);
    EXPECT_EQ(FrontSprite(banner).fade, 0);
    EXPECT_EQ(BackSprite(darkOverlay).fade, 0);
    // The reset shows the cover by its fade alone. Its size comes with the layout, which is why
    // the width below is still the spoiled 3.
    EXPECT_EQ(FrontSprite(coverSprite).fade, 1);
    // ... and nothing of the layout.
    EXPECT_EQ(FrontSprite(progressBar).fade, 7);
    EXPECT_EQ(FrontSprite(progressBar).picture, 99);
    EXPECT_EQ(FrontSprite(coverSprite).width, 3);
    EXPECT_EQ(ZoneSprite(1).fade, 7);
}

TEST_F(PlaySceneTest, MissingTextPictureFailsOnlyAfterEverythingElse) {
    // This picture is the last to be loaded, so its failure can affect no record but its own.
    testkit::RemoveFile(R"(.\GDF\E-02.gd)");
    SpoilEveryRecord();
    LoadPlayScene();

    EXPECT_EQ(game.quitRequested, 1);
    // The failed handle is stored in the record, but the size is not set after it, so the width
    // keeps the spoiled value.
    EXPECT_EQ(FrontSprite(messageText).picture, -1);
    EXPECT_EQ(FrontSprite(messageText).width, 3);
    // One fewer than the 17 pictures of a complete load.
    EXPECT_EQ(LoadedPictures().size(), 16u);
    EXPECT_EQ(game.backdrop.shown, 1);
    for (const RecordLayout& expected : expectedLayout) {
        // The failed record was checked above and would not match its layout, so the comparison
        // passes over it.
        if (expected.array == FrontArray && expected.record == messageText) continue;
        SCOPED_TRACE((expected.array == BackArray ? "back " : "front ") + std::to_string(expected.record));
        ExpectLayout(SpriteAt(expected.array, expected.record), expected);
    }
    EXPECT_TRUE(testkit::IsSoundLive(game.musicHandle));
}

TEST_F(PlaySceneTest, MissingMusicLeavesTheSceneWhole) {
    testkit::RemoveFile(R"(.\SE\00.wav)");
    LoadPlayScene();

    EXPECT_EQ(game.musicHandle, -1);
    // A missing picture asks the game to quit, but missing music does not.
    EXPECT_EQ(game.quitRequested, 0);
    EXPECT_EQ(LoadedPictures().size(), 17u);
    EXPECT_EQ(FrontSprite(coverSprite).fade, 1);

    // The turn starts all the same, its music call rejected.
    RunFrame();
    EXPECT_EQ(testkit::Texts(testkit::CallsNamed("PlaySoundHandle")),
              (std::vector<std::string>{"PlaySoundHandle(-1,2,1)"}));
    // The cover starts to fade in the same frame, going from 1 to 3, so the rejected music call
    // does not hold up the turn.
    EXPECT_EQ(FrontSprite(coverSprite).fade, 3);
}

TEST_F(PlaySceneTest, OnlyLaterPlayScenesDeleteThePreviousMusic) {
    LoadPlayScene();
    EXPECT_EQ(testkit::CountCalls("DeleteSoundHandle"), 0);
    // The next load overwrites game.musicHandle, so the old value is kept to check that this very
    // sound was deleted.
    const int firstMusic = game.musicHandle;

    // A finished turn: counted, zones picked, the marker moved on.
    game.turnCount = 1;
    game.pickCount = 3;
    for (int zone = 1; zone <= 6; ++zone) ZoneSprite(zone).srcX = 45;
    FrontSprite(progressMarker).x = 62;
    testkit::ClearCalls();
    LoadPlayScene();

    // Filters the record down to the two kinds of sound call but keeps their order, since the old
    // music must be deleted before the new one is loaded.
    std::vector<std::string> soundCalls;
    for (const testkit::KitCall& call : testkit::Calls()) {
        if (call.name == "DeleteSoundHandle" || call.name == "LoadSoundFile") soundCalls.push_back(call.Text());
    }
    EXPECT_EQ(soundCalls, (std::vector<std::string>{"DeleteSoundHandle(" + std::to_string(firstMusic) + ",0)",
                                                    R"(LoadSoundFile(".\SE\00.wav"))"}));
    EXPECT_FALSE(testkit::IsSoundLive(firstMusic));
    EXPECT_TRUE(testkit::IsSoundLive(game.musicHandle));
    EXPECT_EQ(game.turnCount, 0);
    EXPECT_EQ(game.pickCount, 0);
    // The zones were set to 45 above, so a zero here shows that a new scene clears the picks of
    // the turn before.
    for (int zone = 1; zone <= 6; ++zone) EXPECT_EQ(ZoneSprite(zone).srcX, 0);
    EXPECT_EQ(FrontSprite(progressMarker).x, 12);

    // A failed music load hands -1 to the next play scene, which the kit rejects.
    testkit::RemoveFile(R"(.\SE\00.wav)");
    LoadPlayScene();
    EXPECT_EQ(game.musicHandle, -1);
    // The failing load has itself deleted the music before it. Clearing here leaves just the call
    // made by the load that inherits the -1.
    testkit::ClearCalls();
    LoadPlayScene();
    EXPECT_EQ(testkit::Texts(testkit::CallsNamed("DeleteSoundHandle")),
              (std::vector<std::string>{"DeleteSoundHandle(-1,0)"}));
    // Neither the failed music loads nor the rejected delete asks the game to quit.
    EXPECT_EQ(game.quitRequested, 0);
}

}  // namespace
