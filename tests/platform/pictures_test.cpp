// Picture files and handles: what loads, what is refused without harm, and
// which handles stay valid.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <random>

#include "kit_fixture.h"

namespace {

using PictureTest = KitTest;

// Each row is 18 bytes of pixels and 2 of padding, so the file is 54 + 4 * 20 = 134 bytes. The
// damage below is measured against this layout.
Bytes SmallPicture() {
    return MakeBmp24(6, 4, [](int x, int y) { return x == y ? Black : 0x20A040; });
}

// Overwrites four bytes in place, low byte first, without a bounds check: the bytes must already
// hold the whole field.
void Patch32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Patch16(Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

Bytes ReadBack(const std::string& path) {
    // A file that can't be opened reads as empty, so a comparison with real contents then fails.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Handles must keep rising, so that one kept by mistake after a delete can't come to name a newer
// picture.
TEST_F(PictureTest, LoadsGivePositiveHandlesThatAreNeverReused) {
    int first = LoadPicture("a.bmp", SmallPicture());
    int second = LoadPicture("a.bmp", SmallPicture());
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(DeleteGraphHandle(first, 0), 0);
    // Loaded right after a delete, when a table that fills its free slots would hand out the first
    // number again. The fourth load does the same after everything is deleted, when a counter
    // might start over.
    int third = LoadPicture("a.bmp", SmallPicture());
    EXPECT_EQ(DeleteAllGraphHandles(0), 0);
    int fourth = LoadPicture("a.bmp", SmallPicture());
    for (int old : {first, second, third}) EXPECT_NE(fourth, old);
    EXPECT_GT(third, second);
    EXPECT_GT(fourth, third);
}

// The path is written the Windows way, with backslashes and a leading dot, and must be found on
// this file system too.
TEST_F(PictureTest, GamePathsAreResolvedAgainstTheWorkingDirectory) {
    WriteFixture("GDF/B-01.gd", SmallPicture());
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(FixtureFolder().c_str()), 0);
    int handle = LoadGraphFile(".\\GDF\\B-01.gd");
    // Goes back before the result is checked, so the tests that follow keep their working
    // directory even when this one fails.
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_GT(handle, 0);
}

// The masked file at rest begins with two blanks: the kit must refuse it, and
// never write into a file it reads.
TEST_F(PictureTest, OnlyFilesBeginningWithBmLoad) {
    Bytes masked = SmallPicture();
    masked[0] = ' ';
    masked[1] = ' ';
    std::string path = WriteFixture("masked.gd", masked);
    EXPECT_EQ(LoadGraphFile(path.c_str()), -1);
    // Comparing the bytes on disk catches a loader that puts the "BM" back in the file itself
    // rather than refusing it.
    EXPECT_EQ(ReadBack(path), masked);

    Bytes restored = masked;
    restored[0] = 'B';
    restored[1] = 'M';
    // The same name is written again, so the load must depend on what the file holds now and not
    // on the refusal a moment ago.
    path = WriteFixture("masked.gd", restored);
    EXPECT_GT(LoadGraphFile(path.c_str()), 0);
    EXPECT_EQ(ReadBack(path), restored);
}

// Holds a function rather than the bytes, so that each file is built when its turn comes in the
// test.
struct DamagedFile {
    const char* what;
    std::function<Bytes()> make;
};

// Offsets into the file header (14 bytes) and the info header after it.
constexpr size_t PixelOffsetAt = 10, InfoSizeAt = 14, WidthAt = 18, HeightAt = 22, BitsAt = 28,
                 CompressionAt = 30;

// Starts from a picture that loads, so a refusal can be put down to the one change made.
Bytes Changed(const std::function<void(Bytes&)>& change) {
    Bytes bytes = SmallPicture();
    change(bytes);
    return bytes;
}

// The sizes are chosen to trip careless arithmetic. 20000 x 20000 at 24 bits claims 1.2 GB of
// pixels from 134 bytes, and 0x80000000 as a height can't be negated in 32 bits, as a top-down
// picture would require. Pixels at 20 would begin inside the headers, which end at 54, and a cut
// of 10 bytes leaves 70 of the 80 that the rows need.
const DamagedFile DamagedFiles[] = {
    {"empty file", [] { return Bytes{}; }},
    {"only BM", [] { return Bytes{'B', 'M'}; }},
    {"file header only", [] { return Changed([](Bytes& b) { b.resize(14); }); }},
    {"pixels cut short", [] { return Changed([](Bytes& b) { b.resize(b.size() - 10); }); }},
    {"magic reversed", [] { return Changed([](Bytes& b) { b[0] = 'M', b[1] = 'B'; }); }},
    {"20000 x 20000 in a tiny file",
     [] { return Changed([](Bytes& b) { Patch32(b, WidthAt, 20000), Patch32(b, HeightAt, 20000); }); }},
    {"width 0", [] { return Changed([](Bytes& b) { Patch32(b, WidthAt, 0); }); }},
    {"width negative", [] { return Changed([](Bytes& b) { Patch32(b, WidthAt, static_cast<uint32_t>(-6)); }); }},
    {"height 0", [] { return Changed([](Bytes& b) { Patch32(b, HeightAt, 0); }); }},
    {"height of the most negative int",
     [] { return Changed([](Bytes& b) { Patch32(b, HeightAt, 0x80000000u); }); }},
    {"JPEG inside", [] { return Changed([](Bytes& b) { Patch32(b, CompressionAt, 4); }); }},
    {"PNG inside", [] { return Changed([](Bytes& b) { Patch32(b, CompressionAt, 5); }); }},
    {"run-length 8 on a 24-bit picture", [] { return Changed([](Bytes& b) { Patch32(b, CompressionAt, 1); }); }},
    {"7 bits a pixel", [] { return Changed([](Bytes& b) { Patch16(b, BitsAt, 7); }); }},
    {"pixels past the end", [] { return Changed([](Bytes& b) { Patch32(b, PixelOffsetAt, 5000); }); }},
    {"pixels inside the header", [] { return Changed([](Bytes& b) { Patch32(b, PixelOffsetAt, 20); }); }},
    {"info header size 0", [] { return Changed([](Bytes& b) { Patch32(b, InfoSizeAt, 0); }); }},
    {"info header larger than the file", [] { return Changed([](Bytes& b) { Patch32(b, InfoSizeAt, 4000); }); }},
    {"not a picture at all", [] { return Bytes(300, 'x'); }},
};

TEST_F(PictureTest, DamagedFilesGiveMinusOne) {
    for (const DamagedFile& damaged : DamagedFiles) {
        // The same file is written over each time; the text tells which damage got through.
        EXPECT_EQ(LoadPicture("damaged.bmp", damaged.make()), -1) << damaged.what;
    }
    EXPECT_EQ(LoadGraphFile((FixtureFolder() / "no such file.bmp").c_str()), -1) << "missing file";
    std::filesystem::create_directories(FixtureFolder() / "folder.bmp");
    EXPECT_EQ(LoadGraphFile((FixtureFolder() / "folder.bmp").c_str()), -1) << "folder in place of a file";
    EXPECT_EQ(LoadGraphFile(nullptr), -1) << "no path";
    // Comes last on purpose: refusals that left the kit in a bad state would show here.
    EXPECT_GT(LoadPicture("good.bmp", SmallPicture()), 0) << "the kit still loads after all that";
}

// A named pipe in place of a file has no writer: both loaders must refuse it
// at once rather than wait for one. Should a load hang, a writer is opened
// so that the test can end.
TEST_F(PictureTest, NamedPipesAreRefusedWithoutWaiting) {
    const std::pair<const char*, int (*)(const char*)> loaders[] = {{"LoadGraphFile", LoadGraphFile},
                                                                    {"LoadSoundFile", LoadSoundFile}};
    // Declared outside the loop because the loading thread uses the pointer into it; it has to
    // outlive both loads.
    std::string pipePath = (FixtureFolder() / "pipe.gd").string();
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    for (const auto& loader : loaders) {
        // Needs a thread of its own. A deferred task would not start until get, and the wait below
        // could then neither see it finish nor time out.
        auto load = std::async(std::launch::async, loader.second, pipePath.c_str());
        bool returned = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // Opening for writing releases a loader stuck in open, and closing at once gives it the
        // end of the file. Without this the get below would block for good.
        if (!returned) close(open(pipePath.c_str(), O_WRONLY));
        EXPECT_TRUE(returned) << loader.first << " waited for a writer";
        EXPECT_EQ(load.get(), -1) << loader.first;
    }
}

// Random damage anywhere in a file: each load either works or gives -1.
TEST_F(PictureTest, RandomlyDamagedFilesNeverCrash) {
    // A fixed seed, so every run makes the same 400 files and a failure can be repeated.
    std::mt19937 random(7);
    // Only four palette entries, so a damaged pixel byte usually points past the palette, a case
    // the loader has to cope with as well. The file is 54 + 16 + 7 * 12 = 154 bytes long.
    Bytes original = MakeBmp8(9, 7, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, [](int x, int y) {
        return static_cast<uint8_t>((x + y) % 4);
    });
    for (int round = 0; round < 400; ++round) {
        Bytes bytes = original;
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t at = 2 + random() % (bytes.size() - 2);  // keep "BM", so the header is read
            bytes[at] = static_cast<uint8_t>(random());
        }
        // One file in five is also cut, to anything from nothing to one byte short; this may take
        // the "BM" away too.
        if (random() % 5 == 0) bytes.resize(random() % bytes.size());
        int handle = LoadPicture("mutated.bmp", bytes);
        EXPECT_TRUE(handle == -1 || handle > 0);
        if (handle > 0) {
            // Loading is not enough: drawing makes the kit read the pixels. The rectangle asked
            // for is far larger than the undamaged 9 x 7 picture, and the call must still succeed.
            EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 640, 480, handle, 1, 0), 0);
            // Frees the picture at once, so 400 rounds don't pile up in memory.
            DeleteGraphHandle(handle, 0);
        }
    }
}

