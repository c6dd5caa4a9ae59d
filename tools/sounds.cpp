// The game's music and sound effects, synthesised note by note into 16-bit
// mono WAV files. Every note starts and ends at silence, so the music loops
// without a click and no effect ends on a pop.
#include "assets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int SampleRate = 22050;
// One eighth note of the music, a whole number of samples.
constexpr int StepSamples = 5512;

enum class Wave { Sine, Triangle, Reed, Bell, Noise };

struct Note {
    double start;  // seconds
    double length;
    double frequency;
    double endFrequency;  // the pitch slides linearly to this
    double volume;
    Wave wave;
    double decay;  // seconds for the level to fall to 1/e; 0 holds it
};

using Samples = std::vector<double>;

double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

double waveValue(Wave wave, double phase, std::uint32_t& noiseState) {
    double turn = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * Pi * turn);
        case Wave::Triangle:
            return 1 - 4 * std::fabs(turn - 0.5);
        case Wave::Reed:
            return std::sin(2 * Pi * turn) + std::sin(6 * Pi * turn) / 3 + std::sin(10 * Pi * turn) / 6;
        case Wave::Bell:
            return std::sin(2 * Pi * turn) + 0.4 * std::sin(2 * Pi * 2.76 * phase);
        case Wave::Noise:
            noiseState = noiseState * 1664525u + 1013904223u;
            return (noiseState >> 8) / double(1 << 23) - 1;
    }
    return 0;
}

void addNote(Samples& samples, const Note& note) {
    auto first = static_cast<size_t>(std::lround(note.start * SampleRate));
    auto count = static_cast<size_t>(std::lround(note.length * SampleRate));
    if (samples.size() < first + count) samples.resize(first + count, 0.0);
    const double attack = std::min(0.006 * SampleRate, count / 4.0);
    const double release = std::min(0.02 * SampleRate, count / 3.0);
    std::uint32_t noiseState = 0x2545F491u;
    double phase = 0, smoothed = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / SampleRate;
        double progress = count > 1 ? double(i) / (count - 1) : 1.0;
        double level = std::min({1.0, i / attack, (count - 1 - i) / release});
        if (note.decay > 0) level *= std::exp(-t / note.decay);
        double value = waveValue(note.wave, phase, noiseState);
        if (note.wave == Wave::Noise) {  // the pitch sets how bright the noise is
            double pull = std::min(1.0, 2 * Pi * note.frequency / SampleRate);
            smoothed += pull * (value - smoothed);
            value = smoothed * 2;
        }
        samples[first + i] += note.volume * level * value;
        phase += (note.frequency + (note.endFrequency - note.frequency) * progress) / SampleRate;
    }
}

void addNotes(Samples& samples, const std::vector<Note>& notes) {
    for (const Note& note : notes) addNote(samples, note);
}

void writeWav(const std::string& path, const Samples& samples) {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::fabs(s));
    double gain = peak > 0 ? 0.8 * 32767 / peak : 0;

    std::vector<std::uint8_t> bytes;
    auto put16 = [&](unsigned value) {
        bytes.push_back(value & 0xFF);
        bytes.push_back((value >> 8) & 0xFF);
    };
    auto put32 = [&](std::uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    auto putTag = [&](const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); };
    std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    putTag("RIFF");
    put32(36 + dataBytes);
    putTag("WAVE");
    putTag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(SampleRate);
    put32(SampleRate * 2);
    put16(2);
    put16(16);
    putTag("data");
    put32(dataBytes);
    for (double s : samples) put16(std::uint16_t(std::int16_t(std::lround(s * gain))));

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) fail("cannot write " + path);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) fail("cannot write " + path);
}

