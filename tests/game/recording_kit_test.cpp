// The recording kit's own rules, which the game's tests build on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "recording_kit.h"

namespace {

using testkit::AssetFolder;
using testkit::Texts;

// Drives the recording kit through the platform calls the game uses, such as LoadGraphFile,
// PumpMessages and WaitMilliseconds, then asks the testkit queries what the kit noted or changed.
// Call log, handles, scripted input and waited time sit behind free functions and are shared by
// the tests, so a reset comes before every one of them. Tests that load assets also hold an
// AssetFolder, which makes its own directory the current one; the relative asset paths resolve
// only while it lives. PresentScreen moves the kit on to the next frame, and PumpMessages takes up
// the input of the current one.
class RecordingKitTest : public ::testing::Test {
protected:
    // Tests below expect the first handle to be 1 and the first frame to be 0, which holds only
    // from a fresh kit.
    void SetUp() override { testkit::ResetKit(); }
};

// Writes a picture for each row, spoils it if the row says so, and loads it. A load succeeds only
// if the file starts with "BM", has a sound header and holds as many pixel bytes as that header
// promises. The masked row fails because its first two bytes are blanks.
TEST_F(RecordingKitTest, PicturesLoadOnlyAsWholeBmpFilesWithTheirHeaderSize) {
    AssetFolder folder(false);
    struct Case {
        const char* name;
        int width;
        int height;
        bool masked;
        // A plain function pointer, so the lambdas given here must not capture anything. Null
        // leaves the file as written.
        void (*spoil)(const std::string& path);
        int expectedWidth;  // 0: the load fails
        int expectedHeight;
    };
    // One byte less is enough: the header still states the full size, so the load has to compare
    // it with the real length.
    auto cutLastByte = [](const std::string& path) {
        std::vector<unsigned char> bytes = testkit::ReadFileBytes(path);
        bytes.resize(bytes.size() - 1);
        testkit::WriteFileBytes(path, bytes);
    };
    // A negative height is the BMP way of storing rows from the top down, so -1800 must be
    // reported as 1800.
    const Case cases[] = {
        {"plain", 232, 66, false, nullptr, 232, 66},
        {"top-down", 240, -1800, false, nullptr, 240, 1800},
        {"masked", 150, 180, true, nullptr, 0, 0},
        {"damaged header", 150, 180, false, testkit::DamagePictureHeader, 0, 0},
        {"pixels cut short", 16, 15, false, cutLastByte, 0, 0},
        {"missing", 16, 15, false, [](const std::string& path) { testkit::RemoveFile(path); }, 0, 0},
        {"folder", 16, 15, false,
         [](const std::string& path) {
             // The file just written holds the name, so it has to go before a folder can take its
             // place.
             testkit::RemoveFile(path);
             std::filesystem::create_directory(NativePath(path.c_str()));
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string(".\\GDF\\") + c.name + ".gd";
        testkit::WritePicture(path, c.width, c.height, c.masked);
        if (c.spoil) c.spoil(path);
        int handle = LoadGraphFile(path.c_str());
        if (c.expectedWidth == 0) {
            EXPECT_EQ(handle, -1);
            continue;
        }
        ASSERT_GT(handle, 0);
        EXPECT_EQ(testkit::GraphWidth(handle), c.expectedWidth);
        EXPECT_EQ(testkit::GraphHeight(handle), c.expectedHeight);
        EXPECT_EQ(testkit::GraphPath(handle), path);
        EXPECT_EQ(testkit::LastGraphLoadedFrom(path), handle);
    }
}

TEST_F(RecordingKitTest, EveryGameAssetIsWrittenWithItsSizeAndMask) {
    AssetFolder folder;
    for (const testkit::GameAsset& asset : testkit::GameAssets()) {
        SCOPED_TRACE(asset.path);
        std::vector<unsigned char> bytes = testkit::ReadFileBytes(asset.path);
        // The next steps read and overwrite the first two bytes, so a shorter file must end the
        // test here.
        ASSERT_GE(bytes.size(), 2u);
        if (asset.kind == testkit::AssetKind::Sound) {
            EXPECT_GE(LoadSoundFile(asset.path), 1);
            continue;
        }
        bool masked = asset.kind == testkit::AssetKind::MaskedPicture;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), masked ? "  " : "BM");
        // Puts the signature back so that a masked picture loads through the plain loader and its
        // size can be read. For an unmasked picture this changes nothing, as it already starts
        // with "BM".
        bytes[0] = 'B';
        bytes[1] = 'M';
        testkit::WriteFileBytes(asset.path, bytes);
        int handle = LoadGraphFile(asset.path);
        ASSERT_GE(handle, 1);
        EXPECT_EQ(testkit::GraphWidth(handle), asset.width);
        EXPECT_EQ(testkit::GraphHeight(handle), asset.height);
    }
}

TEST_F(RecordingKitTest, AssetFolderIsLeftBehindWhole) {
    std::string before = std::filesystem::current_path().string();
    std::string inside;
    {
        // The inner block ends the folder's life before the last two checks, which look at what
        // its destructor leaves. Its path is copied out first because the object is gone by then.
        AssetFolder folder;
        inside = folder.path;
        EXPECT_EQ(std::filesystem::current_path().string(), inside);
        // A read-only file is the hard case for the clean-up, which must still remove the whole
        // folder. Opening with "r+b" asks for write access without truncating, so a null result
        // shows that the protection really holds for this user.
        if (testkit::MakeFileReadOnly(".\\GDF\\A-02.gd")) {
            std::FILE* file = std::fopen("GDF/A-02.gd", "r+b");
            EXPECT_EQ(file, nullptr);
            if (file) std::fclose(file);
            EXPECT_GT(LoadGraphFile(".\\GDF\\AL.gd"), 0);
        } else {
            ADD_FAILURE() << "this machine cannot make a file read-only";
        }
    }
    EXPECT_EQ(std::filesystem::current_path().string(), before);
    EXPECT_FALSE(std::filesystem::exists(inside));
}

// Handles count up from 1 and a number is not given out twice: after 1 is deleted, the next load
// returns 3, not 1. A stale handle therefore fails with -1 instead of reaching a newer picture.
TEST_F(RecordingKitTest, DeadHandlesAreRejectedAndNeverReused) {
    AssetFolder folder;
    const char* logo = ".\\GDF\\AL.gd";
    int first = LoadGraphFile(logo);
    int second = LoadGraphFile(logo);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(DeleteGraphHandle(first, 0), 0);
    // One deleted handle, zero, a negative number and one that was not given out yet: all four
    // kinds must be refused alike.
    for (int dead : {first, 0, -1, 99}) {
        SCOPED_TRACE(dead);
        EXPECT_EQ(DeleteGraphHandle(dead, 0), -1);
        EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 1, 1, dead, 1, 0), -1);
        EXPECT_EQ(DrawStretchedGraph(0, 0, 1, 1, dead, 1), -1);
        EXPECT_EQ(DrawRotatedGraph(0, 0, 1.0, 0.0, dead, 1, 0), -1);
    }
    EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 1, 1, second, 1, 0), 0);
    EXPECT_EQ(LoadGraphFile(logo), 3);
    EXPECT_EQ(DeleteAllGraphHandles(0), 0);
    EXPECT_EQ(testkit::LiveGraphCount(), 0);
    EXPECT_EQ(DeleteGraphHandle(second, 0), -1);
    // The delete of handle 2 was refused, yet it is the last one in the log: calls are recorded
    // whether they succeed or not.
    EXPECT_EQ(testkit::CallsNamed("DeleteGraphHandle").back().Text(), "DeleteGraphHandle(2,0)");

    // Before the start a mode change is only noted; after it, it kills every
    // picture, selects the visible screen and ends any blending.
    EXPECT_EQ(testkit::WindowMode(), FullScreenMode);
    ChangeWindowMode(WindowedMode);
    int kept = LoadGraphFile(logo);
    ASSERT_EQ(InitSystem(), 0);
    EXPECT_EQ(testkit::WindowModeAtInit(), WindowedMode);
    EXPECT_TRUE(testkit::IsGraphLive(kept));
    SetDrawTarget(DrawTargetBack);
    // The blend parameter is clamped to 0..255, so 300 is kept as 255 and -1 as 0.
    SetDrawBlend(BlendAlpha, 300);
    EXPECT_EQ(testkit::BlendParameter(), 255);
    SetDrawBlend(BlendAlpha, -1);
    EXPECT_EQ(testkit::BlendParameter(), 0);
    ChangeWindowMode(FullScreenMode);
    EXPECT_FALSE(testkit::IsGraphLive(kept));
    EXPECT_EQ(testkit::DrawTarget(), DrawTargetFront);
    EXPECT_EQ(testkit::BlendMode(), BlendNone);
    EXPECT_FALSE(testkit::CursorVisible());
    // The mode change killed the pictures but did not restart the numbering, so the new handle
    // still lies above the old one.
    EXPECT_GT(LoadGraphFile(logo), kept);
}

