// The two background music loops: a calm menu theme and a driving battle
// theme, each a whole number of bars so that it loops in time.
#pragma once

#include <vector>

namespace assetgen {

std::vector<float> menuMusic();
std::vector<float> battleMusic();

} // namespace assetgen