// Eight bars of four eighth notes over C, Am, F, G, twice; the last bar leads
// back into the first.
Samples music() {
    const int melody[32] = {76, 79, 84, 79, 81, 76, 72, 76, 77, 81, 84, 81, 79, 83, 86, 83,
                            88, 86, 84, 79, 81, 84, 76, 81, 77, 76, 74, 77, 79, 77, 74, 71};
    const int bass[8] = {48, 45, 41, 43, 48, 45, 41, 43};
    const double step = double(StepSamples) / SampleRate;
    std::vector<Note> notes;
    for (int i = 0; i < 32; ++i) {
        double f = midiFrequency(melody[i]);
        notes.push_back({i * step, step, f, f, 0.30, Wave::Reed, 0.22});
        if (i % 2) notes.push_back({i * step, 0.05, 6000, 6000, 0.05, Wave::Noise, 0.02});
    }
    for (int bar = 0; bar < 8; ++bar) {
        double f = midiFrequency(bass[bar]);
        notes.push_back({bar * 4 * step, 4 * step, f, f, 0.35, Wave::Triangle, 0.9});
        notes.push_back({(bar * 4 + 2) * step, 2 * step, f * 2, f * 2, 0.12, Wave::Triangle, 0.3});
        notes.push_back({bar * 4 * step, 0.12, 120, 45, 0.30, Wave::Sine, 0.05});
    }
    Samples samples(32 * StepSamples, 0.0);
    addNotes(samples, notes);
    samples.resize(32 * StepSamples);  // exactly the loop, nothing after it
    return samples;
}

struct Effect {
    const char* name;
    std::vector<Note> notes;
};

std::vector<Effect> effects() {
    auto tone = [](double start, double length, int midi, Wave wave, double decay, double volume = 0.5) {
        double f = midiFrequency(midi);
        return Note{start, length, f, f, volume, wave, decay};
    };
    return {
        // A bright double blip: a dialog opens, a setting is clicked.
        {"01", {tone(0, 0.07, 81, Wave::Bell, 0.05), tone(0.06, 0.11, 88, Wave::Bell, 0.06)}},
        // A page turns: a soft swish with a falling tone.
        {"02", {{0, 0.2, 2500, 900, 0.5, Wave::Noise, 0.08}, {0, 0.16, 700, 400, 0.25, Wave::Sine, 0.08}}},
        // Back out: two falling notes.
        {"03", {tone(0, 0.09, 76, Wave::Triangle, 0.06), tone(0.08, 0.13, 69, Wave::Triangle, 0.07)}},
        // Something opens: a rising arpeggio.
        {"04",
         {tone(0, 0.12, 72, Wave::Bell, 0.08), tone(0.07, 0.12, 76, Wave::Bell, 0.08),
          tone(0.14, 0.12, 79, Wave::Bell, 0.08), tone(0.21, 0.19, 84, Wave::Bell, 0.1)}},
        // The result: a short fanfare ending on a chord.
        {"R01",
         {tone(0, 0.11, 67, Wave::Reed, 0.1, 0.4), tone(0.09, 0.11, 72, Wave::Reed, 0.1, 0.4),
          tone(0.18, 0.11, 76, Wave::Reed, 0.1, 0.4), tone(0.27, 0.11, 79, Wave::Reed, 0.1, 0.4),
          tone(0.36, 0.42, 72, Wave::Reed, 0.3, 0.25), tone(0.36, 0.42, 76, Wave::Reed, 0.3, 0.25),
          tone(0.36, 0.42, 79, Wave::Reed, 0.3, 0.25), tone(0.36, 0.42, 84, Wave::Reed, 0.3, 0.3)}},
        // Three pick sounds, chosen at random by the game.
        {"S01", {tone(0, 0.16, 72, Wave::Triangle, 0.05), {0, 0.05, 4000, 4000, 0.15, Wave::Noise, 0.01}}},
        {"S02", {{0, 0.13, 300, 900, 0.6, Wave::Sine, 0.06}}},
        {"S03", {tone(0, 0.1, 79, Wave::Bell, 0.04), tone(0.08, 0.14, 84, Wave::Bell, 0.05)}},
    };
}

}  // namespace

void writeSounds(const std::string& folder) {
    writeWav(folder + "/00.wav", music());
    for (const Effect& effect : effects()) {
        Samples samples;
        addNotes(samples, effect.notes);
        writeWav(folder + "/" + effect.name + ".wav", samples);
    }
}
