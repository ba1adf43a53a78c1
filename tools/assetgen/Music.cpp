/*
 * Composes the two tunes from tables of bars and returns them as samples. A bar gives a chord and
 * a melody: the melody is played as written, while arpeggio and bass are derived from the chord
 * and the drums follow a fixed pattern. All parts are added to one Mixer at times in seconds,
 * worked out from the bar number and the length of a beat. The code assumes four beats a bar
 * throughout, which checkBars confirms before anything is mixed.
 */
#include "Music.hpp"

#include "Sounds.hpp"
#include "Synth.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

using synth::Envelope;
using synth::Mixer;
using synth::Tone;
using synth::Wave;

// One melody note or rest. Its length is in beats, so the tempo is chosen by the function that
// plays it.
struct Step {
    const char* note; // "-" is a rest
    double beats;
};

// The melody's beats must add up to four; a pause has to be written as a rest, not left out.
struct Bar {
    const char* chord; // root name with an optional "m" for minor, e.g. "Am", "F#"
    std::vector<Step> melody;
};

struct Chord {
    double root; // frequency of the root in octave 2
    bool minor;
};

// "Bm" gives the root note "B2" and minor, "F#" gives "F#2" and major. Only a trailing small m is
// taken off; the rest must be a name that noteFrequency knows.
Chord parseChord(const std::string& name)
{
    std::string root = name;
    bool minor = false;
    if (!root.empty() && root.back() == 'm') {
        minor = true;
        root.pop_back();
    }
    return {synth::noteFrequency((root + "2").c_str()), minor};
}

// Equal temperament: twelve steps double the frequency. From 110 Hz, 7 steps up is about 164.8 Hz
// and 12 steps 220 Hz.
double semitones(double freq, int n)
{
    return freq * std::pow(2.0, n / 12.0);
}

// Root, third, fifth and octave of a chord, `octave` octaves above 2.
std::vector<double> chordTones(const Chord& chord, int octave)
{
    // Callers pick tones by position, so the order is fixed: 0 root, 1 third, 2 fifth, 3 octave. A
    // minor chord on 110 Hz with octave 2 gives about 440, 523, 659 and 880 Hz.
    double root = chord.root * std::pow(2.0, octave);
    return {root, semitones(root, chord.minor ? 3 : 4), semitones(root, 7), root * 2};
}

// Bars start at fixed times, so a short melody would leave a hole and a long one would sound over
// the next bar. The small tolerance allows for lengths that binary fractions cannot hold exactly.
void checkBars(const std::vector<Bar>& bars)
{
    for (const Bar& bar : bars) {
        double total = 0;
        for (const Step& step : bar.melody) {
            total += step.beats;
        }
        if (std::abs(total - 4) > 1e-9) {
            throw std::logic_error(std::string("melody bar on ") + bar.chord + " is not four beats");
        }
    }
}

// Plays one bar's melody with all the voices in unison or at fixed ratios. A voice's freq comes in
// as a factor of the note's frequency: 1 plays the note itself, 2 the octave above.
void melody(Mixer& mix, const Bar& bar, double barStart, double beat, const std::vector<Tone>& voices)
{
    double at = barStart;
    for (const Step& step : bar.melody) {
        // Compared as a string because note is a character pointer, and == on pointers would
        // compare addresses.
        if (std::string(step.note) != "-") {
            double freq = synth::noteFrequency(step.note);
            // The voice is copied for each note; changing the shared one would multiply its factor
            // again with every note.
            for (Tone voice : voices) {
                voice.start = at;
                // The last tenth is left free to set notes apart. At 0.6 seconds a beat, a
                // half-beat note lasts 0.27 seconds and the next starts after 0.3.
                voice.length = step.beats * beat * 0.9;
                voice.freq *= freq;
                mix.tone(voice);
            }
        }
        // Outside the test for a rest, since a rest takes up its time too.
        at += step.beats * beat;
    }
}