// The forms of BMP the game's files may take, all read the right way round,
// and black left out whatever the stored form.
TEST_F(PictureTest, EveryStoredFormKeysPureBlackOnly) {
    // One step from black in each channel: it must be drawn, so a key with any tolerance fails.
    const uint32_t NearBlack = 0x010101;
    // 8-bit: two palette entries are black, one near black.
    Bytes palette = MakeBmp8(4, 2, {0x000000, 0xFF0000, 0x000000, NearBlack}, [](int x, int y) {
        return static_cast<uint8_t>(y == 0 ? x : 0);
    });
    Bytes topDown = MakeBmp24(4, 2, [&](int x, int y) {
        const uint32_t row[] = {Black, Red, Black, NearBlack};
        return y == 0 ? row[x] : Black;
    });
    // Stored top-down: turn the rows over and make the height negative.
    {
        // Four pixels of three bytes make 12, already a multiple of four, and the pixels start at
        // 14 + 40. MakeBmp24 stored the bottom row first; after the swap the top row leads, as the
        // height of -2 says.
        size_t rowBytes = 12, start = 54;
        std::swap_ranges(topDown.begin() + start, topDown.begin() + start + rowBytes,
                         topDown.begin() + start + rowBytes);
        Patch32(topDown, HeightAt, static_cast<uint32_t>(-2));
    }
    // Black is stored here as 0x7F000000, so a comparison of all 32 bits with zero would miss it.
    // The fourth byte must not count as part of the colour.
    Bytes withFourthByte = MakeBmp32(4, 2, [&](int x, int y) {
        const uint32_t row[] = {Black, Red, Black, NearBlack};
        return y == 0 ? row[x] : Black;
    }, 0x7F);
    const std::pair<const char*, Bytes> forms[] = {
        {"8-bit palette", palette}, {"24-bit top-down", topDown}, {"32-bit, fourth byte set", withFourthByte}};
    for (const auto& form : forms) {
        // White marks what was left out, and painting it anew removes the form drawn in the round
        // before.
        FillScreen(White);
        int handle = LoadPicture("form.bmp", form.second);
        ASSERT_GT(handle, 0) << form.first;
        ASSERT_EQ(DrawPartGraph(10, 10, 0, 0, 4, 2, handle, 1, 0), 0);
        std::vector<uint32_t> screen = Screen();
        const uint32_t expected[] = {White, Red, White, NearBlack};
        // The picture's top row lands on screen row 10. Read upside down, the all-black row would
        // come here instead and x 1 would be white, not red.
        for (int x = 0; x < 4; ++x) EXPECT_EQ(screen[10 * ScreenWidth + 10 + x], expected[x]) << form.first << " x " << x;
        EXPECT_EQ(screen[11 * ScreenWidth + 10], White) << form.first << ": the second row is black";
    }
}

