// Sound, on SDL's dummy audio driver, which plays silently in real time.
#include <SDL_mixer.h>
#include <malloc.h>

#include <chrono>
#include <iterator>
#include <random>
#include <thread>

#include "kit_fixture.h"

namespace {

using SoundTest = KitTest;

// Mix_Playing(-1) counts a paused channel as playing, so the paused ones are taken off. A sound
// that was stopped but keeps its place thus counts as silent, while Mix_Playing alone would still
// show its channel in use.
int PlayingChannels() {
    return Mix_Playing(-1) - Mix_Paused(-1);
}

// Waits (at most a few seconds) for every short sound to end.
bool SilenceFollows(int stillPlaying) {
    // At most 300 polls of 10 ms, about 3 seconds. A test that must tell a cut-off sound from one
    // that ran out needs a sound longer than this.
    for (int i = 0; i < 300 && PlayingChannels() > stillPlaying; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Equality, not "at most": if a sound that should have gone on has ended too, the count falls
    // below stillPlaying and the result is false.
    return PlayingChannels() == stillPlaying;
}

std::string Wav(const std::string& name, int milliseconds) {
    return WriteFixture(name, MakeWav(milliseconds));
}

// Each refused case fails at a different point: no file, a path that is a folder, no bytes, a
// header cut short, no RIFF at all, no path. All must give the same -1.
TEST_F(SoundTest, LoadsWavAndRefusesTheRest) {
    EXPECT_GT(LoadSoundFile(Wav("tone.wav", 100).c_str()), 0);
    EXPECT_EQ(LoadSoundFile((FixtureFolder() / "no such.wav").c_str()), -1);
    std::filesystem::create_directories(FixtureFolder() / "folder.wav");
    EXPECT_EQ(LoadSoundFile((FixtureFolder() / "folder.wav").c_str()), -1);
    EXPECT_EQ(LoadSoundFile(WriteFixture("empty.wav", {}).c_str()), -1);
    Bytes cut = MakeWav(100);
    // A PCM WAV has at least 44 bytes before its first sample: 12 of RIFF header, 8 + 16 of format
    // chunk and 8 of data header. At 30 bytes the file ends inside the format chunk.
    cut.resize(30);
    EXPECT_EQ(LoadSoundFile(WriteFixture("cut.wav", cut).c_str()), -1);
    EXPECT_EQ(LoadSoundFile(WriteFixture("noise.wav", Bytes(500, 'x')).c_str()), -1);
    EXPECT_EQ(LoadSoundFile(nullptr), -1);
}

constexpr uint32_t Rate = 22050;

// For the forms without an extension. The block size is one sample for every channel: 2 channels
// of 24 bits give 2 * 24 / 8 = 6 bytes. A test that needs a wrong block size must change it
// afterwards.
WavFormat Plain(uint16_t tag, uint16_t channels, uint16_t bitsPerSample) {
    return {tag, channels, Rate, bitsPerSample, static_cast<uint16_t>(channels * bitsPerSample / 8), {}};
}

// The game's own form.
WavFormat Pcm16(uint32_t sampleRate = Rate) {
    WavFormat format = Plain(WavPcm, 1, 16);
    // Only the rate changes; the block size does not depend on it, so a file refused for its rate
    // has nothing else wrong in its format.
    format.sampleRate = sampleRate;
    return format;
}

// An ADPCM block starts with a header for each channel, 7 bytes for MS ADPCM
// and 4 for IMA; the rest holds two samples a byte.
WavFormat MsAdpcm(uint16_t channels, uint16_t blockAlign) {
    // The seven standard predictor pairs of MS ADPCM. The negative ones go through uint16_t below,
    // which keeps their two's complement bits: -256 is written as 0xFF00.
    const int16_t coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                        {240, 0}, {460, -208}, {392, -232}};
    Bytes extension;
    // Each channel's header already holds two samples, hence the + 2. Stereo blocks of 512 bytes
    // give (512 - 14) * 2 / 2 + 2 = 500. A block of 6 bytes, too small for the header, gives 0.
    Put16(extension, (blockAlign - 7 * channels) * 2 / channels + 2);  // samples a block
    Put16(extension, 7);
    for (const auto& pair : coefficients) {
        Put16(extension, static_cast<uint16_t>(pair[0]));
        Put16(extension, static_cast<uint16_t>(pair[1]));
    }
    return {WavMsAdpcm, channels, Rate, 4, blockAlign, extension};
}

WavFormat ImaAdpcm(uint16_t channels, uint16_t blockAlign) {
    Bytes extension;
    // An IMA header holds one sample for each channel, hence the + 1: a mono block of 256 bytes
    // gives (256 - 4) * 2 + 1 = 505, and 8 channels in 64 bytes give (64 - 32) * 2 / 8 + 1 = 9.
    Put16(extension, (blockAlign - 4 * channels) * 2 / channels + 1);
    return {WavImaAdpcm, channels, Rate, 4, blockAlign, extension};
}

// The extensible form keeps the real tag in a GUID of a fixed tail.
WavFormat Extensible(const WavFormat& inner) {
    const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    // Comes to 22 bytes: 2 for the bits or samples, 4 for the speaker positions, then the 16-byte
    // GUID, whose first 2 bytes are the real tag.
    Bytes extension;
    // Valid bits of a sample, or samples a block for ADPCM.
    Put16(extension, inner.extension.empty() ? inner.bitsPerSample : ReadU16(inner.extension.data()));
    Put32(extension, 0);  // no speaker positions
    Put16(extension, inner.tag);
    extension.insert(extension.end(), std::begin(guidTail), std::end(guidTail));
    // Of the inner extension only the first 16-bit value is carried over, so a wrapped MS ADPCM
    // format has no coefficient table.
    return {WavExtensible, inner.channels, inner.sampleRate, inner.bitsPerSample, inner.blockAlign, extension};
}

// With its headers, a file of 544 bytes.
constexpr size_t SampleBytes = 500;

Bytes Silence(size_t bytes = SampleBytes) {
    return Bytes(bytes, 0);
}

// The data size is a parameter so that a case can hold whole blocks: 24-bit stereo has blocks of 6
// bytes and asks for 600, which is 100 of them.
Bytes SoundOf(const WavFormat& format, size_t dataBytes = SampleBytes) {
    return RiffWave({FormatChunk(format), WavChunk("data", Silence(dataBytes))});
}

// The data chunk always comes last, so the caller decides only what precedes it. An empty list
// gives a file with data but no format chunk.
Bytes SilenceAfter(std::vector<Bytes> chunks) {
    chunks.push_back(WavChunk("data", Silence()));
    return RiffWave(chunks);
}

// Starts from a valid format and lets the caller spoil one field, so that a refusal can be put
// down to that field.
Bytes Pcm16With(const std::function<void(WavFormat&)>& change) {
    WavFormat format = Pcm16();
    change(format);
    return SoundOf(format);
}

// A chunk whose size field claims what it is told to.
Bytes ChunkClaiming(const std::string& id, uint32_t claimedBytes, const Bytes& body) {
    // The claimed size and the body are independent, and no pad byte is added after a body of odd
    // length. The cases of missing padding rely on that.
    Bytes out(id.begin(), id.end());
    Put32(out, claimedBytes);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Takes the file by value, so the caller's bytes stay as they were. The offset is not checked and
// must lie inside the file; 3 is the last letter of "RIFF" and 8 the first of "WAVE".
Bytes WithByte(Bytes file, size_t at, uint8_t value) {
    file[at] = value;
    return file;
}

Bytes WithRiffSize(const Bytes& file, uint32_t riffBytes) {
    Bytes out{'R', 'I', 'F', 'F'};
    Put32(out, riffBytes);
    // Bytes 0 to 7 are the "RIFF" and its size, both written anew above; the rest is copied from
    // "WAVE" on. The file must have at least 8 bytes.
    out.insert(out.end(), file.begin() + 8, file.end());
    return out;
}

// SDL_mixer decodes other kinds of sound file too, such as this AIFF: 500
// silent 8-bit samples at 16,384 Hz.
Bytes SmallAiff() {
    // Sizes in AIFF are big-endian and must agree with the 500 samples: 0x01F4 is 500, 0x01FC is
    // 508 (8 bytes of offset and block size, then the samples), and 0x0222 is 546, the whole file
    // of 554 less its first 8 bytes. For the rate, 0x400D - 16383 = 14, and 2 to the 14th is
    // 16,384.
    const uint8_t header[] = {'F', 'O', 'R', 'M', 0, 0, 0x02, 0x22, 'A', 'I', 'F', 'F',
                              'C', 'O', 'M', 'M', 0, 0, 0, 18, 0, 1, 0, 0, 0x01, 0xF4, 0, 8,
                              0x40, 0x0D, 0x80, 0, 0, 0, 0, 0, 0, 0,  // the rate, an 80-bit float
                              'S', 'S', 'N', 'D', 0, 0, 0x01, 0xFC, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes file(std::begin(header), std::end(header));
    file.resize(file.size() + 500, 0);
    return file;
}

// One row of the tables below. The bytes are made only when a test reaches the row, and the text
// names the row when it fails.
struct SoundFile {
    const char* what;
    std::function<Bytes()> make;
};

// Everything SDL decodes keeps loading, however its chunks are laid out.
const SoundFile DecodableSounds[] = {
    {"8-bit PCM, stereo", [] { return SoundOf(Plain(WavPcm, 2, 8)); }},
    {"16-bit PCM, mono", [] { return SoundOf(Pcm16()); }},
    {"24-bit PCM", [] { return SoundOf(Plain(WavPcm, 2, 24), 600); }},
    {"32-bit PCM", [] { return SoundOf(Plain(WavPcm, 1, 32)); }},
    {"32-bit float", [] { return SoundOf(Plain(WavFloat, 2, 32)); }},
    {"A-law", [] { return SoundOf(Plain(WavALaw, 1, 8)); }},
    {"mu-law", [] { return SoundOf(Plain(WavMuLaw, 2, 8)); }},
    {"MS ADPCM, stereo", [] { return SoundOf(MsAdpcm(2, 512), 1024); }},
    {"IMA ADPCM, mono", [] { return SoundOf(ImaAdpcm(1, 256), 512); }},
    {"IMA ADPCM, 8 channels", [] { return SoundOf(ImaAdpcm(8, 64), 512); }},
    {"extensible 16-bit PCM", [] { return SoundOf(Extensible(Plain(WavPcm, 2, 16))); }},
    {"extensible float", [] { return SoundOf(Extensible(Plain(WavFloat, 1, 32))); }},
    {"extensible IMA ADPCM", [] { return SoundOf(Extensible(ImaAdpcm(1, 256)), 512); }},
    {"8 channels", [] { return SoundOf(Plain(WavPcm, 8, 16), 512); }},
    {"4,000 Hz", [] { return SoundOf(Pcm16(4000)); }},
    {"192,000 Hz", [] { return SoundOf(Pcm16(192000)); }},
    {"a chunk of odd size, padded, before the format",
     [] { return SilenceAfter({WavChunk("LIST", {'a', 'b', 'c'}), FormatChunk(Pcm16())}); }},
    {"a chunk after the data",
     [] { return RiffWave({FormatChunk(Pcm16()), WavChunk("data", Silence()), WavChunk("LIST", {'a', 'b'})}); }},
    {"a second format chunk, after the first",
     [] { return SilenceAfter({FormatChunk(Pcm16()), FormatChunk(Pcm16(1))}); }},
    {"odd data at the end, without its pad byte",
     [] { return RiffWave({FormatChunk(Plain(WavPcm, 1, 8)), ChunkClaiming("data", 501, Silence(501))}); }},
    {"RIFF size 0", [] { return WithRiffSize(MakeWav(20), 0); }},
    {"RIFF size past the end", [] { return WithRiffSize(MakeWav(20), 0xFFFFFFFF); }},
};

TEST_F(SoundTest, EveryFormSdlDecodesLoads) {
    for (const SoundFile& sound : DecodableSounds) {
        int handle = LoadSoundFile(WriteFixture("decodable.wav", sound.make()).c_str());
        // Stops at the first form that does not load, as the calls below need a real handle.
        ASSERT_GT(handle, 0) << sound.what;
        EXPECT_EQ(PlaySoundHandle(handle, PlayBackground, 1), 0) << sound.what;
        DeleteSoundHandle(handle, 0);
    }
}

// A damaged header must fail at once: SDL_mixer would believe it, and a
// click's frame would wait seconds while it filled hundreds of MB.
const SoundFile DamagedSounds[] = {
    {"too short to be RIFF", [] { return Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g'}; }},
    {"RIFF header alone", [] { return RiffWave({}); }},
    {"AIFF, not WAV", SmallAiff},
    {"big-endian RIFX", [] { return WithByte(MakeWav(10), 3, 'X'); }},
    {"RIFF, but not WAVE", [] { return WithByte(MakeWav(10), 8, 'A'); }},
    {"no format chunk", [] { return SilenceAfter({}); }},
    {"data before the format", [] { return RiffWave({WavChunk("data", Silence()), FormatChunk(Pcm16())}); }},
    {"no data chunk", [] { return RiffWave({FormatChunk(Pcm16())}); }},
    {"format chunk of 14 bytes",
     [] {
         Bytes format = FormatChunk(Pcm16());
         // Skips the chunk's 8-byte header and keeps 14 of the 16 bytes of a plain format:
         // everything up to the block size, but not the bits per sample.
         return SilenceAfter({WavChunk("fmt ", Bytes(format.begin() + 8, format.begin() + 22))});
     }},
    {"format chunk longer than the file",
     [] {
         Bytes format = FormatChunk(Pcm16());
         // The body is whole and valid; only the claimed 100,000 bytes run past the end of a file
         // of under 1,000.
         return SilenceAfter({ChunkClaiming("fmt ", 100000, Bytes(format.begin() + 8, format.end()))});
     }},
    {"MPEG inside", [] { return SoundOf(Plain(0x55, 1, 16)); }},
    {"12-bit PCM", [] { return SoundOf(Plain(WavPcm, 2, 12)); }},
    {"64-bit PCM", [] { return SoundOf(Plain(WavPcm, 1, 64)); }},
    {"64-bit float", [] { return SoundOf(Plain(WavFloat, 1, 64)); }},
    {"16-bit A-law", [] { return SoundOf(Plain(WavALaw, 1, 16)); }},
    {"3-bit IMA ADPCM",
     [] {
         WavFormat format = ImaAdpcm(1, 256);
         // The block size and samples a block still fit 4-bit IMA, so the bit count is the only
         // thing wrong.
         format.bitsPerSample = 3;
         return SoundOf(format, 512);
     }},
    {"MS ADPCM in 3 channels", [] { return SoundOf(MsAdpcm(3, 768), 768); }},
    {"MS ADPCM under the extensible tag", [] { return SoundOf(Extensible(MsAdpcm(1, 256)), 512); }},
    {"extensible with its extension cut short",
     [] {
         WavFormat format = Extensible(Plain(WavPcm, 2, 16));
         // Leaves 10 of the 22 bytes: the tag is still there, but only 2 bytes of the GUID's fixed
         // tail.
         format.extension.resize(10);
         return SoundOf(format);
     }},
    {"extensible with a foreign GUID",
     [] {
         WavFormat format = Extensible(Plain(WavPcm, 2, 16));
         // Turns the last byte of the GUID from 0x71 to 0x70. The tag in front still says PCM, so
         // a reader that looked at the tag alone would accept the file.
         format.extension.back() ^= 1;
         return SoundOf(format);
     }},
    {"no channels", [] { return Pcm16With([](WavFormat& f) { f.channels = 0; }); }},
    {"9 channels", [] { return SoundOf(Plain(WavPcm, 9, 16), 504); }},
    {"sample rate 0", [] { return SoundOf(Pcm16(0)); }},
    {"one sample a second", [] { return SoundOf(Pcm16(1)); }},
    {"3,999 Hz", [] { return SoundOf(Pcm16(3999)); }},
    {"192,001 Hz", [] { return SoundOf(Pcm16(192001)); }},
    {"4,294,967,295 Hz", [] { return SoundOf(Pcm16(0xFFFFFFFF)); }},
    {"block size 0", [] { return Pcm16With([](WavFormat& f) { f.blockAlign = 0; }); }},
    {"block smaller than a 16-bit sample", [] { return Pcm16With([](WavFormat& f) { f.blockAlign = 1; }); }},
    {"block larger than a 16-bit sample", [] { return Pcm16With([](WavFormat& f) { f.blockAlign = 4; }); }},
    {"MS ADPCM block smaller than its header", [] { return SoundOf(MsAdpcm(1, 6)); }},
    {"IMA ADPCM block not in groups of 4 bytes a channel", [] { return SoundOf(ImaAdpcm(2, 20)); }},
    {"data past the end of the file",
     [] { return RiffWave({FormatChunk(Pcm16()), ChunkClaiming("data", 2000, Silence())}); }},
    {"data of 4 GB",
     [] { return RiffWave({FormatChunk(Pcm16()), ChunkClaiming("data", 0xFFFFFFFF, Silence())}); }},
    {"a sane format after a first one of one sample a second",
     [] { return SilenceAfter({FormatChunk(Pcm16(1)), FormatChunk(Pcm16())}); }},
    {"a chunk of odd size without its pad byte",
     [] { return SilenceAfter({ChunkClaiming("LIST", 3, {'a', 'b', 'c'}), FormatChunk(Pcm16())}); }},
};

TEST_F(SoundTest, DamagedSoundsGiveMinusOne) {
    for (const SoundFile& damaged : DamagedSounds) {
        // Goes on after a failure, so that one run names every damaged form that was let through.
        EXPECT_EQ(LoadSoundFile(WriteFixture("damaged.wav", damaged.make()).c_str()), -1) << damaged.what;
    }
    EXPECT_GT(LoadSoundFile(Wav("good.wav", 20).c_str()), 0) << "the kit still loads after all that";
}

// Random damage anywhere but the "RIFF": each load works or gives -1, and a
// sound that loads plays.
TEST_F(SoundTest, RandomlyDamagedSoundsNeverCrash) {
    // The seed is fixed and the numbers are reduced with % instead of a library distribution, so
    // each run makes the same damage and a failure can be repeated.
    std::mt19937 random(11);
    const Bytes originals[] = {MakeWav(5), SoundOf(MsAdpcm(2, 64), 128), SoundOf(ImaAdpcm(1, 64), 128),
                               SoundOf(Extensible(Plain(WavFloat, 2, 32)), 128)};
    for (const Bytes& original : originals) {
        for (int round = 0; round < 250; ++round) {
            Bytes bytes = original;
            int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                // Offsets run from 4 to the last byte, which spares the "RIFF". The same place can
                // be hit twice, or get the value it had.
                bytes[4 + random() % (bytes.size() - 4)] = static_cast<uint8_t>(random());
            }
            // About one round in five is also cut to a length from 0 to one less than the whole,
            // so here even the "RIFF" may be lost.
            if (random() % 5 == 0) bytes.resize(random() % bytes.size());
            int handle = LoadSoundFile(WriteFixture("mutated.wav", bytes).c_str());
            // A handle of 0 would be neither a sound nor a failure.
            EXPECT_TRUE(handle == -1 || handle > 0);
            if (handle > 0) {
                PlaySoundHandle(handle, PlayBackground, 1);
                // Background playing returns at once, so this can delete a sound that is still
                // being played.
                EXPECT_EQ(DeleteSoundHandle(handle, 0), 0);
            }
        }
    }
}

// SDL_mixer kept 72 bytes of every file too short to be RIFF; nothing of a
// failed load may stay behind, whether the kit or SDL refuses the file.
TEST_F(SoundTest, FailedLoadsKeepNoMemory) {
    WavFormat withoutCoefficients = MsAdpcm(1, 256);
    // Keeps the MS ADPCM tag and block size but drops the samples a block and the coefficient
    // table, which a decoder needs.
    withoutCoefficients.extension.clear();
    const std::string refused[] = {WriteFixture("short.wav", {'a', 'b', 'c', 'd', 'e', 'f', 'g'}),
                                   WriteFixture("no coefficients.wav", SoundOf(withoutCoefficients, 512))};
    // Loads each file once before measuring, so that memory set aside once, on first use, is not
    // counted as kept by the loads.
    for (const std::string& path : refused) ASSERT_EQ(LoadSoundFile(path.c_str()), -1) << path;
    constexpr int Loads = 1000;
    size_t before = mallinfo2().uordblks;
    for (int i = 0; i < Loads; ++i) {
        for (const std::string& path : refused) LoadSoundFile(path.c_str());
    }
    size_t after = mallinfo2().uordblks;
    // Allows 8 bytes a round, 8,000 in all, for allocations that have nothing to do with the
    // loads. Keeping 72 bytes of just one of the two files would come to 72,000.
    EXPECT_LT(after, before + Loads * 8) << after - before << " bytes kept by " << Loads << " rounds";
}

// Stopping keeps the sound and its place; playing from the start again after
// a stop works, and so does going on from where it stopped.
TEST_F(SoundTest, StopHaltsWithoutReleasing) {
    int music = LoadSoundFile(Wav("music.wav", 2000).c_str());
    ASSERT_GT(music, 0);
    ASSERT_EQ(PlaySoundHandle(music, PlayLoop, 1), 0);
    EXPECT_EQ(PlayingChannels(), 1);
    ASSERT_EQ(StopSoundHandle(music), 0);
    EXPECT_EQ(PlayingChannels(), 0);
    EXPECT_EQ(StopSoundHandle(music), 0) << "stopping a stopped sound";
    // The last argument is 0 here, to go on from the kept place; 1 starts from the beginning.
    ASSERT_EQ(PlaySoundHandle(music, PlayLoop, 0), 0);
    EXPECT_EQ(PlayingChannels(), 1) << "going on from where it stopped";
    StopSoundHandle(music);
    ASSERT_EQ(PlaySoundHandle(music, PlayLoop, 1), 0);
    EXPECT_EQ(PlayingChannels(), 1) << "from the start again";
    EXPECT_EQ(PlaySoundHandle(music, 9, 1), -1) << "no such way to play";
}

TEST_F(SoundTest, DeleteStopsAndReleases) {
    int music = LoadSoundFile(Wav("music.wav", 2000).c_str());
    ASSERT_EQ(PlaySoundHandle(music, PlayLoop, 1), 0);
    ASSERT_EQ(DeleteSoundHandle(music, 0), 0);
    // Counts paused channels too, unlike PlayingChannels: after a delete no channel may hold the
    // sound, not even a paused one.
    EXPECT_EQ(Mix_Playing(-1), 0);
    int picture = LoadFilled("red.bmp", 2, 2, Red);
    // The picture is a live handle of another kind, so the sound calls must check what a handle
    // stands for and not only that it exists.
    for (int stale : {music, 0, -1, picture}) {
        EXPECT_EQ(PlaySoundHandle(stale, PlayBackground, 1), -1) << stale;
        EXPECT_EQ(StopSoundHandle(stale), -1) << stale;
        EXPECT_EQ(DeleteSoundHandle(stale, 0), -1) << stale;
    }
}

TEST_F(SoundTest, ShortSoundPlaysOnceInTheBackground) {
    int effect = LoadSoundFile(Wav("effect.wav", 60).c_str());
    ASSERT_EQ(PlaySoundHandle(effect, PlayBackground, 1), 0);
    // Has to be asked within the sound's 60 ms; any slow step put before this line would make it
    // fail.
    EXPECT_EQ(PlayingChannels(), 1) << "returned at once, while it plays";
    EXPECT_TRUE(SilenceFollows(0));
}

// The music is far longer than one pass of its file.
TEST_F(SoundTest, LoopPlaysOnPastItsEndUntilStopped) {
    int loop = LoadSoundFile(Wav("loop.wav", 50).c_str());
    ASSERT_EQ(PlaySoundHandle(loop, PlayLoop, 1), 0);
    // 300 ms is six passes of the 50 ms file, so a sound played only once would be long over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(PlayingChannels(), 1) << "ended after one pass";
    ASSERT_EQ(StopSoundHandle(loop), 0);
    EXPECT_EQ(PlayingChannels(), 0);
}

// The kit keeps one sound played from a file: the next one cuts it off,
// even when the next file cannot be loaded.
TEST_F(SoundTest, PlayFromFileCutsOffTheSoundBefore) {
    // The long sound outlasts the roughly 3 seconds SilenceFollows waits. If it were shorter, it
    // could end by itself and hide that it was never cut off.
    std::string longSound = Wav("long.wav", 5000), shortSound = Wav("short.wav", 60);
    ASSERT_EQ(PlaySoundFromFile(longSound.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlayingChannels(), 1);
    ASSERT_EQ(PlaySoundFromFile(shortSound.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlayingChannels(), 1);
    EXPECT_TRUE(SilenceFollows(0)) << "the long sound still plays";

    ASSERT_EQ(PlaySoundFromFile(longSound.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlaySoundFromFile((FixtureFolder() / "missing.wav").c_str(), PlayBackground), -1);
    // The failed call must still have ended the long sound, and not merely paused it, as
    // Mix_Playing would count that.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, MusicAndEffectsAreIndependent) {
    int music = LoadSoundFile(Wav("music.wav", 2000).c_str());
    ASSERT_EQ(PlaySoundHandle(music, PlayLoop, 1), 0);
    // Long enough to be still playing at the last check, so that a count of 1 there can only be
    // the effect.
    std::string effect = Wav("effect.wav", 3000);
    ASSERT_EQ(PlaySoundFromFile(effect.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlayingChannels(), 2);
    ASSERT_EQ(PlaySoundFromFile(effect.c_str(), PlayBackground), 0);
    // Two and not three: the second effect takes the place of the first, while the music, started
    // through its handle, is not touched.
    EXPECT_EQ(PlayingChannels(), 2) << "a new effect leaves the music alone";
    ASSERT_EQ(StopSoundHandle(music), 0);
    EXPECT_EQ(PlayingChannels(), 1) << "stopping the music leaves the effect alone";
}

// Starts and ends the kit itself, because the driver name has to be in the environment before
// InitSystem opens the audio.
TEST(SoundWithoutDevice, FallsBackToSilentPlaying) {
    UseHeadlessSdl();
    // Comes after UseHeadlessSdl and overwrites, so this name holds whatever was set before.
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    ASSERT_EQ(InitSystem(), 0);
    int effect = LoadSoundFile(Wav("effect.wav", 50).c_str());
    EXPECT_GT(effect, 0);
    // Playing must report success even without a device, so that callers need no separate path for
    // a machine without sound.
    EXPECT_EQ(PlaySoundHandle(effect, PlayBackground, 1), 0);
    EXPECT_EQ(EndSystem(), 0);
}

}  // namespace
