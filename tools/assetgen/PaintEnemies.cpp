// Ordinary enemy planes: types 0 to 7 in three colour schemes (one per level
// group), the three large types, all flying nose down.
#include "Draw.hpp"
#include "Painters.hpp"
#include "SceneArt.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Filled by position in kSchemes, so the order of the colours matters. Hulls use `main` directly,
// while wings mix in some of `dark`.
struct Scheme {
    Color main;
    Color dark;
    Color glow; // engines and lights: always warm, the enemy's colours
    Color glass;
};

// Variants 1 to 3 of the small types; the large types pick one each.
const Scheme kSchemes[] = {
    {hex(0xb5263c), hex(0x5a0e1d), hex(0xffa126), hex(0xff7040)},
    {hex(0x71902c), hex(0x2b3a0e), hex(0xff8a1c), hex(0xffd23d)},
    {hex(0x7b37b8), hex(0x2f0f4e), hex(0xff4fa0), hex(0xff66d4)},
    {hex(0x5d6378), hex(0x23262f), hex(0xff3b3b), hex(0xff5b4a)},
};

// The style decides three things: the base colour in styleColor, the surface lines in partDetails,
// and in paintPart whether the shading follows the part or the whole picture. A new style needs a
// look at all three.
enum class Style { Hull, Wing, Trim, Dark };

// With `pair` unset, the outline is mirrored into one shape across the centre line. With it set,
// the points must form a closed shape of their own on the right.
struct Part {
    std::vector<Point> right; // right-hand outline, x from the centre line
    Style style;
    bool pair = false; // two separate copies instead of one mirrored shape
};

// Pure data, turned into a picture by paintDesign. The parts are painted in list order, so later
// ones cover earlier ones, and the designs below list the hull last to hide the wing roots. A
// canopy or core left at radius 0 is not drawn.
struct Design {
    std::vector<Part> parts;
    std::vector<Point> engines; // right-hand engine exhausts (mirrored unless on the centre)
    double engineRadius = 5;
    Point canopy;
    double canopyRx = 0;
    double canopyRy = 0;
    std::vector<Point> lights; // small warm lights, mirrored
    Point core;                // glowing core, when coreRadius > 0
    double coreRadius = 0;
    double leftScale = 1; // banking
    double outline = 2;
    std::vector<Point> turrets; // gun turrets on the centre line: (y, radius)
};

// Trim and Dark ignore the scheme, so metal parts look the same in each colour variant.
Color styleColor(Style style, const Scheme& scheme)
{
    switch (style) {
    case Style::Hull: return scheme.main;
    case Style::Wing: return mix(scheme.main, scheme.dark, 0.35);
    case Style::Trim: return hex(0x474c5e);
    case Style::Dark: return hex(0x23252e);
    }
    return scheme.main;
}

// Only builds the path; the caller clips, fills or strokes it, and has to call this again after
// each of those.
void partPath(cairo_t* cr, double cx, const Part& part, double leftScale)
{
    if (!part.pair) {
        mirroredPath(cr, cx, part.right, leftScale, 1);
        return;
    }
    std::vector<Point> right;
    std::vector<Point> left;
    for (const Point& p : part.right) {
        right.push_back({cx + p.x, p.y});
        // The left copy runs round in the opposite direction. Under cairo's default winding rule,
        // overlapping copies would cancel out into a hole, so the points of a pair must stay clear
        // of the centre line.
        left.push_back({cx - p.x * leftScale, p.y});
    }
    polygon(cr, right);
    polygon(cr, left);
}

// The extreme start values make the first point replace both y limits. maxX is measured from the
// centre line, so for a pair it is the distance to the outer edge, not the width of one copy.
struct Bounds {
    double minY = 1e9;
    double maxY = -1e9;
    double maxX = 0;
};

Bounds bounds(const Part& part)
{
    Bounds b;
    for (const Point& p : part.right) {
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
        b.maxX = std::max(b.maxX, p.x);
    }
    return b;
}

