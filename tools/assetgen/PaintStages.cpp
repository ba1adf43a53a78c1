// The six stage backdrops of the battle and the framed screens' background:
// dark, so that the additive blending of the battle keeps sprites readable,
// and repeating from bottom to top, since two copies leap-frog.
#include "Draw.hpp"
#include "Painters.hpp"
#include "SceneArt.hpp"
#include "TerrainArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

// An island seen from above: surf, a beach, and land with trees or lights.
void island(cairo_t* cr, double cx, double cy, double r, Rng& rng, Color land, bool lights)
{
    // The outline and the dots are settled before wrapped() runs. Its callback draws the same
    // shape at different offsets dy, and random numbers taken inside it would make the copies
    // differ and break the join between top and bottom.
    const std::vector<Point> outline = blob(cx, cy, r, rng, 14);
    std::vector<Point> dots;
    for (int i = 0; i < 18; ++i) {
        double a = rng.range(0, 2 * M_PI);
        // The square root spreads the dots evenly over the area; without it they would crowd at
        // the centre. A draw of 0.25 gives half of the largest distance, 0.275 r. The limit of
        // 0.55 r keeps the dots on the inner land.
        double d = r * std::sqrt(rng.uniform()) * 0.55;
        dots.push_back({cx + d * std::cos(a), cy + d * 0.8 * std::sin(a)});
    }
    wrapped([&](double dy) {
        polygon(cr, shifted(outline, 0, dy));
        setColor(cr, hex(0xcfe8f0, lights ? 0.08 : 0.22));
        cairo_set_line_width(cr, 12);
        // The surf is stroked 12 pixels wide, and the fill that follows on the same path hides its
        // inner half, leaving about 6 pixels outside the beach.
        cairo_stroke_preserve(cr);
        setColor(cr, lights ? hex(0x2a2a22) : hex(0x8a7a50));
        cairo_fill(cr);
        // Shrinking the outline to 0.8 about the island's own centre leaves the beach showing as a
        // ring. The offset dy also goes into the gradient below, so the copies are shaded alike.
        polygon(cr, shifted(outline, 0, dy, 0.8, {cx, cy}));
        fillStroke(cr,
                   radial(cx - r * 0.3, cy + dy - r * 0.3, r * 0.1, r * 1.1,
                          {{0, lighten(land, 0.3)}, {1, darken(land, 0.35)}}),
                   withAlpha(palette::outline, 0.6), 1.5);
        for (const Point& p : dots) {
            if (lights) {
                glow(cr, p.x, p.y + dy, 5, hex(0xffc46a, 0.85));
            } else {
                ellipse(cr, p.x, p.y + dy, 4, 4);
                setColor(cr, withAlpha(darken(land, 0.45), 0.9));
                cairo_fill(cr);
            }
        }
    });
}

// A floe of ice: a grey slab with a lighter rim and a dark fringe under
// water. Kept grey and well below white so that the player's pale blue
// shots stand out over it.
void iceFloe(cairo_t* cr, double cx, double cy, double r, Rng& rng)
{
    // One outline serves for both layers: enlarged to 1.12 for the fringe, then at full size for
    // the slab over it. It is made outside the callback so that copies across the seam agree.
    const std::vector<Point> outline = blob(cx, cy, r, rng, 7);
    wrapped([&](double dy) {
        polygon(cr, shifted(outline, 0, dy, 1.12, {cx, cy}));
        setColor(cr, hex(0x02080e, 0.35));
        cairo_fill(cr);
        polygon(cr, shifted(outline, 0, dy));
        fillStroke(cr, linear(cx - r, cy + dy - r, cx + r, cy + dy + r, {{0, hex(0x6a7876)}, {1, hex(0x2e3a40)}}),
                   hex(0x8c9c9a, 0.8), 1.5);
    });
}

