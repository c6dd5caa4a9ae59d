// Sound on SDL_mixer: one mixer channel per sound handle, so stopping or
// deleting a sound touches nothing else, and the music and the effects play
// side by side.
#include "i_local.h"

#include <SDL_mixer.h>

#include <unordered_map>

namespace {

constexpr size_t MaxSoundFileBytes = 64u << 20;

struct Sound {
    Mix_Chunk* chunk;
    int channel;
};

bool audioOpen = false;
std::unordered_map<int, Sound> sounds;
std::vector<int> freeChannels;
int channelsTaken = 0;
int fileSound = 0;  // the one sound PlaySoundFromFile keeps

bool OpenAudio() {
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
           Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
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
    if (!ReadWholeFile(NativePath(path), MaxSoundFileBytes, file)) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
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