// Seams, stripes and highlights drawn inside a part, so that every plane
// reads as built from plates rather than flat shapes.
void partDetails(cairo_t* cr, double cx, double w, const Part& part, const Scheme& scheme, const Design& design)
{
    // The clip set below lets the lines be drawn across the full width without working out where
    // the part ends. The save and restore are needed to remove that clip again.
    const Bounds b = bounds(part);
    const double length = b.maxY - b.minY;
    cairo_save(cr);
    partPath(cr, cx, part, design.leftScale);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    switch (part.style) {
    case Style::Hull:
        setColor(cr, withAlpha(palette::outline, 0.3));
        // Seams sit at fractions of the part's length, so they suit hulls of different sizes. The
        // fighter's hull runs from y 4 to 61, which puts the first at 4 + 0.3 * 57 = 21.1.
        for (double f : {0.3, 0.55, 0.78}) {
            cairo_move_to(cr, 0, b.minY + f * length);
            cairo_line_to(cr, w, b.minY + f * length);
        }
        cairo_stroke(cr);
        setColor(cr, withAlpha(palette::white, 0.35));
        // Widens with the hull but not below one unit: a half width of 7 would give 0.84 and
        // becomes 1, while 30 gives 3.6. The streak lies near the lightest stop of paintPart's
        // hull gradient.
        cairo_set_line_width(cr, std::max(1.0, b.maxX * 0.12));
        cairo_move_to(cr, cx - b.maxX * 0.3, b.minY + 0.12 * length);
        cairo_line_to(cr, cx - b.maxX * 0.3, b.minY + 0.8 * length);
        cairo_stroke(cr);
        break;
    case Style::Wing:
        setColor(cr, withAlpha(darken(scheme.dark, 0.2), 0.6));
        cairo_rectangle(cr, 0, b.minY + 0.62 * length, w, 0.16 * length);
        cairo_fill(cr);
        setColor(cr, withAlpha(palette::outline, 0.25));
        // Small wings get ribs 8 apart and large ones about four: a half width of 30 gives 10, 18
        // and 26, and 112 gives 10, 38, 66 and 94. The left ribs are multiplied by leftScale so
        // that they follow a banking wing.
        for (double x = 10; x < b.maxX; x += std::max(8.0, b.maxX / 4)) {
            cairo_move_to(cr, cx + x, 0);
            cairo_line_to(cr, cx + x, b.maxY);
            cairo_move_to(cr, cx - x * design.leftScale, 0);
            cairo_line_to(cr, cx - x * design.leftScale, b.maxY);
        }
        cairo_stroke(cr);
        break;
    case Style::Trim:
        setColor(cr, withAlpha(palette::outline, 0.35));
        // Grooves keep clear of both ends of the part. The step is at least 5, so short parts are
        // not filled with lines, and a sixth of the length on long ones.
        for (double y = b.minY + 6; y < b.maxY - 3; y += std::max(5.0, length / 6)) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        cairo_stroke(cr);
        break;
    case Style::Dark: break;
    }
    cairo_restore(cr);
}