// A flat-topped rock: its shadow, its cliff and its sunlit top.
void mesa(cairo_t* cr, double cx, double cy, double r, Rng& rng)
{
    const std::vector<Point> top = blob(cx, cy, r, rng, 9);
    wrapped([&](double dy) {
        // The three layers reuse one outline, from the farthest offset to none: shadow 12 right
        // and 10 down, cliff 5 and 5, then the top. Drawing them in another order would cover the
        // top.
        polygon(cr, shifted(top, 12, dy + 10));
        setColor(cr, hex(0x050301, 0.55));
        cairo_fill(cr);
        polygon(cr, shifted(top, 5, dy + 5));
        setColor(cr, hex(0x2a1608));
        cairo_fill(cr);
        polygon(cr, shifted(top, 0, dy));
        fillStroke(cr, linear(cx - r, cy + dy - r, cx + r, cy + dy + r, {{0, hex(0x7a5228)}, {1, hex(0x4a2e12)}}),
                   hex(0x1a0e04, 0.9), 1.5);
    });
}

// Paints from the sea upward: ground, islands, wave dashes, cloud shadows, clouds and at last the
// shade at the sides. The clouds have generators of their own, so changes to the islands or waves
// leave the clouds where they are.
void paintCloudSea(cairo_t* cr)
{
    Rng rng("bg1");
    noiseGround(cr, {{0, hex(0x03101e)}, {0.5, hex(0x08284a)}, {1, hex(0x14466e)}}, 160, 1.7, 11);
    for (int i = 0; i < 3; ++i) {
        island(cr, rng.range(60, 420), rng.range(0, kScreenH), rng.range(30, 55), rng, hex(0x1f4a26), false);
    }
    setColor(cr, withAlpha(palette::white, 0.12));
    cairo_set_line_width(cr, 1.2);
    // The dashes collect in one path that is stroked once after the loop. Translucent strokes made
    // one by one would grow brighter wherever two dashes overlap.
    for (int i = 0; i < 120; ++i) {
        double x = rng.range(0, kScreenW);
        double y = rng.range(0, kScreenH);
        double l = rng.range(4, 10);
        wrapped([&](double dy) {
            cairo_move_to(cr, x, y + dy);
            cairo_line_to(cr, x + l, y + dy);
        });
    }
    cairo_stroke(cr);
    // Clouds and, offset below them, their shadows on the sea.
    Rng shadowRng("bg1 clouds");
    cairo_save(cr);
    cairo_translate(cr, 26, 34);
    cloudPuffs(cr, shadowRng, 9, hex(0x000814, 0.3), 70);
    cairo_restore(cr);
    // Seeded with the same text as shadowRng and used with the same count and size, so the puffs
    // repeat the shapes of the shadows. Changing one call without the other would part the clouds
    // from their shadows.
    Rng cloudRng("bg1 clouds");
    cloudPuffs(cr, cloudRng, 9, hex(0xdde8ff, 0.24), 70);
    sideShade(cr);
}

