// Encodes mono samples as an Ogg Vorbis file with a fixed stream serial
// number, so that the same samples always give the same bytes.
#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

// `samples` are in [-1, 1]; `quality` is the encoder's VBR quality (-0.1 to 1).
// Throws std::runtime_error on failure.
void writeOggVorbis(const std::vector<float>& samples, int sampleRate, float quality,
                    const std::filesystem::path& path);

} // namespace assetgen