// Fills, adds the details, then strokes the outline last so that it covers the clipped ends of the
// detail lines.
void paintPart(cairo_t* cr, double cx, double w, double h, const Part& part, const Scheme& scheme, const Design& design)
{
    Color base = styleColor(part.style, scheme);
    partPath(cr, cx, part, design.leftScale);
    if (part.style == Style::Hull) {
        // Hull shading runs across the part's own width, which makes it look round. Other styles
        // use a gradient over the whole picture, so that separate plates share one light.
        const double hw = bounds(part).maxX;
        Pattern fill =
            linear(cx - hw, 0, cx + hw, 0,
                   {{0, darken(base, 0.5)}, {0.32, lighten(base, 0.35)}, {0.55, base}, {1, darken(base, 0.55)}});
        // `fill` is destroyed at the end of this block, before cairo_fill runs; that works because
        // cairo holds its own reference to the source pattern.
        cairo_set_source(cr, fill.get());
    } else {
        Pattern fill = linear(0, 0, w, h, {{0, lighten(base, 0.25)}, {0.5, base}, {1, darken(base, 0.45)}});
        cairo_set_source(cr, fill.get());
    }
    cairo_fill(cr);
    partDetails(cr, cx, w, part, scheme, design);
    partPath(cr, cx, part, design.leftScale);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, design.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The barrels are painted first and start under the dome, so only their ends show. With radius 13
// they are 27.3 long and stand out about 14 beyond it.
void turret(cairo_t* cr, double x, double y, double r, const Scheme& scheme)
{
    for (double dx : {-r * 0.35, r * 0.35}) {
        roundedRect(cr, x + dx - r * 0.14, y, r * 0.28, r * 2.1, 1.5);
        fillStroke(cr, hex(0x2a2c36), palette::outline, 1.5);
    }
    ellipse(cr, x, y, r, r);
    fillStroke(cr, radial(x - r * 0.3, y - r * 0.3, 1, r * 1.2, {{0, hex(0x8a90a6)}, {1, hex(0x2c2f3a)}}),
               palette::outline, 2);
    glow(cr, x, y, r * 0.6, withAlpha(scheme.glow, 0.9));
}

// Layers run from back to front: engine glows, parts, core, turrets, canopy, lights. The engines
// come first so that the parts cover most of their glow and only the exhaust behind the plane
// stays visible.
void paintDesign(cairo_t* cr, double w, double h, const Design& design, const Scheme& scheme)
{
    const double cx = w / 2;
    // Calls `draw` for the right side and again for the left, scaled like the left half of the
    // parts. A point on the centre line is drawn once, since two translucent glows on one spot
    // would come out brighter.
    auto mirrorX = [&](double x, auto&& draw) {
        draw(cx + x);
        if (x != 0) {
            draw(cx - x * design.leftScale);
        }
    };
    for (const Point& e : design.engines) {
        mirrorX(e.x, [&](double x) {
            // Kept inside the picture: a glow cut by the top edge shows a hard line.
            glow(cr, x, e.y, std::min(design.engineRadius * 2, e.y + 1), withAlpha(scheme.glow, 0.85));
            glow(cr, x, e.y, design.engineRadius * 0.8, hex(0xfff0c0));
        });
    }
    for (const Part& part : design.parts) {
        paintPart(cr, cx, w, h, part, scheme, design);
    }
    if (design.coreRadius > 0) {
        glow(cr, cx + design.core.x, design.core.y, design.coreRadius * 1.8, withAlpha(scheme.glow, 0.9));
        ellipse(cr, cx + design.core.x, design.core.y, design.coreRadius * 0.7, design.coreRadius * 0.7);
        fillStroke(cr, hex(0xfff3d0), palette::outline, 1.2);
    }
    // Point is used here as a pair of y and radius: {84, 13} is a turret at y 84 with radius 13.
    for (const Point& t : design.turrets) {
        turret(cr, cx, t.x, t.y, scheme);
    }
    if (design.canopyRx > 0) {
        const double x = cx + design.canopy.x;
        ellipse(cr, x, design.canopy.y, design.canopyRx, design.canopyRy);
        // Runs from dark at the tail end to light at the nose end, which is at the bottom because
        // the planes fly nose down.
        Pattern glass = linear(0, design.canopy.y - design.canopyRy, 0, design.canopy.y + design.canopyRy,
                               {{0, darken(scheme.glass, 0.6)}, {0.6, scheme.glass}, {1, lighten(scheme.glass, 0.5)}});
        fillStroke(cr, glass, palette::outline, 1.4);
        ellipse(cr, x - design.canopyRx * 0.35, design.canopy.y + design.canopyRy * 0.3, design.canopyRx * 0.3,
                design.canopyRy * 0.35);
        setColor(cr, withAlpha(palette::white, 0.75));
        cairo_fill(cr);
    }
    for (const Point& l : design.lights) {
        mirrorX(l.x, [&](double x) {
            glow(cr, x, l.y, 5, withAlpha(scheme.glow, 0.95));
            glow(cr, x, l.y, 1.8, palette::white);
        });
    }
}

// Coordinates are plain units in the picture size that paintEnemySprite lists for the type, here
// 64 x 64, with the tail at small y. The wing root at x 6 lies just inside the hull, whose half
// width there is about 6.7, so no gap shows.
Design fighter()
{
    Design d;
    d.parts = {{{{6, 16}, {29, 36}, {30, 44}, {24, 46}, {6, 42}}, Style::Wing},
               {{{4, 6}, {13, 3}, {13, 10}, {5, 17}}, Style::Trim},
               {{{0, 4}, {5, 5}, {7, 18}, {7, 40}, {5, 52}, {2, 58}, {0, 61}}, Style::Hull}};
    d.engines = {{3, 6}};
    d.canopy = {0, 42};
    d.canopyRx = 3.5;
    d.canopyRy = 7;
    d.lights = {{27, 42}};
    return d;
}

// At t = 0 the wing is swept back with its tip at (14, 14); at t = 1 it stands out to (34, 34).
// The wing light is placed from the tip so that it moves along.
Design swingWing(double t)
{
    const Point tip{14 + 20 * t, 14 + 20 * t};
    Design d;
    d.parts = {{{{7, 22}, tip, {tip.x + 1, tip.y + 9}, {7, 42}}, Style::Wing},
               {{{7, 18}, {15, 24}, {15, 40}, {7, 46}}, Style::Trim},
               {{{5, 6}, {15, 2}, {14, 9}, {7, 17}}, Style::Trim},
               {{{0, 5}, {5, 6}, {8, 20}, {8, 48}, {6, 60}, {2, 66}, {0, 69}}, Style::Hull}};
    d.engines = {{3, 6}};
    d.canopy = {0, 50};
    d.canopyRx = 3.5;
    d.canopyRy = 8;
    d.lights = {{tip.x - 2, tip.y + 5}};
    return d;
}

// t = 0 is level flight. At t = 1 the left half is squeezed to 50 percent while the right keeps
// its width, so the light at 34 on the right appears 17 from the centre on the left.
Design banking(double t)
{
    Design d;
    d.leftScale = 1 - 0.5 * t;
    d.parts = {{{{8, 30}, {36, 20}, {38, 29}, {31, 41}, {9, 52}}, Style::Wing},
               {{{7, 56}, {18, 59}, {17, 64}, {7, 63}}, Style::Trim},
               {{{6, 8}, {16, 2}, {17, 9}, {8, 21}}, Style::Trim},
               {{{0, 4}, {6, 6}, {9, 24}, {9, 58}, {6, 70}, {2, 76}, {0, 79}}, Style::Hull}};
    d.engines = {{4, 6}};
    d.canopy = {0, 57};
    d.canopyRx = 4;
    d.canopyRy = 9;
    d.lights = {{34, 25}};
    return d;
}

// Opens up as t goes from 0 to 1: the pods slide from 24 to 33 and the core grows from radius 5 to
// 12. Gun, pod, engine and light are all placed from `pod`, so they stay together.
Design gunship(double t)
{
    const double pod = 24 + 9 * t;
    Design d;
    d.parts = {
        {{{10, 34}, {pod, 32}, {pod, 46}, {10, 52}}, Style::Wing},
        {{{pod - 2, 62}, {pod + 2, 62}, {pod + 2, 82}, {pod - 2, 82}}, Style::Dark, true},
        {{{pod - 7, 22}, {pod + 7, 22}, {pod + 7, 60}, {pod + 4, 66}, {pod - 4, 66}, {pod - 7, 60}}, Style::Trim, true},
        {{{0, 8}, {14, 11}, {22, 24}, {24, 44}, {20, 62}, {10, 74}, {0, 80}}, Style::Hull}};
    d.engines = {{pod, 22}, {0, 9}};
    d.engineRadius = 4.5;
    d.core = {0, 46};
    d.coreRadius = 5 + 7 * t;
    d.lights = {{pod, 60}};
    return d;
}

// Drawn for 96 x 90. The wing reaches 47 of the half width 48, which leaves just the one unit that
// half of the outline needs.
Design bomber()
{
    Design d;
    d.parts = {{{{8, 30}, {46, 34}, {47, 46}, {40, 49}, {8, 51}}, Style::Wing},
               {{{6, 6}, {20, 4}, {20, 12}, {7, 18}}, Style::Trim},
               {{{18, 22}, {26, 22}, {27, 56}, {22, 63}, {17, 56}}, Style::Trim, true},
               {{{0, 4}, {7, 6}, {10, 20}, {10, 62}, {7, 78}, {3, 86}, {0, 88}}, Style::Hull}};
    d.engines = {{22, 22}, {0, 5}};
    d.canopy = {0, 70};
    d.canopyRx = 4.5;
    d.canopyRy = 9;
    d.lights = {{44, 44}, {22, 60}};
    return d;
}

Design interceptor()
{
    Design d;
    // The wing is listed before the hull so that its root disappears beneath it.
    d.parts = {{{{6, 30}, {31, 52}, {32, 60}, {7, 57}}, Style::Wing},
               {{{5, 62}, {14, 66}, {13, 71}, {5, 71}}, Style::Trim},
               {{{4, 5}, {10, 2}, {12, 18}, {6, 23}}, Style::Trim, true},
               {{{0, 4}, {5, 5}, {7, 20}, {7, 60}, {4, 74}, {0, 83}}, Style::Hull}};
    d.engines = {{3, 5}};
    d.canopy = {0, 63};
    d.canopyRx = 3;
    d.canopyRy = 7;
    d.lights = {{29, 56}};
    return d;
}

Design twinBoom()
{
    Design d;
    // The cross bar starts on the centre line and is painted first, so the two booms and the
    // middle hull cover it where they meet. The booms are a pair in Hull style, which gives them
    // the same seams as the middle hull.
    d.parts = {{{{0, 9}, {28, 9}, {28, 16}, {0, 16}}, Style::Trim},
               {{{8, 34}, {50, 40}, {50, 54}, {8, 58}}, Style::Wing},
               {{{38, 53}, {41, 53}, {41, 66}, {38, 66}}, Style::Dark, true},
               {{{18, 5}, {26, 5}, {28, 20}, {28, 70}, {22, 82}, {16, 70}, {16, 20}}, Style::Hull, true},
               {{{0, 18}, {8, 21}, {11, 36}, {11, 66}, {7, 82}, {0, 93}}, Style::Hull}};
    d.engines = {{22, 6}, {0, 19}};
    d.canopy = {0, 72};
    d.canopyRx = 4;
    d.canopyRy = 8;
    d.lights = {{48, 47}};
    return d;
}

// Large types; their outlines follow the extra hit boxes the game uses.
Design heavyBomber()
{
    Design d;
    d.outline = 2.5;
    d.parts = {{{{28, 40}, {110, 34}, {112, 58}, {100, 70}, {28, 92}}, Style::Wing},
               {{{98, 56}, {104, 56}, {104, 78}, {98, 78}}, Style::Dark, true},
               {{{32, 18}, {62, 18}, {65, 30}, {65, 92}, {56, 104}, {40, 104}, {32, 92}}, Style::Trim, true},
               {{{0, 2}, {18, 4}, {28, 16}, {30, 40}, {30, 120}, {24, 142}, {12, 154}, {0, 158}}, Style::Hull}};
    d.engines = {{48, 18}, {0, 4}};
    d.engineRadius = 9;
    d.canopy = {0, 134};
    d.canopyRx = 8;
    d.canopyRy = 14;
    d.core = {0, 52};
    d.coreRadius = 8;
    d.turrets = {{84, 13}};
    d.lights = {{48, 100}, {106, 46}};
    return d;
}

// Built like heavyBomber but narrower and shorter, with a small trim surface at the tail. Its
// turret sits at y 78 with radius 12, well inside the hull's half width of 30.
Design raider()
{
    Design d;
    d.outline = 2.5;
    d.parts = {{{{28, 28}, {93, 18}, {94, 46}, {80, 56}, {28, 70}}, Style::Wing},
               {{{26, 4}, {40, 0}, {40, 9}, {28, 20}}, Style::Trim},
               {{{30, 8}, {50, 8}, {52, 20}, {52, 86}, {44, 96}, {36, 96}, {30, 86}}, Style::Trim, true},
               {{{0, 2}, {16, 4}, {26, 16}, {30, 36}, {30, 112}, {22, 134}, {10, 146}, {0, 149}}, Style::Hull}};
    d.engines = {{40, 8}, {0, 3}};
    d.engineRadius = 8;
    d.canopy = {0, 124};
    d.canopyRx = 7;
    d.canopyRy = 12;
    d.core = {0, 44};
    d.coreRadius = 7;
    d.turrets = {{78, 12}};
    d.lights = {{41, 92}, {88, 36}};
    return d;
}

Design fortress()
{
    Design d;
    d.outline = 2.5;
    // The wing blocks are a pair, so each has a closed outline of its own. Their inner edge at x
    // 43 meets the hull exactly at its widest, so the two numbers belong together.
    d.parts = {{{{43, 46}, {86, 50}, {88, 60}, {86, 90}, {70, 96}, {43, 94}}, Style::Wing, true},
               {{{62, 92}, {66, 92}, {66, 110}, {62, 110}}, Style::Dark, true},
               {{{0, 2}, {26, 4}, {40, 14}, {43, 40}, {43, 110}, {34, 132}, {18, 146}, {0, 149}}, Style::Hull}};
    d.turrets = {{80, 17}};
    // These engines lie so close to the top edge that paintDesign shrinks their glow: radius 8
    // asks for 16, but at y 5 only 5 + 1 = 6 is drawn.
    d.engines = {{22, 5}, {0, 4}};
    d.engineRadius = 8;
    d.canopy = {0, 128};
    d.canopyRx = 8;
    d.canopyRy = 11;
    d.core = {0, 40};
    d.coreRadius = 8;
    d.lights = {{78, 70}};
    return d;
}

// Type 0: a spiked mine drone.
void paintDrone(cairo_t* cr, double w, double h, const Scheme& scheme)
{
    // Unlike the designs, the drone is sized from the picture. The disc takes 11 off each half
    // size, so the picture must be more than 22 units wide and high.
    const double cx = w / 2;
    const double cy = h / 2;
    starPath(cr, cx, cy, w / 2 - 2, w / 2 - 9, 8, M_PI / 8);
    fillStroke(cr, linear(0, 0, w, h, {{0, hex(0x6a6f80)}, {1, hex(0x22242c)}}), palette::outline, 2);
    ellipse(cr, cx, cy, w / 2 - 11, h / 2 - 11);
    fillStroke(cr, radial(cx - 4, cy - 4, 1, w / 2, {{0, lighten(scheme.main, 0.4)}, {1, scheme.dark}}),
               palette::outline, 2);
    glow(cr, cx, cy, 9, withAlpha(scheme.glow, 0.95));
    glow(cr, cx, cy, 3, palette::white);
}

// Calls `design` once for each cell with t going from 0 to 1, so five cells show 0, 0.25, 0.5,
// 0.75 and 1. Dividing by frames - 1 means the strip needs at least two cells.
void paintStrip(cairo_t* cr, const Picture& pic, const Scheme& scheme, Design (*design)(double))
{
    const int frames = static_cast<int>(pic.cells.size());
    for (int i = 0; i < frames; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell,
               [&] { paintDesign(cr, cell.w, cell.h, design(static_cast<double>(i) / (frames - 1)), scheme); });
    }
}