// Builds a jagged line of six segments, each going 14 to 26 pixels down and up to 18 sideways, so
// a bolt is 84 to 156 pixels high. The path is fixed before wrapped() draws its copies.
void lightning(cairo_t* cr, double x, double y, Rng& rng)
{
    std::vector<Point> path{{x, y}};
    for (int i = 0; i < 6; ++i) {
        path.push_back({path.back().x + rng.range(-18, 18), path.back().y + rng.range(14, 26)});
    }
    wrapped([&](double dy) {
        glow(cr, x, y + 60 + dy, 90, hex(0xa08cff, 0.22));
        for (const Point& p : path) {
            // With no current point, cairo treats the first line_to as a move_to, so the bolt
            // needs an empty path here. The stroke below clears it for the next copy.
            cairo_line_to(cr, p.x, p.y + dy);
        }
        setColor(cr, hex(0xd8ccff, 0.55));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

// The bolts stand between a dark layer of clouds and a thin pale one, which veils them. One
// generator feeds all the steps in turn, so adding or removing a draw changes everything placed
// after it.
void paintStormFront(cairo_t* cr)
{
    Rng rng("bg2");
    noiseGround(cr, {{0, hex(0x06050d)}, {0.5, hex(0x19152c)}, {1, hex(0x332d52)}}, 100, 1.9, 22);
    cloudPuffs(cr, rng, 10, hex(0x0a0814, 0.45), 80);
    for (int i = 0; i < 3; ++i) {
        lightning(cr, rng.range(60, 420), rng.range(0, kScreenH), rng);
    }
    cloudPuffs(cr, rng, 7, hex(0x8a80b8, 0.14), 60);
    setColor(cr, withAlpha(hex(0xb8c0ff), 0.07));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 160; ++i) {
        double x = rng.range(0, kScreenW);
        double y = rng.range(0, kScreenH);
        wrapped([&](double dy) {
            cairo_move_to(cr, x, y + dy);
            cairo_line_to(cr, x - 6, y + dy + 22);
        });
    }
    cairo_stroke(cr);
    sideShade(cr);
}

void paintDesertWind(cairo_t* cr)
{
    Rng rng("bg3");
    noiseGround(cr, {{0, hex(0x140b04)}, {0.5, hex(0x2e1c0b)}, {1, hex(0x4c3114)}}, 200, 1.5, 33);
    // A canyon winding down the screen; the sine repeats every screen height.
    auto canyonX = [](double y) {
        // The two sines make one and three full turns per screen height, so the curve meets itself
        // at the seam; other factors must stay whole multiples of 2 pi. Together they swing about
        // 99 pixels either side of 240, from roughly 141 to 339.
        return 240 + 110 * std::sin(2 * M_PI * y / kScreenH) + 30 * std::sin(6 * M_PI * y / kScreenH);
    };
    for (double width : {58.0, 40.0}) {
        // Drawn a screen beyond both edges: the ends of a slanted stroke are
        // cut across it and would otherwise show at the seam.
        for (int y = -kScreenH; y <= 2 * kScreenH; y += 5) {
            cairo_line_to(cr, canyonX(y), y);
        }
        // The wide pass lays the pale rim and the narrow one the dark bed over it, leaving (58 -
        // 40) / 2 = 9 pixels of rim on either side.
        setColor(cr, width > 50 ? hex(0x6e4820, 0.6) : hex(0x120a04, 0.95));
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Dune ridges: a lit crest over a shadowed lee.
    for (int k = 0; k < 16; ++k) {
        // The ridges are a sixteenth of the screen height apart, moved by up to 10 pixels. Phase
        // and height are drawn here, outside the callback, so that the copies of a ridge match.
        double y0 = k * kScreenH / 16.0 + rng.range(-10, 10);
        double phase = rng.range(0, 2 * M_PI);
        double amp = rng.range(8, 18);
        wrapped([&](double dy) {
            // The line runs at least 10 pixels past the stage margins, which puts its ends out of
            // sight. The loop for the shadow repeats the same wave 6 pixels lower.
            for (int x = -kStageMargin - 10; x <= kScreenW + kStageMargin + 10; x += 8) {
                cairo_line_to(cr, x, y0 + dy + amp * std::sin(x / 70.0 + phase));
            }
            setColor(cr, hex(0x8a6030, 0.35));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            for (int x = -kStageMargin - 10; x <= kScreenW + kStageMargin + 10; x += 8) {
                cairo_line_to(cr, x, y0 + dy + 6 + amp * std::sin(x / 70.0 + phase));
            }
            setColor(cr, hex(0x0e0803, 0.35));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        });
    }
    for (int i = 0; i < 7; ++i) {
        // Rocks alternate between a left band, 20 to 150, and a right band, 330 to 460, which
        // keeps most of the middle free for the canyon.
        const double x = i % 2 == 0 ? rng.range(20, 150) : rng.range(330, 460);
        mesa(cr, x, i * kScreenH / 7.0 + rng.range(0, 60), rng.range(14, 34), rng);
    }
    sideShade(cr);
}

void paintFrozenSea(cairo_t* cr)
{
    Rng rng("bg4");
    noiseGround(cr, {{0, hex(0x030810)}, {0.5, hex(0x0a1a2a)}, {1, hex(0x18344a)}}, 100, 1.5, 44);
    for (int i = 0; i < 26; ++i) {
        // The first six floes are large and the other twenty small. Coming later, the small ones
        // lie on top where they overlap and are not hidden under the big ones.
        const double r = i < 6 ? rng.range(34, 56) : rng.range(8, 24);
        iceFloe(cr, rng.range(0, kScreenW), rng.range(0, kScreenH), r, rng);
    }
    cloudPuffs(cr, rng, 6, hex(0xe8f4ff, 0.12), 60);
    sideShade(cr);
}

void paintNightOcean(cairo_t* cr)
{
    Rng rng("bg5");
    noiseGround(cr, {{0, hex(0x010309)}, {0.5, hex(0x04112a)}, {1, hex(0x0a2142)}}, 160, 1.6, 55);
    for (int i = 0; i < 4; ++i) {
        // One island goes into each quarter of the height, moved down by up to 120 pixels, so they
        // do not bunch up as freely placed ones could. A shape that crosses the lower edge is
        // carried on by wrapped().
        island(cr, rng.range(70, 410), i * kScreenH / 4.0 + rng.range(0, 120), rng.range(35, 60), rng, hex(0x0f2016),
               true);
    }
    setColor(cr, hex(0xcfe0ff, 0.25));
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(40, 440);
        double y = rng.range(0, kScreenH);
        wrapped([&](double dy) {
            // Adds an open V, 20 pixels wide and 26 high, with its point at (x, y) and its arms
            // running down the picture. All of them share the one stroke after the loop.
            cairo_move_to(cr, x - 10, y + dy + 26);
            cairo_line_to(cr, x, y + dy);
            cairo_line_to(cr, x + 10, y + dy + 26);
            cairo_new_sub_path(cr);
        });
    }
    cairo_stroke(cr);
    cloudPuffs(cr, rng, 6, hex(0x6070a0, 0.12), 70);
    sideShade(cr);
}

// Riveted armour plates: columns across (the outer ones beyond the screen's
// edges), rows that add up to one screen height.
void plates(cairo_t* cr)
{
    // These are edges, not plates: ten values bound nine columns and nine values bound eight rows,
    // which is why the loops stop one short and read c + 1 and r + 1.
    const double columns[] = {-70, 0, 70, 150, 200, 280, 330, 410, 480, 550};
    const double rows[] = {0, 120, 200, 330, 420, 540, 610, 720, 800};
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 8; ++r) {
            // A plate is inset by 3 pixels on all sides, so neighbours stand 6 apart: row 0 to 120
            // gives y 3 and height 114. The same 6 pixels appear where the last row meets the
            // first of the next copy.
            double x = columns[c] + 3;
            double y = rows[r] + 3;
            double w = columns[c + 1] - columns[c] - 6;
            double h = rows[r + 1] - rows[r] - 6;
            roundedRect(cr, x, y, w, h, 4);
            fillStroke(cr, linear(x, y, x + w, y + h, {{0, hex(0x3a3f50, 0.55)}, {1, hex(0x10121a, 0.55)}}),
                       hex(0x07080c, 0.9), 2);
            setColor(cr, hex(0x8890a8, 0.35));
            for (Point p :
                 {Point{x + 6, y + 6}, Point{x + w - 6, y + 6}, Point{x + 6, y + h - 6}, Point{x + w - 6, y + h - 6}}) {
                ellipse(cr, p.x, p.y, 1.8, 1.8);
            }
            cairo_fill(cr);
        }
    }
}