TEST_F(RecordingKitTest, SoundsFollowTheirHandles) {
    AssetFolder folder;
    int music = LoadSoundFile(".\\SE\\00.wav");
    ASSERT_GT(music, 0);
    EXPECT_EQ(LoadSoundFile(".\\SE\\99.wav"), -1);
    EXPECT_EQ(PlaySoundHandle(music, PlayLoop, 1), 0);
    EXPECT_TRUE(testkit::IsSoundLooping(music));
    EXPECT_EQ(StopSoundHandle(music), 0);
    EXPECT_FALSE(testkit::IsSoundPlaying(music));
    EXPECT_EQ(DeleteSoundHandle(music, 0), 0);
    // Stopping leaves a sound loaded; deleting it is what makes the handle dead, and from then on
    // it is refused just like 0 and -1.
    for (int dead : {music, 0, -1}) {
        EXPECT_EQ(PlaySoundHandle(dead, PlayBackground, 1), -1);
        EXPECT_EQ(StopSoundHandle(dead), -1);
        EXPECT_EQ(DeleteSoundHandle(dead, 0), -1);
    }
    EXPECT_EQ(PlaySoundFromFile(".\\SE\\01.wav", PlayBackground), 0);
    EXPECT_EQ(testkit::FileSound(), ".\\SE\\01.wav");
    EXPECT_EQ(PlaySoundFromFile(".\\SE\\99.wav", PlayBackground), -1);
    EXPECT_EQ(testkit::FileSound(), "");
}