void addSingle(PainterTable& table, const std::string& file, const Design& design, const Scheme& scheme)
{
    // Both values are captured by copy. Callers pass temporaries such as fighter(), which are gone
    // as soon as addSingle returns.
    table.add(file, [design, scheme](cairo_t* cr, const Picture& pic) {
        paintDesign(cr, pic.width, pic.height, design, scheme);
    });
}

// The zero is fixed text, so the type must be a single digit: type 2, variant 3 gives
// "enemy_s_02_3.png".
std::string smallName(int type, int variant)
{
    return "enemy_s_0" + std::to_string(type) + "_" + std::to_string(variant) + ".png";
}

} // namespace

// Draws one plane in the first colour scheme, centred on (cx, cy), for use inside a larger scene.
// The caller's transform is restored afterwards.
void paintEnemySprite(cairo_t* cr, int type, double cx, double cy, double scale)
{
    struct Sized {
        Design design;
        double w;
        double h;
    };
    // A Design does not carry its size, so it is paired here with the size it was drawn for; a
    // wrong width would shift its centre line. The order must match the type numbers used in
    // addEnemyPainters, and the changing types are shown in one fixed pose.
    const Sized all[] = {{fighter(), 64, 64}, {swingWing(1), 72, 72},  {banking(0), 80, 80}, {gunship(1), 88, 88},
                         {bomber(), 96, 90},  {interceptor(), 72, 84}, {twinBoom(), 104, 96}};
    // Types outside 1 to 7 are pulled to the nearest end: 0 draws the fighter and 9 the twin boom.
    const Sized& pick = all[std::clamp(type, 1, 7) - 1];
    cairo_save(cr);
    // Half the size is multiplied by the scale because the translation comes first. For the
    // fighter at scale 2 and cx 100, the origin is 36 and the centre 36 + 64 = 100.
    cairo_translate(cr, cx - pick.w / 2 * scale, cy - pick.h / 2 * scale);
    cairo_scale(cr, scale, scale);
    paintDesign(cr, pick.w, pick.h, pick.design, kSchemes[0]);
    cairo_restore(cr);
}

