/*
 * Turns notes and drum hits into samples. Mixer's voices step through time sample by sample, shape
 * an oscillator or filtered noise with a level curve and hand the values to add, which sums them
 * into one buffer and either wraps or drops what lies outside. finish reads that buffer without
 * changing it and returns the scaled result, so it belongs after the last voice. Phases are
 * counted in cycles, not radians.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen::synth {

double oscillator(Wave wave, double phase)
{
    // Keeps the fractional part, also for negative phases: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Wave::Pulse: return p < 0.25 ? 1.0 : -1.0;
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

double Noise::next()
{
    // A xorshift generator. The state must never be zero, as it would stay zero; the constructor
    // sets the lowest bit, and these steps never turn a non-zero state into zero.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return (m_state / 4294967295.0) * 2 - 1;
}

double LowPass::process(double input, double cutoffHz, double sampleRate)
{
    // The share of the gap to the input closed per sample: 900 Hz at a rate of 22050 gives about
    // 0.23.
    double a = 1 - std::exp(-2 * M_PI * cutoffHz / sampleRate);
    m_state += a * (input - m_state);
    return m_state;
}

double Envelope::at(double t, double length) const
{
    if (t < 0) {
        return 0;
    }
    // An attack or decay of zero skips its branch, so there is no division by zero here.
    auto held = [&](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1 - (1 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < length) {
        return held(t);
    }
    double r = (t - length) / release;
    // The release starts from the level reached at `length`, which may still be in the decay, so a
    // short note does not jump. Halfway through, a quarter of that level is left.
    return r >= 1 ? 0 : held(length) * (1 - r) * (1 - r);
}

Mixer::Mixer(double seconds, int sampleRate, bool loop)
    : m_samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0), m_rate(sampleRate), m_loop(loop)
{}

void Mixer::add(long index, double value)
{
    const long n = static_cast<long>(m_samples.size());
    if (m_loop) {
        // The remainder of a negative index is negative in C++, hence the second step: with n =
        // 10, index -1 becomes 9.
        index = ((index % n) + n) % n;
    } else if (index < 0 || index >= n) {
        return;
    }
    m_samples[static_cast<std::size_t>(index)] += value;
}

void Mixer::tone(const Tone& tone)
{
    const long first = std::lround(tone.start * m_rate);
    const long count = std::lround((tone.length + tone.env.tail()) * m_rate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / m_rate;
        double f = tone.freq * std::pow(tone.glide, t);
        if (tone.vibratoDepth > 0) {
            f *= 1 + tone.vibratoDepth * std::sin(2 * M_PI * tone.vibratoHz * t);
        }
        add(first + i, tone.volume * tone.env.at(t, tone.length) * oscillator(tone.wave, phase));
        // Phase is summed up step by step because the frequency changes during the note; computing
        // it from f * t would bend the pitch wrongly.
        phase += f / m_rate;
    }
}

void Mixer::kick(double start, double volume)
{
    const long first = std::lround(start * m_rate);
    const long count = std::lround(0.32 * m_rate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / m_rate;
        // The pitch drops from 155 Hz towards 45 Hz, which gives the drum its thump.
        double f = 45 + 110 * std::exp(-t * 28);
        double level = std::exp(-t * 11) * std::min(1.0, t * 800);
        add(first + i, volume * level * std::sin(2 * M_PI * phase));
        phase += f / m_rate;
    }
}

void Mixer::snare(double start, double volume, std::uint32_t seed)
{
    const long first = std::lround(start * m_rate);
    const long count = std::lround(0.22 * m_rate);
    Noise noise(seed);
    LowPass body;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / m_rate;
        double hiss = noise.next() - body.process(noise.next(), 900, m_rate);
        // The level below applies on top of this decay, so the drum's tone dies away well before
        // its hiss.
        double tone = std::sin(2 * M_PI * phase) * std::exp(-t * 30);
        phase += 190.0 / m_rate;
        double level = std::exp(-t * 18) * std::min(1.0, t * 1500);
        add(first + i, volume * level * (0.75 * hiss + 0.5 * tone));
    }
}

void Mixer::hat(double start, double volume, double length, std::uint32_t seed)
{
    const long first = std::lround(start * m_rate);
    const long count = std::lround(length * m_rate);
    Noise noise(seed);
    LowPass low;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / m_rate;
        double n = noise.next();
        // Taking the low-passed part away from the same noise sample leaves the highs.
        double high = n - low.process(n, 6000, m_rate);
        double level = std::exp(-t * 6 / length) * std::min(1.0, t * 3000);
        add(first + i, volume * level * high);
    }
}

std::vector<float> Mixer::finish(double peak) const
{
    // The tiny start value keeps a silent buffer from dividing by zero.
    double loudest = 1e-9;
    for (double s : m_samples) {
        loudest = std::max(loudest, std::abs(std::tanh(s)));
    }
    std::vector<float> out(m_samples.size());
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        // The loudest sample lands exactly on the peak. With samples 2.0 and 0.5 and a peak of
        // 0.6, the results are 0.6 and about 0.29.
        out[i] = static_cast<float>(std::tanh(m_samples[i]) / loudest * peak);
    }
    return out;
}

double noteFrequency(const char* name)
{
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const std::string text(name);
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
        throw std::invalid_argument("bad note " + text);
    }
    int semitone = kSemitone[text[0] - 'A'];
    std::size_t pos = 1;
    if (text[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (text[pos] == 'b') {
        --semitone;
        ++pos;
    }
    const int octave = std::stoi(text.substr(pos));
    // A4 gives 5 * 12 + 9 = 69 and so 440 Hz; Bb3 gives 4 * 12 + 10 = 58, about 233 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace assetgen::synth