TEST_F(RecordingKitTest, CallsPrintWithTheirArgumentsAndFrame) {
    AssetFolder folder;
    SetWindowTitle("Tavolen");
    int logo = LoadGraphFile(".\\GDF\\AL.gd");
    PresentScreen();
    DrawPartGraph(204, 207, 0, 0, 232, 66, logo, 1, 0);
    SetDrawBlend(BlendAlpha, 253);
    // The product is formed in double and printed with 17 significant digits. Multiplying in float
    // would round it and change the expected text below.
    DrawRotatedGraph(10, 20, 1.0, 30 * double(0.01745329238474369f), logo, 1, 0);
    PlaySoundFromFile(".\\SE\\01.wav", PlayBackground);
    GetRandomInt(2);
    // The odd starting value shows that the call really writes x, and the null pointer that a
    // caller may ask for one coordinate only.
    int x = -5;
    GetMousePosition(&x, nullptr);
    // The call to PresentScreen still belongs to the frame it ends; what follows it is counted
    // under frame 1.
    EXPECT_EQ(Texts(testkit::CallsInFrame(0)),
              (std::vector<std::string>{"SetWindowTitle(\"Tavolen\")", "LoadGraphFile(\".\\GDF\\AL.gd\")",
                                        "PresentScreen()"}));
    EXPECT_EQ(Texts(testkit::CallsInFrame(1)),
              (std::vector<std::string>{"DrawPartGraph(204,207,0,0,232,66,1,1,0)", "SetDrawBlend(1,253)",
                                        "DrawRotatedGraph(10,20,1,0.52359877154231071,1,1,0)",
                                        "PlaySoundFromFile(\".\\SE\\01.wav\",1)", "GetRandomInt(2)",
                                        "GetMousePosition()"}));
    // The blend change counts as drawing along with the two draw calls; sound, random and mouse
    // calls do not.
    EXPECT_EQ(testkit::DrawingInFrame(1).size(), 3u);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(testkit::PresentCount(), 1);
}

