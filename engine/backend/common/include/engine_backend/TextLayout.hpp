// How a label's text is laid out, whatever draws the glyphs: the lines it
// breaks into and where each line and the whole block go inside the label's
// box.
#pragma once

#include "engine/RenderDevice.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine_backend {

// How far the font's pen moves over a piece of text, in pixels.
using MeasureText = std::function<int(std::string_view)>;

// The text's lines: a line ends at every line break, and where wrapWidth is
// above 0 also after the last blank that keeps the line within wrapWidth
// (inside a word that is wider than a line on its own). As on the desktop,
// a line keeps the blanks it ends with (they count when it is aligned); the
// line breaks themselves are dropped.
std::vector<std::string> breakLines(std::string_view text, int wrapWidth, const MeasureText& measure);

// Where a span `inner` long starts inside a span `outer` long.
int alignSpan(int outer, int inner, engine::TextAlignment alignment);
int alignSpan(int outer, int inner, engine::VerticalAlignment alignment);

} // namespace engine_backend
