// What the kit's tests share: a headless SDL, a temporary folder, writers of
// small BMP and WAV files, and a read-back of the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "i_local.h"

using Bytes = std::vector<uint8_t>;
using ColourAt = std::function<uint32_t(int x, int y)>;  // 0xRRGGBB

constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Blue = 0x0000FF;

// The dummy video driver with SDL's software renderer (pixel-exact), the dummy
// audio driver, and a lock folder and a home of the tests' own.
void UseHeadlessSdl();

// A folder of this test program's own, emptied at its start.
std::filesystem::path FixtureFolder();
// One inside it that only this user can write (made when missing).
std::filesystem::path PrivateFixtureFolder(const std::string& name);
std::string WriteFixture(const std::string& name, const Bytes& bytes);

// Little-endian fields, appended.
void Put16(Bytes& out, unsigned value);
void Put32(Bytes& out, uint32_t value);

// BMP files: 24-bit bottom-up; 8-bit with a palette; 32-bit with the fourth
// byte of every pixel set as given.
Bytes MakeBmp24(int width, int height, const ColourAt& colour);
Bytes MakeBmp8(int width, int height, const std::vector<uint32_t>& palette,
               const std::function<uint8_t(int x, int y)>& index);
Bytes MakeBmp32(int width, int height, const ColourAt& colour, uint8_t fourthByte);

// WAV files. What follows the extension size is written for every tag but
// PCM's, which has none.
constexpr uint16_t WavPcm = 1, WavMsAdpcm = 2, WavFloat = 3, WavALaw = 6, WavMuLaw = 7, WavImaAdpcm = 0x11,
                   WavExtensible = 0xFFFE;
struct WavFormat {
    uint16_t tag;
    uint16_t channels;
    uint32_t sampleRate;
    uint16_t bitsPerSample;
    uint16_t blockAlign;
    Bytes extension;
};
Bytes FormatChunk(const WavFormat& format);
Bytes WavChunk(const std::string& id, const Bytes& body);  // padded to an even size
// "RIFF", the size of the rest, "WAVE" and the chunks as they are.
Bytes RiffWave(const std::vector<Bytes>& chunks);
// A 16-bit mono WAV of a tone.
Bytes MakeWav(int milliseconds);

// Writes a one-colour picture and loads it.
int LoadFilled(const std::string& name, int width, int height, uint32_t colour);
int LoadPicture(const std::string& name, const Bytes& bytes);

class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The back buffer, 0xRRGGBB.
    std::vector<uint32_t> Screen();
    uint32_t Pixel(int x, int y);
    // What the window shows (the software renderer draws into its surface).
    uint32_t WindowPixel(int x, int y);
    // Fills the back buffer with one colour, through the kit.
    void FillScreen(uint32_t colour);
};

// Channel-wise comparison with a tolerance.
::testing::AssertionResult ColourNear(uint32_t actual, uint32_t expected, int tolerance);
