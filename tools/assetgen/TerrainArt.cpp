/*
 * Supplies the building blocks of the stage backdrops: a noise ground coloured through a ramp,
 * soft clouds, side shading, random outlines and a final brightness grade. The drawing functions
 * paint through cairo in screen coordinates, while noiseGround and gradeForBattle work directly on
 * the pixels of an image surface. What has to continue across the top and bottom edges is either
 * periodic noise or drawn through wrapped.
 */
#include "TerrainArt.hpp"

#include "SceneArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

// The ramp must not be empty, and its positions must rise. Values outside it take the end colours.
// Two stops at one position make a hard edge and no division by zero, since v is then already past
// the first.
Color rampAt(const Ramp& ramp, double v)
{
    if (v <= ramp.front().first) {
        return ramp.front().second;
    }
    for (std::size_t i = 1; i < ramp.size(); ++i) {
        if (v <= ramp[i].first) {
            double t = (v - ramp[i - 1].first) / (ramp[i].first - ramp[i - 1].first);
            return mix(ramp[i - 1].second, ramp[i].second, t);
        }
    }
    return ramp.back().second;
}

} // namespace

void noiseGround(cairo_t* cr, const Ramp& ramp, int scale, double contrast, std::uint32_t seed)
{
    const int width = kScreenW + 2 * kStageMargin;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kScreenH);
    unsigned char* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    // The height of the screen in noise cells. The division drops any remainder, so scale should
    // divide 800 for the ground to meet itself: 50 gives 16 cells.
    const int periodY = kScreenH / scale;
    for (int y = 0; y < kScreenH; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int column = 0; column < width; ++column) {
            const int x = column - kStageMargin;
            double n = tiledFbm(static_cast<double>(x) / scale, static_cast<double>(y) / scale, 64, periodY, 5, seed);
            // Contrast spreads the noise about its middle: with a contrast of 2, 0.7 becomes 0.9,
            // and 0.8 becomes 1.1 and is cut to 1.
            Color c = rampAt(ramp, std::clamp(0.5 + (n - 0.5) * contrast, 0.0, 1.0));
            // Packs red, green and blue as cairo's RGB24 format wants them; adding 0.5 rounds to
            // the nearest step.
            row[column] = (static_cast<std::uint32_t>(c.r * 255 + 0.5) << 16) |
                          (static_cast<std::uint32_t>(c.g * 255 + 0.5) << 8) |
                          static_cast<std::uint32_t>(c.b * 255 + 0.5);
        }
    }
    // Cairo has to be told about pixels written behind its back before it uses the surface.
    cairo_surface_mark_dirty(layer);
    cairo_set_source_surface(cr, layer, -kStageMargin, 0);
    cairo_paint(cr);
    cairo_surface_destroy(layer);
}

void wrapped(const std::function<void(double)>& draw)
{
    // A shape at y = 790 that crosses the bottom edge appears again at -10 and so continues at the
    // top. The callback runs three times and must draw the same shape each time, so random values
    // belong outside it.
    for (double dy : {-static_cast<double>(kScreenH), 0.0, static_cast<double>(kScreenH)}) {
        draw(dy);
    }
}

void cloudPuffs(cairo_t* cr, Rng& rng, int clusters, Color color, double size)
{
    for (int k = 0; k < clusters; ++k) {
        const double cx = rng.range(-40, kScreenW + 40);
        const double cy = rng.range(0, kScreenH);
        const int puffs = 6 + static_cast<int>(rng.uniform() * 6);
        // Puffs are chosen before wrapped is called, so that its three copies are alike.
        std::vector<Point> at;
        std::vector<double> radius;
        for (int i = 0; i < puffs; ++i) {
            at.push_back({cx + rng.range(-size, size), cy + rng.range(-size * 0.45, size * 0.45)});
            radius.push_back(rng.range(size * 0.35, size * 0.7));
        }
        wrapped([&](double dy) {
            for (int i = 0; i < puffs; ++i) {
                glow(cr, at[i].x, at[i].y + dy, radius[i], color);
            }
        });
    }
}

void sideShade(cairo_t* cr)
{
    // The middle, from about 106 to 374, stays clear. Beyond the screen's sides the gradient keeps
    // its end value, so the margins are shaded as well.
    Pattern shade =
        linear(0, 0, kScreenW, 0,
               {{0, hex(0x000000, 0.4)}, {0.22, hex(0x000000, 0)}, {0.78, hex(0x000000, 0)}, {1, hex(0x000000, 0.4)}});
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
}

void gradeForBattle(cairo_surface_t* stage)
{
    // Brightness is graded and the colour kept: each pixel is scaled by the
    // ratio of its graded to its own brightness.
    constexpr double kLift = 0.06;
    constexpr double kCap = 0.68;
    constexpr double kGamma = 0.6;
    constexpr double kSaturation = 0.6;
    double gain[256];
    for (int v = 0; v < 256; ++v) {
        const double luma = std::max(v, 1) / 255.0;
        // A table by brightness saves a power per pixel. Full white gets a gain of 0.68 and ends
        // near 173; black counts as 1, gets a gain of about 21 and is lifted to 21.
        gain[v] = (kLift + (kCap - kLift) * std::pow(luma, kGamma)) / luma;
    }
    cairo_surface_flush(stage);
    unsigned char* data = cairo_image_surface_get_data(stage);
    const int stride = cairo_image_surface_get_stride(stage);
    const int width = cairo_image_surface_get_width(stage);
    for (int y = 0; y < cairo_image_surface_get_height(stage); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t r = row[x] >> 16 & 0xff;
            const std::uint32_t g = row[x] >> 8 & 0xff;
            const std::uint32_t b = row[x] & 0xff;
            // The weights add up to 256, so the shift brings the sum back to 0 to 255, a valid
            // index into gain.
            const std::uint32_t luma = (r * 54 + g * 183 + b * 19) >> 8;
            const double factor = gain[luma];
            const double grey = std::max(luma, 1u) * factor;
            // Lifted colours keep part of their strength, so that a sky
            // stays a sky and does not outshine the coloured shots.
            const auto graded = [&](std::uint32_t channel) {
                const double full = std::max(channel, 1u) * factor;
                return static_cast<std::uint32_t>(
                    std::clamp(std::round(grey + kSaturation * (full - grey)), 0.0, 255.0));
            };
            // The top byte becomes zero, so the surface must be one whose pixels carry no alpha.
            row[x] = graded(r) << 16 | graded(g) << 8 | graded(b);
        }
    }
    cairo_surface_mark_dirty(stage);
}

std::vector<Point> blob(double cx, double cy, double r, Rng& rng, int corners)
{
    std::vector<Point> outline;
    for (int i = 0; i < corners; ++i) {
        double a = i * 2 * M_PI / corners;
        double d = r * rng.range(0.7, 1.15);
        // Angles rise steadily, so the outline does not cross itself. It is flattened to 0.8 of
        // its height: r = 100 reaches 70 to 115 sideways and 56 to 92 up or down.
        outline.push_back({cx + d * std::cos(a), cy + d * 0.8 * std::sin(a)});
    }
    return outline;
}

// Scales about the centre first, then moves. The points come in by value, so the caller's outline
// stays unchanged.
std::vector<Point> shifted(std::vector<Point> points, double dx, double dy, double scale, Point centre)
{
    for (Point& p : points) {
        p = {centre.x + (p.x - centre.x) * scale + dx, centre.y + (p.y - centre.y) * scale + dy};
    }
    return points;
}

} // namespace assetgen
