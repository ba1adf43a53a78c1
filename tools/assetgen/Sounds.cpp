/*
 * Builds the sound effects as sample buffers and looks sounds up by file name. An effect creates a
 * non-looping Mixer of fixed length, adds tones and noise bursts to it and returns the buffer
 * scaled to a chosen peak by finish. synthesizeSound finds the function for a name and runs it
 * afresh on each call, and writeSound passes the result on to the Ogg writer. Times are in
 * seconds, and whatever runs past a mixer's end is cut off.
 */
#include "Sounds.hpp"

#include "Music.hpp"
#include "OggWriter.hpp"
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace assetgen {
namespace {

using synth::Envelope;
using synth::LowPass;
using synth::Mixer;
using synth::Noise;
using synth::Tone;
using synth::Wave;

// Small enough to keep files short, enough for clean effects.
constexpr float kQuality = 0.25f;

// A glide of 1 holds the pitch; below 1 it falls, as a factor per second. The braces passed for
// env are attack, decay, sustain and release, in that order.
Tone tone(Wave wave, double start, double length, double freq, double volume, Envelope env, double glide = 1)
{
    Tone t;
    t.wave = wave;
    t.start = start;
    t.length = length;
    t.freq = freq;
    t.volume = volume;
    t.env = env;
    t.glide = glide;
    return t;
}

// A filtered noise burst whose brightness and level fall over `length`.
void noiseBurst(Mixer& mix, double start, double length, double volume, double fromHz, double toHz, std::uint32_t seed)
{
    Noise noise(seed);
    LowPass filter;
    LowPass second;
    const long first = std::lround(start * mix.sampleRate());
    const long count = std::lround(length * mix.sampleRate());
    for (long i = 0; i < count; ++i) {
        double u = static_cast<double>(i) / count;
        // The cutoff falls by equal ratios, not equal steps: from 4500 to 120 Hz it passes about
        // 735 Hz halfway. Both frequencies must be above zero.
        double cutoff = fromHz * std::pow(toHz / fromHz, u);
        // Two filters in a row cut the highs more steeply than one would. Each keeps its own
        // state.
        double v = second.process(filter.process(noise.next(), cutoff, mix.sampleRate()), cutoff, mix.sampleRate());
        // The 2 ms fade-in, about 44 samples, avoids a click at the start.
        double level = std::min(1.0, i / (0.002 * mix.sampleRate())) * std::pow(1 - u, 2.2);
        mix.add(first + i, volume * level * v);
    }
}

std::vector<float> playerShoot()
{
    Mixer mix(0.11, kSampleRate, false);
    // The glide is per second, so the tiny factor acts only briefly: after 0.05 s the pitch has
    // gone from 1500 to about 1100 Hz.
    mix.tone(tone(Wave::Pulse, 0, 0.03, 1500, 0.35, {0.001, 0.03, 0.4, 0.05}, 0.002));
    mix.tone(tone(Wave::Sine, 0, 0.02, 900, 0.3, {0.001, 0.02, 0.5, 0.05}, 0.01));
    noiseBurst(mix, 0, 0.05, 0.35, 8000, 2000, 17);
    return mix.finish(0.6);
}

std::vector<float> laserZap()
{
    Mixer mix(0.42, kSampleRate, false);
    Tone main = tone(Wave::Saw, 0, 0.22, 2200, 0.3, {0.002, 0.08, 0.6, 0.15}, 0.02);
    main.vibratoHz = 38;
    main.vibratoDepth = 0.05;
    mix.tone(main);
    Tone shine = tone(Wave::Square, 0, 0.2, 3300, 0.12, {0.002, 0.05, 0.4, 0.14}, 0.03);
    mix.tone(shine);
    mix.tone(tone(Wave::Sine, 0, 0.25, 700, 0.25, {0.002, 0.1, 0.5, 0.12}, 0.2));
    return mix.finish(0.7);
}

std::vector<float> pickUpChime()
{
    Mixer mix(0.5, kSampleRate, false);
    const Envelope bell{0.002, 0.2, 0.25, 0.2};
    const double notes[] = {synth::noteFrequency("E6"), synth::noteFrequency("B6"), synth::noteFrequency("E7")};
    for (int i = 0; i < 3; ++i) {
        // Notes start 0.06 s apart but are held for 0.12 s, so they ring into each other. The last
        // one fades out at 0.44 s, inside the 0.5 s buffer.
        double at = i * 0.06;
        mix.tone(tone(Wave::Sine, at, 0.12, notes[i], 0.35, bell));
        mix.tone(tone(Wave::Triangle, at, 0.1, notes[i] * 2, 0.08, bell));
    }
    return mix.finish(0.7);
}

std::vector<float> explosion()
{
    Mixer mix(1.1, kSampleRate, false);
    noiseBurst(mix, 0, 1.1, 1.0, 4500, 120, 99);
    noiseBurst(mix, 0.04, 0.5, 0.5, 9000, 800, 123);
    mix.tone(tone(Wave::Sine, 0, 0.25, 95, 0.8, {0.002, 0.2, 0.5, 0.3}, 0.3));
    // A few late crackles of debris.
    Noise pops(7);
    for (int i = 0; i < 9; ++i) {
        // The random shift is at most 0.03 s either way and the spacing 0.08 s, so the crackles
        // keep their order and start no earlier than 0.12 s.
        double at = 0.15 + 0.08 * i + 0.03 * pops.next();
        noiseBurst(mix, at, 0.04, 0.25 * (1 - i / 10.0), 6000, 1500, 300 + i);
    }
    return mix.finish(0.72);
}

std::vector<float> buttonClick()
{
    Mixer mix(0.07, kSampleRate, false);
    mix.tone(tone(Wave::Sine, 0, 0.012, 1200, 0.6, {0.0005, 0.012, 0.3, 0.04}, 0.05));
    mix.tone(tone(Wave::Square, 0, 0.006, 2400, 0.1, {0.0005, 0.006, 0.2, 0.02}));
    noiseBurst(mix, 0, 0.012, 0.3, 9000, 4000, 5);
    return mix.finish(0.6);
}

std::vector<float> victoryFanfare()
{
    Mixer mix(2.5, kSampleRate, false);
    const Envelope brass{0.01, 0.1, 0.75, 0.12};
    const Envelope held{0.01, 0.4, 0.6, 0.6};
    const char* run[] = {"C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i) {
        double freq = synth::noteFrequency(run[i]);
        mix.tone(tone(Wave::Pulse, i * 0.14, 0.11, freq, 0.2, brass));
        mix.tone(tone(Wave::Triangle, i * 0.14, 0.11, freq, 0.2, brass));
    }
    mix.tone(tone(Wave::Pulse, 0.42, 0.35, synth::noteFrequency("C6"), 0.2, brass));
    mix.tone(tone(Wave::Pulse, 0.84, 0.12, synth::noteFrequency("G5"), 0.18, brass));
    for (const char* n : {"C5", "E5", "G5", "C6"}) {
        double freq = synth::noteFrequency(n);
        Tone chord = tone(Wave::Square, 1.0, 0.8, freq, 0.08, held);
        chord.vibratoHz = 5.5;
        chord.vibratoDepth = 0.004;
        mix.tone(chord);
        mix.tone(tone(Wave::Triangle, 1.0, 0.8, freq, 0.12, held));
    }
    mix.tone(tone(Wave::Triangle, 1.0, 0.9, synth::noteFrequency("C3"), 0.45, held));
    // Six snare hits from 0.56 to 0.91 s, growing from 0.12 to 0.27 in volume, lead into the final
    // chord, kick and hat at 1.0 s.
    for (int i = 0; i < 6; ++i) {
        mix.snare(0.56 + i * 0.07, 0.12 + 0.03 * i, static_cast<std::uint32_t>(40 + i));
    }
    mix.kick(1.0, 0.8);
    mix.hat(1.0, 0.15, 1.2, 77);
    return mix.finish(0.85);
}

} // namespace

std::vector<float> synthesizeSound(const std::string& file)
{
    // Keys must match the requested name exactly, folder included. The table holds functions, so
    // looking up one sound does not render the others.
    static const std::map<std::string, std::vector<float> (*)()> kSounds = {
        {"music/bg_menu.ogg", menuMusic},        {"music/bg_stage1.ogg", battleMusic},
        {"music/player_shoot.ogg", playerShoot}, {"music/laser.ogg", laserZap},
        {"music/get_item.ogg", pickUpChime},     {"music/enemy_bomb.ogg", explosion},
        {"music/button.ogg", buttonClick},       {"music/gamewin.ogg", victoryFanfare},
    };
    auto it = kSounds.find(file);
    if (it == kSounds.end()) {
        throw std::runtime_error("no sound design for " + file);
    }
    return it->second();
}

void writeSound(const std::string& file, const std::filesystem::path& path)
{
    writeOggVorbis(synthesizeSound(file), kSampleRate, kQuality, path);
}

} // namespace assetgen
