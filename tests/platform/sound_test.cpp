// Sound, on SDL's dummy audio driver, which plays silently in real time.
#include <SDL_mixer.h>

#include <chrono>
#include <thread>

#include "kit_fixture.h"

namespace {

using SoundTest = KitTest;

int PlayingChannels() {
    return Mix_Playing(-1) - Mix_Paused(-1);
}

// Waits (at most a few seconds) for every short sound to end.
bool SilenceFollows(int stillPlaying) {
    for (int i = 0; i < 300 && PlayingChannels() > stillPlaying; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return PlayingChannels() == stillPlaying;
}

std::string Wav(const std::string& name, int milliseconds) {
    return WriteFixture(name, MakeWav(milliseconds));
}

TEST_F(SoundTest, LoadsWavAndRefusesTheRest) {
    EXPECT_GT(LoadSoundFile(Wav("tone.wav", 100).c_str()), 0);
    EXPECT_EQ(LoadSoundFile((FixtureFolder() / "no such.wav").c_str()), -1);
    std::filesystem::create_directories(FixtureFolder() / "folder.wav");
    EXPECT_EQ(LoadSoundFile((FixtureFolder() / "folder.wav").c_str()), -1);
    EXPECT_EQ(LoadSoundFile(WriteFixture("empty.wav", {}).c_str()), -1);
    Bytes cut = MakeWav(100);
    cut.resize(30);
    EXPECT_EQ(LoadSoundFile(WriteFixture("cut.wav", cut).c_str()), -1);
    EXPECT_EQ(LoadSoundFile(WriteFixture("noise.wav", Bytes(500, 'x')).c_str()), -1);
    EXPECT_EQ(LoadSoundFile(nullptr), -1);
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
    EXPECT_EQ(Mix_Playing(-1), 0);
    int picture = LoadFilled("red.bmp", 2, 2, Red);
    for (int stale : {music, 0, -1, picture}) {
        EXPECT_EQ(PlaySoundHandle(stale, PlayBackground, 1), -1) << stale;
        EXPECT_EQ(StopSoundHandle(stale), -1) << stale;
        EXPECT_EQ(DeleteSoundHandle(stale, 0), -1) << stale;
    }
}

TEST_F(SoundTest, ShortSoundPlaysOnceInTheBackground) {
    int effect = LoadSoundFile(Wav("effect.wav", 60).c_str());
    ASSERT_EQ(PlaySoundHandle(effect, PlayBackground, 1), 0);
    EXPECT_EQ(PlayingChannels(), 1) << "returned at once, while it plays";
    EXPECT_TRUE(SilenceFollows(0));
}

// The music is far longer than one pass of its file.
TEST_F(SoundTest, LoopPlaysOnPastItsEndUntilStopped) {
    int loop = LoadSoundFile(Wav("loop.wav", 50).c_str());
    ASSERT_EQ(PlaySoundHandle(loop, PlayLoop, 1), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(PlayingChannels(), 1) << "ended after one pass";
    ASSERT_EQ(StopSoundHandle(loop), 0);
    EXPECT_EQ(PlayingChannels(), 0);
}

// The kit keeps one sound played from a file: the next one cuts it off,
// even when the next file cannot be loaded.
TEST_F(SoundTest, PlayFromFileCutsOffTheSoundBefore) {
    std::string longSound = Wav("long.wav", 5000), shortSound = Wav("short.wav", 60);
    ASSERT_EQ(PlaySoundFromFile(longSound.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlayingChannels(), 1);
    ASSERT_EQ(PlaySoundFromFile(shortSound.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlayingChannels(), 1);
    EXPECT_TRUE(SilenceFollows(0)) << "the long sound still plays";

    ASSERT_EQ(PlaySoundFromFile(longSound.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlaySoundFromFile((FixtureFolder() / "missing.wav").c_str(), PlayBackground), -1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundTest, MusicAndEffectsAreIndependent) {
    int music = LoadSoundFile(Wav("music.wav", 2000).c_str());
    ASSERT_EQ(PlaySoundHandle(music, PlayLoop, 1), 0);
    std::string effect = Wav("effect.wav", 3000);
    ASSERT_EQ(PlaySoundFromFile(effect.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlayingChannels(), 2);
    ASSERT_EQ(PlaySoundFromFile(effect.c_str(), PlayBackground), 0);
    EXPECT_EQ(PlayingChannels(), 2) << "a new effect leaves the music alone";
    ASSERT_EQ(StopSoundHandle(music), 0);
    EXPECT_EQ(PlayingChannels(), 1) << "stopping the music leaves the effect alone";
}

TEST(SoundWithoutDevice, FallsBackToSilentPlaying) {
    UseHeadlessSdl();
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    ASSERT_EQ(InitSystem(), 0);
    int effect = LoadSoundFile(Wav("effect.wav", 50).c_str());
    EXPECT_GT(effect, 0);
    EXPECT_EQ(PlaySoundHandle(effect, PlayBackground, 1), 0);
    EXPECT_EQ(EndSystem(), 0);
}

}  // namespace