// Every call that takes a picture handle refuses one that names no picture,
// and draws nothing with it.
TEST_F(PictureTest, StaleHandlesAreRejectedEverywhere) {
    int deleted = LoadFilled("red.bmp", 8, 8, Red);
    ASSERT_EQ(DeleteGraphHandle(deleted, 0), 0);
    int beforeDeleteAll = LoadFilled("red.bmp", 8, 8, Red);
    ASSERT_EQ(DeleteAllGraphHandles(0), 0);
    // Loaded after everything else was deleted, so this handle is live but of another kind; the
    // picture calls must turn it down, and deleting it as a picture must fail.
    int sound = LoadSoundFile(WriteFixture("tone.wav", MakeWav(50)).c_str());
    ASSERT_GT(sound, 0);
    // Comes after the deletions, so white is the last thing drawn with a valid handle.
    FillScreen(White);
    const std::pair<const char*, int> staleHandles[] = {{"deleted", deleted},
                                                        {"issued before DeleteAllGraphHandles", beforeDeleteAll},
                                                        {"zero", 0},
                                                        {"minus one", -1},
                                                        {"never issued", INT_MAX},
                                                        {"a sound's", sound}};
    for (const auto& stale : staleHandles) {
        int h = stale.second;
        // All four calls get the same handle, with the delete last, so the draws are tried before
        // anything could change what the handle means.
        EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 8, 8, h, 1, 0), -1) << stale.first;
        EXPECT_EQ(DrawStretchedGraph(0, 0, 20, 20, h, 1), -1) << stale.first;
        EXPECT_EQ(DrawRotatedGraph(20, 20, 1.0, 0.5, h, 1, 0), -1) << stale.first;
        EXPECT_EQ(DeleteGraphHandle(h, 0), -1) << stale.first;
    }
    // ASSERT rather than EXPECT, to stop at the first wrong pixel instead of reporting every one.
    for (uint32_t pixel : Screen()) ASSERT_EQ(pixel, White);
}

// A plain TEST, so no SetUp has started the kit for it. The picture is a good one that loads
// elsewhere, so the refusal comes from the kit not running; the same -1 is due when an earlier
// test in this process has already ended it.
TEST(PictureWithoutKit, LoadsAndDrawsRefusedBeforeInitSystem) {
    EXPECT_EQ(LoadPicture("early.bmp", SmallPicture()), -1);
    EXPECT_EQ(DrawPartGraph(0, 0, 0, 0, 1, 1, 1, 0, 0), -1);
    EXPECT_EQ(ClearDrawTarget(), -1);
    EXPECT_EQ(PresentScreen(), -1);
}

}  // namespace
