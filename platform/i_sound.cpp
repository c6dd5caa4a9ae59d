// Sound on SDL_mixer: one mixer channel per sound handle, so stopping or
// deleting a sound touches nothing else, and the music and the effects play
// side by side.
#include "i_local.h"

#include <SDL_mixer.h>

#include <cstring>
#include <unordered_map>

namespace {

constexpr size_t MaxSoundFileBytes = 64u << 20;
// What real sounds use. SDL_mixer resamples to the device's rate at load, so
// a few KB claiming one sample a second would become hundreds of MB.
constexpr uint32_t MinSampleRate = 4000;
constexpr uint32_t MaxSampleRate = 192000;
constexpr unsigned MaxChannels = 8;

// The WAV format tags SDL's reader decodes.
constexpr uint16_t Pcm = 1, MsAdpcm = 2, IeeeFloat = 3, ALaw = 6, MuLaw = 7, ImaAdpcm = 0x11,
                   Extensible = 0xFFFE;

struct Sound {
    Mix_Chunk* chunk;
    int channel;
};

bool audioOpen = false;
std::unordered_map<int, Sound> sounds;
std::vector<int> freeChannels;
int channelsTaken = 0;
int fileSound = 0;  // the one sound PlaySoundFromFile keeps

// Mixed at the rate of the game's own sounds, which then need no resampling
// as they load: at 44,100 Hz the eight seconds of play music took 15 ms. The
// system's sound server takes the mix to the device's rate.
constexpr int MixRate = 22050;
constexpr int MixBufferFrames = 512;  // 23 ms

bool OpenAudio() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudioDevice(MixRate, MIX_DEFAULT_FORMAT, 2, MixBufferFrames, nullptr,
                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0;
}

int TakeChannel() {
    if (!freeChannels.empty()) {
        int channel = freeChannels.back();
        freeChannels.pop_back();
        return channel;
    }
    int channel = channelsTaken++;
    if (Mix_AllocateChannels(-1) < channelsTaken) Mix_AllocateChannels(channelsTaken);
    return channel;
}

Sound* FindSound(int handle) {
    auto found = handle > 0 ? sounds.find(handle) : sounds.end();
    return found == sounds.end() ? nullptr : &found->second;
}

// The sample forms SDL decodes, each with the block size it needs.
bool IsDecodableSampleForm(uint16_t tag, unsigned channels, unsigned bitsPerSample, unsigned blockAlign) {
    switch (tag) {
        case Pcm:
            return (bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 || bitsPerSample == 32) &&
                   blockAlign == channels * bitsPerSample / 8;
        case IeeeFloat:
            return bitsPerSample == 32 && blockAlign == channels * 4;
        case ALaw:
        case MuLaw:
            return bitsPerSample == 8 && blockAlign == channels;
        // An ADPCM block is a header for each channel, 7 or 4 bytes, and then
        // the 4-bit samples; IMA's come in groups of 4 bytes a channel.
        case MsAdpcm:
            return bitsPerSample == 4 && channels <= 2 && blockAlign >= 7 * channels;
        case ImaAdpcm:
            return bitsPerSample == 4 && blockAlign >= 4 * channels && blockAlign % (4 * channels) == 0;
    }
    return false;
}

bool IsDecodableFormat(const uint8_t* format, uint64_t formatBytes) {
    constexpr uint64_t PlainFormatBytes = 16, ExtensibleFormatBytes = 40;
    if (formatBytes < PlainFormatBytes) return false;
    uint16_t tag = ReadU16(format);
    unsigned channels = ReadU16(format + 2);
    uint32_t sampleRate = ReadU32(format + 4);
    unsigned blockAlign = ReadU16(format + 12);
    unsigned bitsPerSample = ReadU16(format + 14);
    if (channels < 1 || channels > MaxChannels || sampleRate < MinSampleRate || sampleRate > MaxSampleRate) {
        return false;
    }
    if (tag == Extensible) {
        // The real tag is the first two bytes of a GUID with a fixed tail.
        static const uint8_t GuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        constexpr unsigned ExtensionBytes = 22;
        if (formatBytes < ExtensibleFormatBytes || ReadU16(format + 16) < ExtensionBytes ||
            std::memcmp(format + 26, GuidTail, sizeof GuidTail) != 0) {
            return false;
        }
        tag = ReadU16(format + 24);
        if (tag == MsAdpcm) return false;  // SDL reads MS ADPCM under its own tag only
    }
    return IsDecodableSampleForm(tag, channels, bitsPerSample, blockAlign);
}

// SDL_mixer believes a WAV's header, so it is checked here first. SDL reads
// the first format chunk and the first data chunk after it; chunks are padded
// to an even size. The RIFF size is not trusted: writers often get it wrong.
bool HasSaneWavHeader(const std::vector<uint8_t>& file) {
    constexpr size_t RiffHeaderBytes = 12, ChunkHeadBytes = 8;
    if (file.size() < RiffHeaderBytes || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    const uint8_t* format = nullptr;
    uint64_t formatBytes = 0;
    for (uint64_t at = RiffHeaderBytes; at + ChunkHeadBytes <= file.size();) {
        const uint8_t* head = file.data() + at;
        uint64_t bodyBytes = ReadU32(head + 4);
        bool inside = at + ChunkHeadBytes + bodyBytes <= file.size();
        if (std::memcmp(head, "data", 4) == 0) {
            return format && inside && IsDecodableFormat(format, formatBytes);
        }
        if (!format && std::memcmp(head, "fmt ", 4) == 0) {
            if (!inside) return false;
            format = head + ChunkHeadBytes;
            formatBytes = bodyBytes;
        }
        at += ChunkHeadBytes + bodyBytes + (bodyBytes & 1);
    }
    return false;
}

}  // namespace

void StartSound() {
    audioOpen = OpenAudio();
    if (audioOpen) return;
    // No device: SDL's dummy driver plays silently in real time, so every
    // sound still runs its course.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audioOpen = OpenAudio();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void StopSound() {
    for (const auto& entry : sounds) {
        Mix_HaltChannel(entry.second.channel);
        Mix_FreeChunk(entry.second.chunk);
    }
    sounds.clear();
    freeChannels.clear();
    channelsTaken = 0;
    fileSound = 0;
    if (audioOpen) Mix_CloseAudio();
    audioOpen = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int LoadSoundFile(const char* path) {
    if (!audioOpen || !path) return -1;
    std::vector<uint8_t> file;
    if (!ReadWholeFile(NativePath(path), MaxSoundFileBytes, file) || !HasSaneWavHeader(file)) return -1;
    SDL_RWops* input = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!input) return -1;
    // Closed here: SDL_mixer leaves some inputs open on a failed load even
    // when asked to close them.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(input, 0);
    SDL_RWclose(input);
    if (!chunk) return -1;
    int handle = NewHandle();
    if (handle < 0) {
        Mix_FreeChunk(chunk);
        return -1;
    }
    sounds[handle] = Sound{chunk, TakeChannel()};
    return handle;
}

int DeleteSoundHandle(int handle, int) {
    Sound* sound = FindSound(handle);
    if (!sound) return -1;
    Mix_HaltChannel(sound->channel);
    Mix_FreeChunk(sound->chunk);
    freeChannels.push_back(sound->channel);
    sounds.erase(handle);
    return 0;
}

int PlaySoundHandle(int handle, int playType, int fromStart) {
    Sound* sound = FindSound(handle);
    if (!sound || (playType != PlayBackground && playType != PlayLoop)) return -1;
    // A stopped sound is paused, so it can go on from where it stopped.
    if (!fromStart && Mix_Playing(sound->channel)) {
        Mix_Resume(sound->channel);
        return 0;
    }
    int loops = playType == PlayLoop ? -1 : 0;
    return Mix_PlayChannel(sound->channel, sound->chunk, loops) == sound->channel ? 0 : -1;
}

int StopSoundHandle(int handle) {
    Sound* sound = FindSound(handle);
    if (!sound) return -1;
    if (Mix_Playing(sound->channel)) Mix_Pause(sound->channel);
    return 0;
}

int PlaySoundFromFile(const char* path, int playType) {
    DeleteSoundHandle(fileSound, 0);  // cut off the one before
    fileSound = LoadSoundFile(path);
    return PlaySoundHandle(fileSound, playType, 1);
}