// Menu theme in A minor, 100 beats per minute, sixteen bars.
const std::vector<Bar>& menuBars()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Bar> bars = {
        {"Am", {{"E5", 1}, {"C5", 0.5}, {"D5", 0.5}, {"E5", 1}, {"A5", 1}}},
        {"F", {{"G5", 1}, {"F5", 0.5}, {"E5", 0.5}, {"C5", 2}}},
        {"C", {{"E5", 1}, {"G5", 0.5}, {"E5", 0.5}, {"D5", 1}, {"C5", 1}}},
        {"G", {{"D5", 1.5}, {"B4", 0.5}, {"D5", 2}}},
        {"Am", {{"E5", 1}, {"C5", 0.5}, {"D5", 0.5}, {"E5", 1}, {"A5", 1}}},
        {"F", {{"C6", 1}, {"B5", 0.5}, {"A5", 0.5}, {"F5", 2}}},
        {"C", {{"G5", 1}, {"E5", 0.5}, {"C5", 0.5}, {"D5", 1}, {"E5", 1}}},
        {"G", {{"D5", 3}, {"-", 1}}},
        {"F", {{"A4", 0.5}, {"C5", 0.5}, {"F5", 1}, {"E5", 1}, {"C5", 1}}},
        {"G", {{"D5", 0.5}, {"B4", 0.5}, {"G4", 1}, {"B4", 1}, {"D5", 1}}},
        {"Em", {{"E5", 1}, {"G5", 1}, {"B5", 1.5}, {"A5", 0.5}}},
        {"Am", {{"A5", 2}, {"E5", 2}}},
        {"Dm", {{"F5", 1}, {"E5", 0.5}, {"D5", 0.5}, {"A4", 1}, {"D5", 1}}},
        {"G", {{"B4", 1}, {"D5", 0.5}, {"G5", 0.5}, {"F5", 1}, {"D5", 1}}},
        {"C", {{"E5", 1}, {"C5", 1}, {"G4", 1}, {"C5", 1}}},
        {"E", {{"B4", 1}, {"G#4", 1}, {"B4", 1}, {"E5", 1}}},
    };
    return bars;
}

// Battle theme in E minor, 140 beats per minute: A, B, A.
const std::vector<Bar>& battleBars()
{
    // The lambda runs once, on the first call, and joins the eight-bar parts into 24 bars. A
    // change to the first part is therefore heard in its repeat as well.
    static const std::vector<Bar> bars = [] {
        const std::vector<Bar> a = {
            {"Em", {{"E5", 0.5}, {"G5", 0.5}, {"B5", 0.5}, {"G5", 0.5}, {"E5", 0.5}, {"B4", 0.5}, {"E5", 1}}},
            {"C", {{"G5", 0.5}, {"E5", 0.5}, {"C5", 0.5}, {"E5", 0.5}, {"G5", 1}, {"A5", 1}}},
            {"D", {{"F#5", 0.5}, {"A5", 0.5}, {"D6", 0.5}, {"A5", 0.5}, {"F#5", 1}, {"D5", 1}}},
            {"Bm", {{"F#5", 1}, {"D5", 0.5}, {"B4", 0.5}, {"D5", 1}, {"F#5", 1}}},
            {"Em", {{"E5", 0.5}, {"G5", 0.5}, {"B5", 0.5}, {"G5", 0.5}, {"E6", 1}, {"D6", 1}}},
            {"C", {{"C6", 0.5}, {"B5", 0.5}, {"A5", 0.5}, {"G5", 0.5}, {"E5", 1}, {"G5", 1}}},
            {"D", {{"A5", 0.5}, {"F#5", 0.5}, {"D5", 0.5}, {"F#5", 0.5}, {"A5", 1}, {"D6", 1}}},
            {"B", {{"D#6", 1.5}, {"B5", 0.5}, {"F#5", 2}}},
        };
        const std::vector<Bar> b = {
            {"C", {{"E5", 1}, {"G5", 1}, {"C6", 1.5}, {"B5", 0.5}}},
            {"D", {{"A5", 1}, {"F#5", 1}, {"D5", 1.5}, {"E5", 0.5}}},
            {"Em", {{"G5", 1}, {"B5", 1}, {"E6", 1}, {"D6", 0.5}, {"B5", 0.5}}},
            {"Em", {{"E6", 3}, {"-", 1}}},
            {"C", {{"C6", 0.5}, {"B5", 0.5}, {"A5", 0.5}, {"G5", 0.5}, {"E5", 1}, {"C5", 1}}},
            {"D", {{"D5", 0.5}, {"E5", 0.5}, {"F#5", 0.5}, {"A5", 0.5}, {"D6", 1}, {"A5", 1}}},
            {"B", {{"B5", 1}, {"F#5", 0.5}, {"D#5", 0.5}, {"B4", 1}, {"D#5", 1}}},
            {"B", {{"F#5", 2}, {"D#5", 1}, {"B4", 1}}},
        };
        std::vector<Bar> all = a;
        all.insert(all.end(), b.begin(), b.end());
        all.insert(all.end(), a.begin(), a.end());
        return all;
    }();
    return bars;
}

