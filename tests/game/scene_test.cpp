// The scene loader's common frame, the masked picture files, the layout
// tables and the numbered asset names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game.h"
#include "recording_kit.h"

namespace {

using testkit::Texts;
using Bytes = std::vector<unsigned char>;

const char* const MaskedFile = R"(.\GDF\A-02.gd)";

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        testkit::ResetKit();
    }

    testkit::AssetFolder folder;
};

// Every field of the game record gets its own value, so that a field changed
// by mistake shows.
void FillEveryField() {
    static_assert(sizeof(GameState) % sizeof(int32_t) == 0, "the game record holds only int32 fields");
    int32_t* fields = reinterpret_cast<int32_t*>(&game);
    for (size_t i = 0; i < sizeof(GameState) / sizeof(int32_t); ++i) fields[i] = static_cast<int32_t>(1000 + i);
}

// The first field in which two records differ, by its place in the record;
// -1 when they are alike.
long FirstDifference(const GameState& a, const GameState& b) {
    const int32_t* left = reinterpret_cast<const int32_t*>(&a);
    const int32_t* right = reinterpret_cast<const int32_t*>(&b);
    for (size_t i = 0; i < sizeof(GameState) / sizeof(int32_t); ++i)
        if (left[i] != right[i]) return static_cast<long>(i);
    return -1;
}

// A scene value without a layout runs only the common frame: the music
// stops, every picture goes, and the sub-state, the counters and the
// positions and source corners of the records are zeroed; all else stays.
TEST_F(SceneTest, ASceneWithoutLayoutOnlyClearsTheLastOne) {
    for (int scene : {10, -1, 100}) {
        SCOPED_TRACE(scene);
        ResetGameState();
        testkit::ResetKit();
        FillEveryField();
        const int music = LoadSoundFile(R"(.\SE\00.wav)");
        ASSERT_GT(music, 0);
        PlaySoundHandle(music, PlayLoop, 1);
        game.musicHandle = music;
        const int picture = LoadGraphFile(R"(.\GDF\A-01.gd)");
        ASSERT_GT(picture, 0);
        game.backdrop.picture = picture;
        game.backdrop.shown = 1;
        game.backSprites[3].picture = picture;
        game.frontSprites[46].fade = 1;
        GameState expected = game;
        expected.step = 0;
        expected.frameCounter = 0;
        expected.loopCounter = 0;
        expected.panelIndex = 0;
        for (Sprite& sprite : expected.backSprites) sprite.x = sprite.y = sprite.srcX = sprite.srcY = 0;
        for (Sprite& sprite : expected.frontSprites) sprite.x = sprite.y = sprite.srcX = sprite.srcY = 0;
        testkit::ClearCalls();

        LoadScene(scene);

        EXPECT_EQ(Texts(testkit::Calls()),
                  (std::vector<std::string>{"StopSoundHandle(" + std::to_string(music) + ")",
                                            "DeleteAllGraphHandles(0)"}));
        EXPECT_EQ(FirstDifference(game, expected), -1);
        EXPECT_FALSE(testkit::IsSoundPlaying(music));
        EXPECT_TRUE(testkit::IsSoundLive(music));
        EXPECT_EQ(testkit::LiveGraphCount(), 0);

        // Records left with their fade draw nothing: their handles are gone.
        testkit::ClearCalls();
        DrawSprites();
        for (const testkit::KitCall& call : testkit::Calls()) {
            if (call.name == "SetDrawBlend") continue;
            EXPECT_EQ(call.result, -1) << call.Text();
        }
    }
}

TEST_F(SceneTest, TheFirstSceneLoadStopsNoMusic) {
    LoadScene(SceneTitle);

    ASSERT_GE(testkit::Calls().size(), 2u);
    EXPECT_EQ(testkit::Calls()[0].Text(), "StopSoundHandle(0)");
    EXPECT_EQ(testkit::Calls()[0].result, -1);
    EXPECT_EQ(testkit::Calls()[1].Text(), "DeleteAllGraphHandles(0)");
}

