// An Ogg Vorbis file decoded whole into 16-bit samples, for audio devices
// that play from memory (Web Audio).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine_stb {

struct DecodedSound {
    int channels = 0;
    int sampleRate = 0;
    // Interleaved, channels samples per frame.
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
};

// False when the bytes are no Ogg Vorbis stream stb can decode.
bool decodeVorbis(const std::string& bytes, DecodedSound& sound);

} // namespace engine_stb