void paintIronFortress(cairo_t* cr)
{
    Rng rng("bg6");
    noiseGround(cr, {{0, hex(0x0b0c10)}, {0.5, hex(0x1b1e26)}, {1, hex(0x2e3242)}}, 50, 1.2, 66);
    plates(cr);
    // A runway down the middle and pipes along the edges, full height.
    cairo_rectangle(cr, 200, 0, 80, kScreenH);
    setColor(cr, hex(0x0c0d12, 0.8));
    cairo_fill(cr);
    // The marks repeat every 50 pixels, so the screen height must be a multiple of 50 for the
    // spacing to hold across the seam. The dash spans x 237 to 243, the middle of the runway.
    for (int y = 0; y < kScreenH; y += 50) {
        roundedRect(cr, 237, y + 10, 6, 26, 2);
        setColor(cr, hex(0x9aa0b0, 0.35));
        cairo_fill(cr);
        // Edge lamps: flat, pale and square-cut, nothing like a shot.
        for (double x : {203.0, 271.0}) {
            // The lamps cover 203 to 209 and 271 to 277, which leaves 3 pixels to the runway's
            // edge at 200 and at 280.
            cairo_rectangle(cr, x, y + 22, 6, 6);
            setColor(cr, hex(0xb8d8c8, 0.3));
            cairo_fill(cr);
        }
    }
    for (double x : {30.0, 450.0}) {
        cairo_rectangle(cr, x - 9, 0, 18, kScreenH);
        cairo_set_source(
            cr, linear(x - 9, 0, x + 9, 0, {{0, hex(0x15171e)}, {0.4, hex(0x5a6072)}, {1, hex(0x111318)}}).get());
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(80, 400);
        double y = rng.range(0, kScreenH);
        // Spots centred on the runway, or within 10 pixels of it, are dropped and not moved, so
        // fewer than six may appear. Both coordinates are drawn before this test, so a dropped
        // spot takes as many random numbers as a kept one.
        if (x > 190 && x < 290) {
            continue;
        }
        wrapped([&](double dy) {
            roundedRect(cr, x - 16, y + dy - 8, 32, 16, 3);
            setColor(cr, hex(0x050507));
            cairo_fill(cr);
            glow(cr, x, y + dy, 16, hex(0xff6a1a, 0.45));
        });
    }
    sideShade(cr);
}

