// How many pixels of a picture file make one design point. A picture drawn
// finer than it is laid out (a card shown one and a half times its size)
// says so in a PNG text entry "pixels per point"; everything else has one
// pixel a point.
#pragma once

#include <string>

namespace engine::detail {

// 1 for files without the entry, for other formats and for unreadable
// files; values outside 1 to 4 are logged and read as 1.
float readPictureDensity(const std::string& path);

} // namespace engine::detail