// Makes a template without start or length, which melody fills in for each note.
Tone voice(Wave wave, double volume, Envelope env, double octaveFactor = 1)
{
    Tone tone;
    tone.wave = wave;
    tone.volume = volume;
    tone.env = env;
    tone.freq = octaveFactor; // multiplied by the note's frequency
    return tone;
}

// A finished tone at a real frequency in hertz, unlike the factor that voice leaves in freq and
// that is overwritten here.
Tone note(Wave wave, double start, double length, double freq, double volume, Envelope env)
{
    Tone tone = voice(wave, volume, env);
    tone.start = start;
    tone.length = length;
    tone.freq = freq;
    return tone;
}

} // namespace

std::vector<float> menuMusic()
{
    const std::vector<Bar>& bars = menuBars();
    checkBars(bars);
    const double beat = 60.0 / 100.0;
    // Sixteen bars of four beats at 0.6 seconds make 38.4 seconds.
    Mixer mix(bars.size() * 4 * beat, kSampleRate, true);
    Tone lead = voice(Wave::Pulse, 0.13, {0.01, 0.15, 0.6, 0.15});
    lead.vibratoHz = 5;
    lead.vibratoDepth = 0.004;
    const std::vector<Tone> leadVoices = {lead, voice(Wave::Triangle, 0.14, {0.01, 0.2, 0.7, 0.15})};
    const Envelope pluck{0.004, 0.12, 0.15, 0.08};
    const Envelope bass{0.01, 0.2, 0.8, 0.1};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        // Worked out from the bar number instead of summed up, so rounding errors do not build up
        // over the piece.
        const double start = b * 4 * beat;
        melody(mix, bars[b], start, beat, leadVoices);
        const Chord chord = parseChord(bars[b].chord);
        const std::vector<double> arp = chordTones(chord, 2);
        // Positions in chordTones: root, third, fifth, octave, then back down and around. Eight
        // half-beat notes fill the bar.
        static constexpr int kArpOrder[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            mix.tone(note(Wave::Square, start + i * beat / 2, beat * 0.3, arp[kArpOrder[i]], 0.045, pluck));
        }
        const std::vector<double> low = chordTones(chord, 0);
        // The bass holds the root for two beats, then plays the fifth and the octave for one beat
        // each; on a C chord that is C, G, C. Each stops a little early to leave a gap.
        mix.tone(note(Wave::Triangle, start, beat * 1.8, low[0], 0.4, bass));
        mix.tone(note(Wave::Triangle, start + 2 * beat, beat * 0.9, low[2], 0.36, bass));
        mix.tone(note(Wave::Triangle, start + 3 * beat, beat * 0.9, low[3], 0.34, bass));
        for (int i = 0; i < 4; ++i) {
            const double at = start + i * beat;
            // Beats one and three get the kick, two and four the snare; the hat falls halfway
            // between beats.
            if (i % 2 == 0) {
                mix.kick(at, 0.55);
            } else {
                // The last number depends on the position alone, so it is the same in every run.
                // As i stays below 8, no two snares in the piece get the same one; the hats do
                // likewise with 16.
                mix.snare(at, 0.18, static_cast<std::uint32_t>(b * 8 + i + 1));
            }
            mix.hat(at + beat / 2, 0.05, 0.05, static_cast<std::uint32_t>(b * 16 + i + 7));
        }
    }
    return mix.finish(0.85);
}

