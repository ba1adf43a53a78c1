// The game's sound effects and its two music loops, synthesised from
// scratch and written as Ogg Vorbis.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Mono sample rate of every generated sound.
constexpr int kSampleRate = 22050;

// The samples of a sound of the catalogue by its file name, e.g.
// "music/laser.ogg"; mono at kSampleRate. Throws for an unknown name.
std::vector<float> synthesizeSound(const std::string& file);

void writeSound(const std::string& file, const std::filesystem::path& path);

} // namespace assetgen
