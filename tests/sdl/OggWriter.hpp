// Writes a short silent OGG Vorbis file, so audio tests need no assets.
#pragma once

#include <string>

bool writeSilentOgg(const std::string& path, double seconds);