TEST_F(RecordingKitTest, ScriptedInputIsReadAtEveryPump) {
    testkit::InputState press;
    press.buttons = MouseButtonLeft;
    press.x = 100;
    press.y = 345;
    testkit::InputState escape;
    escape.escape = true;
    testkit::InputState closed;
    closed.closed = true;
    // An entry holds from its frame until the next entry and replaces the whole input. The press
    // of frame 2 is thus gone in frame 3, cursor position included, while Esc from frame 3 is
    // still down in frame 4.
    testkit::SetInputScript(testkit::InputTimeline({{2, press}, {3, escape}, {5, closed}}));

    struct Seen {
        int pump, buttons, x, escape;
    };
    const Seen expected[] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, MouseButtonLeft, 100, 0},
                             {0, 0, 0, 1},  {0, 0, 0, 1}, {-1, 0, 0, 0}};
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        int pump = PumpMessages();
        int x = -1, y = -1;
        GetMousePosition(&x, &y);
        EXPECT_EQ(pump, expected[frame].pump);
        EXPECT_EQ(GetMouseButtons(), expected[frame].buttons);
        EXPECT_EQ(x, expected[frame].x);
        EXPECT_EQ(IsKeyPressed(ScanCodeEscape), expected[frame].escape);
        PresentScreen();
    }
    // Closed for good, even when the script opens again.
    testkit::SetInputScript([](int) { return testkit::InputState(); });
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(WaitMilliseconds(1000), -1);
    // A closed window and a reached frame limit both make PumpMessages return -1; this query tells
    // them apart.
    EXPECT_FALSE(testkit::FrameLimitHit());
}

// Esc goes down in the middle of a wait and stays; a close cuts the wait that
// it falls in short and latches.
TEST_F(RecordingKitTest, InputChangesInTheMiddleOfAWait) {
    testkit::InputState escape;
    escape.escape = true;
    // The time counts from the total waited so far, not from the next wait. The first wait covers
    // 0 to 1000 and sees nothing; the second runs to 2000, passes 1500 and brings Esc down without
    // a pump in between.
    testkit::ChangeInputWhileWaiting(1500, escape);
    EXPECT_EQ(WaitMilliseconds(1000), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 0);
    EXPECT_EQ(WaitMilliseconds(1000), 0);
    EXPECT_EQ(IsKeyPressed(ScanCodeEscape), 1);
    EXPECT_EQ(testkit::WaitedMilliseconds(), 2000);

    testkit::InputState closed;
    closed.closed = true;
    testkit::ChangeInputWhileWaiting(2300, closed);
    EXPECT_EQ(WaitMilliseconds(1000), -1);
    // The third wait starts at 2000 and is cut at 2300, so only 300 of its 1000 milliseconds are
    // counted.
    EXPECT_EQ(testkit::WaitedMilliseconds(), 2300);
    EXPECT_TRUE(testkit::WindowClosed());
    EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(RecordingKitTest, FrameLimitStopsARunawayLoop) {
    testkit::SetFrameLimit(3);
    int frames = 0;
    // Three frames pass and the fourth pump returns -1. The bound of 10 only keeps the test from
    // hanging if the limit does not work.
    while (PumpMessages() == 0 && frames < 10) {
        PresentScreen();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(testkit::FrameLimitHit());
    EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(RecordingKitTest, StartWaitsAndChanceFollowTheTest) {
    // A failed start leaves the system not started, and a later InitSystem may still succeed.
    testkit::FailInitSystem(true);
    EXPECT_EQ(InitSystem(), -1);
    EXPECT_FALSE(testkit::SystemStarted());
    testkit::FailInitSystem(false);
    EXPECT_EQ(InitSystem(), 0);
    EXPECT_EQ(testkit::DrawTarget(), DrawTargetFront);

    WaitMilliseconds(1000);
    WaitMilliseconds(1200);
    EXPECT_EQ(testkit::WaitedMilliseconds(), 2200);

    // Queued values are handed out in order and clamped to 0..2 for an argument of 2: 1 stays 1, 7
    // becomes 2 and -2 becomes 0. Once the queue is empty the result is 0.
    testkit::QueueRandom({1, 7, -2});
    EXPECT_EQ(GetRandomInt(2), 1);
    EXPECT_EQ(GetRandomInt(2), 2);
    EXPECT_EQ(GetRandomInt(2), 0);
    EXPECT_EQ(GetRandomInt(2), 0);
    EXPECT_EQ(EndSystem(), 0);
    EXPECT_TRUE(testkit::SystemEnded());

    // The reset also undoes an ended system, so one test can end it and the next can start it
    // again.
    testkit::ResetKit();
    EXPECT_TRUE(testkit::Calls().empty());
    EXPECT_FALSE(testkit::SystemEnded());
    EXPECT_EQ(InitSystem(), 0);
}

}  // namespace