// A masked picture is loaded with "BM" in place and left with its blanks,
// whether the kit took it or not; a file that is not one of our masked
// pictures is never written to.
TEST_F(SceneTest, AMaskedPictureFileIsLeftWithItsBlanks) {
    enum After { Blanked, Untouched, Missing };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool loads;
        bool kitCalled;
        After after;
    };
    auto startWith = [](Bytes start) {
        return [start] {
            Bytes bytes = testkit::ReadFileBytes(MaskedFile);
            std::copy(start.begin(), start.end(), bytes.begin());
            testkit::WriteFileBytes(MaskedFile, bytes);
        };
    };
    const Case cases[] = {
        {"at rest", [] {}, true, true, Blanked},
        {"left with BM by a load cut short", startWith({'B', 'M'}), true, true, Blanked},
        {"damaged header", [] { testkit::DamagePictureHeader(MaskedFile); }, false, true, Blanked},
        {"not a masked picture", startWith({'X', 'Y'}), false, false, Untouched},
        {"one blank then other bytes", startWith({' ', 'M'}), false, false, Untouched},
        {"empty", [] { testkit::WriteFileBytes(MaskedFile, {}); }, false, false, Untouched},
        {"one byte", [] { testkit::WriteFileBytes(MaskedFile, {' '}); }, false, false, Untouched},
        {"missing", [] { testkit::RemoveFile(MaskedFile); }, false, false, Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::ResetKit();
        testkit::WritePicture(MaskedFile, 232, 66, true);
        c.prepare();
        const Bytes before = testkit::ReadFileBytes(MaskedFile);

        const int handle = LoadMaskedPicture(MaskedFile);

        if (c.loads) {
            EXPECT_GT(handle, 0);
            EXPECT_EQ(testkit::GraphWidth(handle), 232);
            EXPECT_EQ(testkit::GraphHeight(handle), 66);
        } else {
            EXPECT_EQ(handle, -1);
        }
        EXPECT_EQ(Texts(testkit::Calls()),
                  c.kitCalled ? std::vector<std::string>{R"(LoadGraphFile(".\GDF\A-02.gd"))"}
                              : std::vector<std::string>{});
        if (c.after == Missing) {
            EXPECT_FALSE(testkit::FileExists(MaskedFile));
            continue;
        }
        Bytes expected = before;
        if (c.after == Blanked) expected[0] = expected[1] = ' ';
        EXPECT_EQ(testkit::ReadFileBytes(MaskedFile), expected);
    }
}

// Neither is opened for writing, and a pipe must not block the game.
TEST_F(SceneTest, AFolderOrAPipeInPlaceOfAMaskedPictureFails) {
    const std::string path = NativePath(MaskedFile);
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "pipe");
        testkit::ResetKit();
        std::filesystem::remove_all(path);
        if (folder) {
            ASSERT_TRUE(std::filesystem::create_directory(path));
        } else {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }

        EXPECT_EQ(LoadMaskedPicture(MaskedFile), -1);

        EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), 0);
        EXPECT_TRUE(folder ? std::filesystem::is_directory(path) : std::filesystem::is_fifo(path));
    }
    std::filesystem::remove_all(path);
}

TEST_F(SceneTest, AMaskedPictureThatCannotBeWrittenFailsUntouched) {
    const Bytes before = testkit::ReadFileBytes(MaskedFile);
    if (!testkit::MakeFileReadOnly(MaskedFile)) GTEST_SKIP() << "this machine cannot make a file read-only";

    EXPECT_EQ(LoadMaskedPicture(MaskedFile), -1);

    EXPECT_EQ(testkit::CountCalls("LoadGraphFile"), 0);
    EXPECT_EQ(testkit::ReadFileBytes(MaskedFile), before);
}