void paintFramedBackground(cairo_t* cr, const Picture&)
{
    noiseGround(cr, {{0, hex(0x050b1c)}, {0.5, hex(0x0c1a3a)}, {1, hex(0x1a2f5e)}}, 200, 1.4, 77);
    Rng rng("menu_ui01");
    cloudPuffs(cr, rng, 8, hex(0x8fb0ff, 0.1), 90);
    // Light rays from the top.
    for (int i = 0; i < 5; ++i) {
        double x = 40 + i * 100;
        // A ray leans to the right and widens from 40 pixels at the top to 80 at the bottom.
        // Starting 100 apart, the rays keep a gap that narrows from 60 to 20, so their faint fills
        // do not overlap.
        polygon(cr, {{x, 0}, {x + 40, 0}, {x + 140, kScreenH}, {x + 60, kScreenH}});
        setColor(cr, hex(0xb0d8ff, 0.04));
        cairo_fill(cr);
    }
    sideShade(cr);
}

} // namespace

void addStagePainters(PainterTable& table)
{
    for (int level = 1; level <= 6; ++level) {
        table.add("bg" + std::to_string(level) + ".jpg", [level](cairo_t* cr, const Picture&) {
            // The battle centres the picture on the screen.
            cairo_translate(cr, kStageMargin, 0);
            paintStageBackdrop(cr, level);
        });
    }
    table.add("menu_ui01.jpg", paintFramedBackground);
}

// Paints the stage on a surface of its own, grades the finished picture there and copies it to cr.
// The caller's x 0 becomes the left edge of the screen, with the margin lying to its left;
// addStagePainters() therefore shifts by kStageMargin first.
void paintStageBackdrop(cairo_t* cr, int level)
{
    using StagePainter = void (*)(cairo_t*);
    static constexpr StagePainter kStages[] = {paintCloudSea,  paintStormFront, paintDesertWind,
                                               paintFrozenSea, paintNightOcean, paintIronFortress};
    cairo_surface_t* stage = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenW + 2 * kStageMargin, kScreenH);
    cairo_t* sc = cairo_create(stage);
    // Gives the stage painters the screen's coordinates: x runs from -kStageMargin to kScreenW +
    // kStageMargin, and the margins are simply the parts outside the screen.
    cairo_translate(sc, kStageMargin, 0);
    // Levels count from 1 and the table from 0. Out of range values are clamped, so 0 paints the
    // first stage and 7 the sixth.
    kStages[std::clamp(level, 1, 6) - 1](sc);
    // The drawing context is released before the grading works on the surface; stage holds its own
    // reference and stays valid until it is destroyed after the copy.
    cairo_destroy(sc);
    gradeForBattle(stage);
    cairo_set_source_surface(cr, stage, -kStageMargin, 0);
    cairo_paint(cr);
    cairo_surface_destroy(stage);
}

std::string stageName(int level)
{
    // The names stand in the same order as the painters in paintStageBackdrop() and are clamped
    // the same way, so a level gets the name that belongs to its picture. A new stage has to be
    // added to both.
    static const char* kNames[] = {"CLOUD SEA",  "STORM FRONT", "DESERT WIND",
                                   "FROZEN SEA", "NIGHT OCEAN", "IRON FORTRESS"};
    return kNames[std::clamp(level, 1, 6) - 1];
}

} // namespace assetgen
