// A tiny synthesizer for the game's effects and music loops: oscillators,
// noise, simple filters, drum voices and a mixer that can wrap note tails
// round the end of a buffer so that the buffer loops without a seam.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::synth {

enum class Wave { Sine, Square, Pulse, Triangle, Saw };

// One cycle of the wave at `phase` (in cycles, any real number).
double oscillator(Wave wave, double phase);

// White noise in [-1, 1] from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed | 1u) {}
    double next();

private:
    std::uint32_t m_state;
};

// One-pole low-pass filter; the cutoff may change from sample to sample.
class LowPass {
public:
    double process(double input, double cutoffHz, double sampleRate);

private:
    double m_state = 0;
};

struct Envelope {
    double attack = 0.005; // seconds to full level
    double decay = 0.1;    // seconds to fall from full to sustain
    double sustain = 0.7;  // level while held
    double release = 0.08; // seconds to silence after the note's length

    // Level at time t after the start of a note held for `length` seconds.
    double at(double t, double length) const;
    double tail() const { return release; }
};

struct Tone {
    double start = 0;    // seconds
    double length = 0.2; // seconds held, the release follows
    double freq = 440;   // Hz at the start
    double glide = 1;    // frequency factor per second (exponential slide)
    Wave wave = Wave::Square;
    double volume = 0.3;
    Envelope env;
    double vibratoHz = 0;
    double vibratoDepth = 0; // fraction of the frequency
};

class Mixer {
public:
    // With `loop`, whatever sounds past the end comes back in at the start.
    Mixer(double seconds, int sampleRate, bool loop);

    void tone(const Tone& tone);
    void kick(double start, double volume);
    void snare(double start, double volume, std::uint32_t seed);
    void hat(double start, double volume, double length, std::uint32_t seed);
    // Adds one sample at an absolute index (wrapped when looping).
    void add(long index, double value);

    int sampleRate() const { return m_rate; }
    // Soft-clips and scales to the given peak; the result is stateless per
    // sample, so a seamless loop stays seamless.
    std::vector<float> finish(double peak) const;

private:
    std::vector<double> m_samples;
    int m_rate;
    bool m_loop;
};

// Equal-tempered frequency of a note name such as "A4", "F#5" or "Bb3".
double noteFrequency(const char* name);

} // namespace assetgen::synth