// The rows in order: each load stored at once, a shared handle taken from the
// row before, no picture for a NoPicture row; a failed load keeps its -1 and
// ends the table there.
TEST_F(SceneTest, ALayoutTableStopsAtItsFirstFailedLoad) {
    const SpriteLayout rows[] = {
        {MaskedPicture, R"(.\GDF\A-02.gd)", BackArray, 2, 1, 2, 3, 4, 5, 6, 7},
        {SameHandle, nullptr, FrontArray, 5, 10, 20, 30, 40, 50, 60, 70},
        {NoPicture, nullptr, FrontArray, 6, 11, 21, 31, 41, 1, 61, 71},
        {PlainPicture, R"(.\GDF\A-01.gd)", FrontArray, 7, 12, 22, 32, 42, 1, 62, 72},
        {MaskedPicture, R"(.\GDF\missing.gd)", FrontArray, 8, 13, 23, 33, 43, 1, 63, 73},
        {PlainPicture, R"(.\GDF\AL.gd)", FrontArray, 9, 14, 24, 34, 44, 1, 64, 74},
    };
    const Sprite untouched = {99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89};
    for (Sprite* sprite : {&game.backSprites[2], &game.frontSprites[5], &game.frontSprites[6],
                           &game.frontSprites[7], &game.frontSprites[8], &game.frontSprites[9]})
        *sprite = untouched;

    EXPECT_FALSE(LayOutSprites(rows));

    EXPECT_EQ(game.quitRequested, 1);
    const Sprite& first = game.backSprites[2];
    const int strip = testkit::LastGraphLoadedFrom(R"(.\GDF\A-02.gd)");
    ASSERT_GT(strip, 0);
    EXPECT_EQ(first.picture, strip);
    EXPECT_EQ((std::vector<int>{first.x, first.y, first.width, first.height, first.fade, first.srcX, first.srcY}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Grow and angle are the layout's to leave alone.
    EXPECT_EQ((std::vector<int>{first.growWidth, first.growHeight, first.angle}), (std::vector<int>{93, 92, 89}));
    EXPECT_EQ(game.frontSprites[5].picture, strip);
    EXPECT_EQ(game.frontSprites[5].srcY, 70);
    EXPECT_EQ(game.frontSprites[6].picture, untouched.picture);
    EXPECT_EQ(game.frontSprites[6].x, 11);
    EXPECT_EQ(game.frontSprites[7].picture, testkit::LastGraphLoadedFrom(R"(.\GDF\A-01.gd)"));
    EXPECT_EQ(game.frontSprites[7].x, 12);

    Sprite failed = untouched;
    failed.picture = -1;
    EXPECT_EQ(std::memcmp(&game.frontSprites[8], &failed, sizeof(Sprite)), 0);
    EXPECT_EQ(std::memcmp(&game.frontSprites[9], &untouched, sizeof(Sprite)), 0);
    EXPECT_EQ(Texts(testkit::CallsNamed("LoadGraphFile")),
              (std::vector<std::string>{R"(LoadGraphFile(".\GDF\A-02.gd"))", R"(LoadGraphFile(".\GDF\A-01.gd"))"}));

    // The rows before the failure, on their own, lay out whole.
    ResetGameState();
    EXPECT_TRUE(LayOutSprites(rows, 4));
    EXPECT_EQ(game.quitRequested, 0);
}

TEST_F(SceneTest, NumberedNamesFitTheirBufferForEveryNumber) {
    struct Case {
        const char* format;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {R"(.\GDF\H-%02d.gd)", 7, R"(.\GDF\H-07.gd)"},
        {R"(.\GDF\SG-%02d.gd)", 104, R"(.\GDF\SG-104.gd)"},
        {R"(.\GDF\C-%02d.gd)", 0, R"(.\GDF\C-00.gd)"},
        {R"(.\SE\S%02d.wav)", INT_MIN, R"(.\SE\S-2147483648.wav)"},
        // The longest name of all: 23 characters and the terminating zero.
        {R"(.\GDF\SG-%02d.gd)", INT_MIN, R"(.\GDF\SG--2147483648.gd)"},
        {R"(.\GDF\SG-%02d.gd)", INT_MAX, R"(.\GDF\SG-2147483647.gd)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathBuffer buffer;
        std::memset(buffer, 'x', sizeof buffer);
        FormatAssetPath(buffer, c.format, c.number);
        EXPECT_EQ(std::string(buffer), c.name);
    }
}

TEST_F(SceneTest, AnEffectPlaysOnceFromItsFile) {
    PlayEffect(R"(.\SE\03.wav)");

    EXPECT_EQ(Texts(testkit::Calls()), std::vector<std::string>{R"(PlaySoundFromFile(".\SE\03.wav",1))"});
    EXPECT_EQ(testkit::FileSound(), R"(.\SE\03.wav)");
}

}  // namespace
