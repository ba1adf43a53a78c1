/*
 * Decodes a whole stream in one stb_vorbis call, then copies the samples into the caller's
 * DecodedSound. The result is cleared first and filled only after the checks, so a failure leaves
 * it empty.
 */
#include "engine_stb/VorbisDecoder.hpp"

#include <climits>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine_stb {

bool decodeVorbis(const std::string& bytes, DecodedSound& sound)
{
    sound = {};
    if (bytes.empty() || bytes.size() > std::size_t(INT_MAX))
        return false;
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                                &channels, &rate, &samples);
    if (frames < 0 || !samples || channels <= 0)
        return false;
    sound.channels = channels;
    sound.sampleRate = rate;
    // frames counts samples per channel: 1000 stereo frames are 2000 values. stb allocated the
    // block with malloc, hence free after the copy.
    sound.samples.assign(samples, samples + std::size_t(frames) * std::size_t(channels));
    std::free(samples);
    return true;
}

} // namespace engine_stb