std::vector<float> battleMusic()
{
    const std::vector<Bar>& bars = battleBars();
    checkBars(bars);
    const double beat = 60.0 / 140.0;
    // 24 bars of four beats at 60 / 140 seconds come to about 41.1 seconds.
    Mixer mix(bars.size() * 4 * beat, kSampleRate, true);
    Tone lead = voice(Wave::Square, 0.11, {0.005, 0.1, 0.65, 0.08});
    lead.vibratoHz = 6;
    lead.vibratoDepth = 0.003;
    // The second voice has the factor 2 and doubles the lead an octave higher, much more quietly.
    const std::vector<Tone> leadVoices = {lead, voice(Wave::Pulse, 0.04, {0.005, 0.08, 0.5, 0.06}, 2)};
    const Envelope pluck{0.003, 0.06, 0.1, 0.04};
    const Envelope bass{0.005, 0.08, 0.7, 0.04};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double start = b * 4 * beat;
        melody(mix, bars[b], start, beat, leadVoices);
        const Chord chord = parseChord(bars[b].chord);
        const std::vector<double> arp = chordTones(chord, 2);
        // Root, fifth, third, octave, root, fifth, third, fifth. At a quarter beat a note this
        // fills half a bar, so i % 8 runs through it twice.
        static constexpr int kArpOrder[] = {0, 2, 1, 3, 0, 2, 1, 2};
        for (int i = 0; i < 16; ++i) {
            mix.tone(note(Wave::Pulse, start + i * beat / 4, beat * 0.15, arp[kArpOrder[i % 8]], 0.03, pluck));
        }
        const std::vector<double> low = chordTones(chord, 0);
        for (int i = 0; i < 8; ++i) {
            // Half-beat notes jump between the root and its octave. Two waveforms play the same
            // pitch, the square one far quieter than the triangle.
            const double freq = (i % 2 == 0) ? low[0] : low[3];
            mix.tone(note(Wave::Triangle, start + i * beat / 2, beat * 0.4, freq, 0.34, bass));
            mix.tone(note(Wave::Square, start + i * beat / 2, beat * 0.35, freq, 0.05, bass));
        }
        for (int i = 0; i < 4; ++i) {
            const double at = start + i * beat;
            mix.kick(at, 0.7);
            // i counts from 0, so the odd values are the second and fourth beats.
            if (i % 2 == 1) {
                mix.snare(at, 0.38, static_cast<std::uint32_t>(b * 8 + i + 3));
            }
            for (int k = 0; k < 4; ++k) {
                // Of the four hats in a beat the third, on the half beat, is accented.
                const double volume = (k == 2) ? 0.09 : 0.035;
                // i * 4 + k runs from 0 to 15, so bars 64 apart cannot collide: bar 0 ends at 26
                // and bar 1 starts at 75.
                mix.hat(at + k * beat / 4, volume, 0.04, static_cast<std::uint32_t>(b * 64 + i * 4 + k + 11));
            }
        }
        // Bars 0, 8 and 16 open the three parts of the piece. The hats above stop at 23 * 64 + 15
        // + 11 = 1498, so numbers from 5000 on are free for these.
        if (b % 8 == 0) {
            mix.hat(start, 0.12, 1.1, static_cast<std::uint32_t>(b + 5000));
        }
    }
    return mix.finish(0.85);
}

} // namespace assetgen
