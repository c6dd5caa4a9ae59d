/*
 * Builds BMP and WAV files byte by byte in memory, writes them to a temporary folder and hands
 * their paths to the kit's loaders. The Make functions put headers and data together with Put16
 * and Put32, and WriteFixture and LoadPicture carry the result to disk and into a handle. KitTest
 * starts the kit before each test and ends it after, with the environment set first so that SDL
 * runs headless. Its readers look at two different places: Screen and Pixel at the back buffer,
 * WindowPixel at the window's surface. All files share one folder, created on first use and
 * removed after the last test.
 */
#include "kit_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The two headers, for an uncompressed picture whose pixels follow a palette
// of paletteEntries colours.
Bytes BmpHeaders(int width, int height, int bitsPerPixel, int paletteEntries) {
    // Rows are rounded up to whole groups of 32 bits: 6 pixels of 24 bits are 144 bits, (144 + 31)
    // / 32 = 5 groups, so 20 bytes. The pixel writers pad to the same length, and the two must
    // agree.
    uint32_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // Each palette entry takes four bytes, so four colours move the pixels from 54 to 70.
    uint32_t pixelOffset = 14 + 40 + 4 * paletteEntries;
    Bytes out{'B', 'M'};
    Put32(out, pixelOffset + rowBytes * height);
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, 40);
    Put32(out, width);
    // A positive height says that the bottom row is stored first, which is why the writers below
    // count y down.
    Put32(out, height);
    Put16(out, 1);
    Put16(out, bitsPerPixel);
    Put32(out, 0);  // no compression
    Put32(out, rowBytes * height);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, paletteEntries);
    Put32(out, 0);
    return out;
}

// Registered while statics are initialised, before any test runs. GoogleTest takes ownership of
// the object, so nothing here deletes it.
class RemoveFixtureFolder : public ::testing::Environment {
public:
    void TearDown() override { fs::remove_all(FixtureFolder()); }
};

::testing::Environment* const removeFixtures = ::testing::AddGlobalTestEnvironment(new RemoveFixtureFolder);

}  // namespace

void Put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Low half first, so 0x11223344 is stored as 44 33 22 11. A colour 0xRRGGBB therefore comes out as
// blue, green, red and a zero, the order a BMP palette entry needs.
void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Must run before InitSystem, because SDL reads these when it starts. Existing values are
// overwritten, so a developer's own settings can't change the results.
void UseHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", PrivateFixtureFolder("run").c_str(), 1);
    setenv("HOME", PrivateFixtureFolder("home").c_str(), 1);  // never the machine's own
}

fs::path PrivateFixtureFolder(const std::string& name) {
    fs::path folder = FixtureFolder() / name;
    fs::create_directories(folder);
    // Replaces the permissions outright, so the folder ends up private whatever the umask was, and
    // also when it existed already with wider ones.
    fs::permissions(folder, fs::perms::owner_all);
    return folder;
}

fs::path FixtureFolder() {
    // Set up once, on the first call. The process id keeps test programs running side by side
    // apart, and removing the folder first clears what an ended process with the same id may have
    // left.
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("platform_tests-" + std::to_string(getpid()));
        fs::remove_all(made);
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

std::string WriteFixture(const std::string& name, const Bytes& bytes) {
    fs::path path = FixtureFolder() / name;
    // Lets a name contain folders, as in "GDF/B-01.gd".
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller can open the returned path. An existing file is replaced.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

Bytes MakeBmp24(int width, int height, const ColourAt& colour) {
    Bytes out = BmpHeaders(width, height, 24, 0);
    for (int y = height - 1; y >= 0; --y) {
        size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            uint32_t c = colour(x, y);
            // Stored as blue, green, red; bits above the 24th are dropped.
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 8));
            out.push_back(static_cast<uint8_t>(c >> 16));
        }
        while ((out.size() - rowStart) % 4) out.push_back(0);
    }
    return out;
}

Bytes MakeBmp8(int width, int height, const std::vector<uint32_t>& palette,
               const std::function<uint8_t(int x, int y)>& index) {
    Bytes out = BmpHeaders(width, height, 8, static_cast<int>(palette.size()));
    for (uint32_t c : palette) Put32(out, c);
    for (int y = height - 1; y >= 0; --y) {
        size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) out.push_back(index(x, y));
        while ((out.size() - rowStart) % 4) out.push_back(0);
    }
    return out;
}

