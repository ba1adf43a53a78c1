// Building blocks of the large backdrops: noise grounds mapped through a
// colour ramp, shapes drawn so that they wrap from the bottom of the screen
// to its top, soft cloud puffs and irregular outlines.
#pragma once

#include "Draw.hpp"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace assetgen {

using Ramp = std::vector<std::pair<double, Color>>;

// Fills the screen and a stage backdrop's margins beside it with noise
// mapped through a colour ramp. `scale` must divide the screen height so
// that the noise repeats from bottom to top.
void noiseGround(cairo_t* cr, const Ramp& ramp, int scale, double contrast, std::uint32_t seed);

// Draws something three times, a screen apart vertically, so that shapes
// crossing the top or bottom edge continue on the other side.
void wrapped(const std::function<void(double dy)>& draw);

// Clusters of soft round puffs scattered over the screen (wrapping).
void cloudPuffs(cairo_t* cr, Rng& rng, int clusters, Color color, double size);

// Darkens the left and right edges.
void sideShade(cairo_t* cr);

// The grade of a battle backdrop (an RGB image surface), channel by channel:
// the shadows lifted into a dusky sky, the highlights held well below white,
// so that the cores of the bullets are the brightest things on screen.
void gradeForBattle(cairo_surface_t* stage);

// An irregular closed outline round (cx, cy), a little flattened.
std::vector<Point> blob(double cx, double cy, double r, Rng& rng, int corners);

// The points moved by (dx, dy), after scaling them about `centre`.
std::vector<Point> shifted(std::vector<Point> points, double dx, double dy, double scale = 1, Point centre = {});

} // namespace assetgen