// Ties file names to painters. Types 2, 3 and 4 change shape over a strip of frames, so they pass
// their design function on; the others build one design here and paint it over the whole picture.
void addEnemyPainters(PainterTable& table)
{
    for (int v = 1; v <= 3; ++v) {
        const Scheme scheme = kSchemes[v - 1];
        table.add(smallName(0, v),
                  [scheme](cairo_t* cr, const Picture& pic) { paintDrone(cr, pic.width, pic.height, scheme); });
        addSingle(table, smallName(1, v), fighter(), scheme);
        table.add(smallName(2, v), [scheme](cairo_t* cr, const Picture& s) { paintStrip(cr, s, scheme, swingWing); });
        table.add(smallName(3, v), [scheme](cairo_t* cr, const Picture& s) { paintStrip(cr, s, scheme, banking); });
        table.add(smallName(4, v), [scheme](cairo_t* cr, const Picture& s) { paintStrip(cr, s, scheme, gunship); });
        addSingle(table, smallName(5, v), bomber(), scheme);
        addSingle(table, smallName(6, v), interceptor(), scheme);
        addSingle(table, smallName(7, v), twinBoom(), scheme);
    }
    // The large types are registered one by one, because here the last number selects a
    // combination of shape and scheme instead of a colour variant.
    addSingle(table, "enemy_s_08_1.png", heavyBomber(), kSchemes[0]);
    addSingle(table, "enemy_s_08_2.png", heavyBomber(), kSchemes[1]);
    addSingle(table, "enemy_s_08_3.png", fortress(), kSchemes[3]);
    addSingle(table, "enemy_s_08_4.png", raider(), kSchemes[1]);
    addSingle(table, "enemy_s_08_5.png", raider(), kSchemes[2]);
}

} // namespace assetgen