Bytes MakeBmp32(int width, int height, const ColourAt& colour, uint8_t fourthByte) {
    Bytes out = BmpHeaders(width, height, 32, 0);
    for (int y = height - 1; y >= 0; --y) {
        // Four-byte pixels need no row padding. The fourth byte is ORed in, so the colour's own
        // top byte must be zero: red with 0x7F becomes 0x7FFF0000.
        for (int x = 0; x < width; ++x) Put32(out, colour(x, y) | static_cast<uint32_t>(fourthByte) << 24);
    }
    return out;
}

Bytes FormatChunk(const WavFormat& format) {
    Bytes body;
    Put16(body, format.tag);
    Put16(body, format.channels);
    Put32(body, format.sampleRate);
    Put32(body, format.sampleRate * format.blockAlign);
    Put16(body, format.blockAlign);
    Put16(body, format.bitsPerSample);
    if (format.tag != WavPcm) {
        Put16(body, static_cast<unsigned>(format.extension.size()));
        body.insert(body.end(), format.extension.begin(), format.extension.end());
    }
    return WavChunk("fmt ", body);
}

Bytes WavChunk(const std::string& id, const Bytes& body) {
    Bytes out(id.begin(), id.end());
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // The padding byte is not counted in the size: a body of 3 bytes says 3 but makes the chunk 12
    // bytes long.
    if (body.size() % 2) out.push_back(0);
    return out;
}

Bytes RiffWave(const std::vector<Bytes>& chunks) {
    Bytes rest{'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks) rest.insert(rest.end(), chunk.begin(), chunk.end());
    Bytes out{'R', 'I', 'F', 'F'};
    Put32(out, static_cast<uint32_t>(rest.size()));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

Bytes MakeWav(int milliseconds) {
    constexpr uint32_t Rate = 22050;
    // Rounded down: 50 ms give 1102 samples.
    int samples = Rate * milliseconds / 1000;
    Bytes tone;
    for (int i = 0; i < samples; ++i) Put16(tone, static_cast<uint16_t>(8000 * std::sin(i * 0.06)));
    return RiffWave({FormatChunk({WavPcm, 1, Rate, 16, 2, {}}), WavChunk("data", tone)});
}

int LoadPicture(const std::string& name, const Bytes& bytes) {
    return LoadGraphFile(WriteFixture(name, bytes).c_str());
}

int LoadFilled(const std::string& name, int width, int height, uint32_t colour) {
    return LoadPicture(name, MakeBmp24(width, height, [colour](int, int) { return colour; }));
}

// A failed ASSERT here skips the test's body, but TearDown still runs.
void KitTest::SetUp() {
    UseHeadlessSdl();
    ASSERT_EQ(InitSystem(), 0);
    ASSERT_EQ(SetDrawTarget(DrawTargetBack), 0);
}

void KitTest::TearDown() {
    EndSystem();
}

std::vector<uint32_t> KitTest::Screen() {
    std::vector<uint32_t> pixels(ScreenWidth * ScreenHeight);
    EXPECT_TRUE(ReadBackBuffer(pixels.data()));
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

uint32_t KitTest::Pixel(int x, int y) {
    // Copies the whole buffer for one pixel; to look at many, call Screen once.
    return Screen()[y * ScreenWidth + x];
}

uint32_t KitTest::WindowPixel(int x, int y) {
    SDL_Surface* shown = SDL_GetWindowSurface(KitWindow());
    if (!shown) {
        ADD_FAILURE() << "no window surface";
        return 0;
    }
    // The pitch is in bytes, so this counts on four-byte pixels. It may exceed the width, hence no
    // use of the width here.
    uint32_t pixel = static_cast<const uint32_t*>(shown->pixels)[y * shown->pitch / 4 + x];
    Uint8 r, g, b;
    SDL_GetRGB(pixel, shown->format, &r, &g, &b);
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

void KitTest::FillScreen(uint32_t colour) {
    int fill = LoadFilled("fill.bmp", ScreenWidth, ScreenHeight, colour);
    ASSERT_GT(fill, 0);
    DrawPartGraph(0, 0, 0, 0, ScreenWidth, ScreenHeight, fill, 0, 0);
    // Deleted straight after the draw; callers still rely on the colour being there when they read
    // the screen.
    DeleteGraphHandle(fill, 0);
}

::testing::AssertionResult ColourNear(uint32_t actual, uint32_t expected, int tolerance) {
    // Blue, green, red in turn, each on its own: 0x000100 against 0x0000FF fails, although the
    // numbers differ by one, because blue is 255 off. The top byte is ignored.
    for (int shift = 0; shift <= 16; shift += 8) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X, expected 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
