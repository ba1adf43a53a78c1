// The boss's four body pictures (entry, fighting, and the two frames of its
// transformation) and its laser emitters and beam segments.
#include "Draw.hpp"
#include "Painters.hpp"
#include "SceneArt.hpp"

#include <cmath>

namespace assetgen {
namespace {

// These values are filled in by position in addBossPainters and paintBossSprite, so the field
// order matters: swapping two of the doubles would still compile and paint a different boss.
struct BossLook {
    double open = 1;   // 0: armour closed over the core, 1: core open
    Color core;        // colour of the core's light
    double heat = 0.5; // brightness of vents and lights
    double blades = 0; // how far the side blades stand out
};

const Color kSteel = hex(0x4d5369);
const Color kSteelDark = hex(0x1d2130);
const Color kTrim = hex(0xc0283c);

// Right-hand outline, y from the top (the boss flies nose down). It is
// narrow where the laser emitters sit behind the body, so that they show.
const std::vector<Point> kHull = {{0, 16},    {22, 20},   {38, 40},   {42, 92},   {112, 96},  {166, 118},
                                  {192, 160}, {178, 184}, {178, 222}, {192, 244}, {172, 286}, {122, 316},
                                  {54, 330},  {50, 370},  {30, 388},  {0, 394}};

// Only sets the source; the caller fills afterwards. The pattern may go out of scope on return
// because cairo_set_source takes its own reference. The gradient runs down and to the right in
// body coordinates, so the light falls from the upper left.
void setSteel(cairo_t* cr, double w, double h)
{
    Pattern p = linear(0, 0, w * 0.8, h, {{0, lighten(kSteel, 0.3)}, {0.45, kSteel}, {1, kSteelDark}});
    cairo_set_source(cr, p.get());
}

// Must be painted before the hull, which covers the inner ends at x 150. Raising `blades` pushes
// out the two corners beside the fixed point at 208: with blades 1, `out` is 18 and the corners
// move from 200 to 207.2, so the pointed edge becomes almost straight.
void blades(cairo_t* cr, double cx, const BossLook& look)
{
    const double out = 18 * look.blades;
    mirroredPath(cr, cx, {{150, 168}, {200 + out * 0.4, 176}, {208, 203}, {200 + out * 0.4, 230}, {150, 238}});
    fillStroke(cr, linear(0, 150, 0, 258, {{0, hex(0x2c3042)}, {1, hex(0x12141c)}}), palette::outline, 3);
    // The largest look still fits the half width of 210: with blades 1 and heat 1 the glow sits at
    // 193.4 with radius 16 and ends at 209.4.
    for (double side : {-1.0, 1.0}) {
        glow(cr, cx + side * (188 + out * 0.3), 203, 10 + 6 * look.heat, withAlpha(look.core, 0.5 + 0.4 * look.heat));
    }
}

// Called by hull() after the hull outline, so that this spine lies over the seams. The gradient
// spans 26 to either side, the shape's widest points, which makes it look round.
void bridge(cairo_t* cr, double cx)
{
    mirroredPath(cr, cx, {{0, 28}, {18, 32}, {26, 50}, {26, 84}, {0, 88}});
    fillStroke(cr, linear(cx - 26, 0, cx + 26, 0, {{0, hex(0x2b2f3d)}, {0.35, hex(0x7d849c)}, {1, hex(0x20232e)}}),
               palette::outline, 2);
    for (double y : {52.0, 62.0, 72.0}) {
        roundedRect(cr, cx - 16, y, 32, 5, 2);
        setColor(cr, hex(0xff8a3a, 0.85));
        cairo_fill(cr);
    }
}

// Works in three passes: steel fill, details clipped to the shape, then the outline. cairo_fill,
// cairo_clip and cairo_stroke each clear the current path, which is why the same outline is built
// again before each use.
void hull(cairo_t* cr, double cx, double w, double h)
{
    mirroredPath(cr, cx, kHull);
    setSteel(cr, w, h);
    cairo_fill(cr);
    // Armour seams, rivets and a light rim, clipped to the hull.
    cairo_save(cr);
    mirroredPath(cr, cx, kHull);
    cairo_clip(cr);
    mirroredPath(cr, cx, kHull);
    setColor(cr, withAlpha(palette::white, 0.22));
    // The stroke is centred on the edge and the clip drops its outer half, so the rim shows 5
    // units wide inside the hull.
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    setColor(cr, withAlpha(palette::outline, 0.45));
    cairo_set_line_width(cr, 1.5);
    // The lines span the full width and rely on the clip to end at the hull's edge. They share one
    // path with the slanted seams below, so the single stroke does not darken the crossings twice.
    for (double y : {60.0, 128.0, 276.0, 352.0}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    for (double x : {-150.0, -88.0, 88.0, 150.0}) {
        cairo_move_to(cr, cx + x, 96);
        // Seams lean inwards towards the nose: the one at 150 ends at 135.
        cairo_line_to(cr, cx + x * 0.9, 320);
    }
    cairo_stroke(cr);
    setColor(cr, withAlpha(palette::white, 0.3));
    // The outermost rivets fall to the clip: at y 114 the hull is about 156 wide on each side, so
    // the one at 180 does not show.
    for (double x = -180; x <= 180; x += 30) {
        ellipse(cr, cx + x, 114, 2, 2);
        ellipse(cr, cx + x * 0.85, 300, 2, 2);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after cairo_restore has lifted the clip, so the outline keeps its full width and
    // covers the cut ends of the seams.
    mirroredPath(cr, cx, kHull);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    bridge(cr, cx);
    // Red trim along the broad front.
    mirroredPath(cr, cx, {{40, 300}, {122, 288}, {166, 262}, {172, 270}, {126, 300}, {44, 314}});
    fillStroke(cr, kTrim, palette::outline, 2);
    mirroredPath(cr, cx, {{40, 108}, {118, 112}, {164, 138}, {158, 146}, {114, 124}, {40, 122}});
    fillStroke(cr, kTrim, palette::outline, 2);
}

// The barrels start at the centre and are painted first. The dome of radius 22 then hides their
// upper half, leaving about 20 of their 42 units showing towards the nose.
void cannon(cairo_t* cr, double x, double y, const BossLook& look)
{
    for (double dx : {-7.0, 7.0}) {
        roundedRect(cr, x + dx - 3.5, y, 7, 42, 2);
        fillStroke(cr, hex(0x262935), palette::outline, 2);
    }
    ellipse(cr, x, y, 22, 22);
    fillStroke(cr, radial(x - 6, y - 6, 2, 26, {{0, hex(0x9aa0b8)}, {1, hex(0x2b2f3d)}}), palette::outline, 2.5);
    glow(cr, x, y, 10, withAlpha(look.core, 0.4 + 0.5 * look.heat));
    glow(cr, x, y, 3, palette::white);
}

// Layers go from back to front: socket, glow, eye, iris plates. Both the eye and the opening
// between the plates grow with `open`, so the two formulas have to be changed together.
void core(cairo_t* cr, double cx, double cy, const BossLook& look)
{
    ellipse(cr, cx, cy, 70, 70);
    fillStroke(cr, radial(cx, cy, 40, 72, {{0, hex(0x14161e)}, {1, hex(0x3a3f52)}}), palette::outline, 3);
    glow(cr, cx, cy, 40 + 30 * look.open, withAlpha(look.core, 0.35 + 0.55 * look.open));
    ellipse(cr, cx, cy, 26 * look.open + 6, 26 * look.open + 6);
    Pattern eye = radial(cx - 6, cy - 6, 2, 34,
                         {{0, palette::white}, {0.35, lighten(look.core, 0.3)}, {1, darken(look.core, 0.3)}});
    fillStroke(cr, eye, palette::outline, 2);
    // Iris plates slide back as the core opens.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // The opening stays wider than the eye for `open` from 0 to 1: the eye's radius is 6 + 26
        // * open and this is 8 + 30 * open. Fully open that is 32 against 38, at 0.15 it is 9.9
        // against 12.5.
        double inner = 8 + 30 * look.open;
        double outer = 64;
        // Half the plate's angle at its outer edge, in radians. Plates stand M_PI / 4 apart, so a
        // value below M_PI / 8 (about 0.39) leaves a gap between neighbours.
        double spread = 0.34;
        std::vector<Point> plate = {
            {cx + inner * std::cos(a - spread * 0.6), cy + inner * std::sin(a - spread * 0.6)},
            {cx + outer * std::cos(a - spread), cy + outer * std::sin(a - spread)},
            {cx + outer * std::cos(a + spread), cy + outer * std::sin(a + spread)},
            {cx + inner * std::cos(a + spread * 0.6), cy + inner * std::sin(a + spread * 0.6)},
        };
        polygon(cr, plate);
        // The gradient is laid over the whole iris rather than each plate, so the plates share one
        // light from the upper left.
        fillStroke(cr, linear(cx - 60, cy - 60, cx + 60, cy + 60, {{0, hex(0x8d93aa)}, {1, hex(0x333848)}}),
                   palette::outline, 2);
    }
}

void vents(cairo_t* cr, double cx, const BossLook& look)
{
    for (double side : {-1.0, 1.0}) {
        for (int k = 0; k < 3; ++k) {
            double x = cx + side * (100 + k * 18);
            // Each slot starts 4 lower and is 8 shorter than the one before, which keeps all three
            // centred on y 200: 170 + 30, 174 + 26, 178 + 22.
            roundedRect(cr, x - 4, 170 + k * 4, 8, 60 - k * 8, 3);
            setColor(cr, hex(0x0d0f16));
            // The dark fill keeps the path so that the core colour can be laid over it. That
            // second fill is translucent, from 0.39 at heat 0.2 to 0.95 at heat 1, and without the
            // dark base the steel would show through.
            cairo_fill_preserve(cr);
            setColor(cr, withAlpha(look.core, 0.25 + 0.7 * look.heat));
            cairo_fill(cr);
        }
    }
    // Engines at the back (top), exhaust upwards.
    for (double x : {-24.0, 24.0}) {
        glow(cr, cx + x, 26, 16, withAlpha(hex(0xff9a2e), 0.8));
        glow(cr, cx + x, 26, 5, hex(0xfff0c0));
    }
    // Nose light.
    glow(cr, cx, 372, 12, withAlpha(look.core, 0.8));
    glow(cr, cx, 372, 4, palette::white);
}

// The size the fixed coordinates above are drawn for: blades reach 208 of the half width 210, and
// the hull ends at y 394 of 400. Changing these constants moves the centre but does not resize the
// parts.
constexpr double kBossW = 420;
constexpr double kBossH = 400;

// Paints from back to front, and the order is what hides the joins: the hull covers the blade
// roots, while vents, cannons and core lie on top of the hull.
void paintBody(cairo_t* cr, const BossLook& look)
{
    const double w = kBossW;
    const double h = kBossH;
    const double cx = w / 2;
    blades(cr, cx, look);
    hull(cr, cx, w, h);
    vents(cr, cx, look);
    for (double side : {-1.0, 1.0}) {
        cannon(cr, cx + side * 128, 160, look);
        cannon(cr, cx + side * 118, 250, look);
    }
    core(cr, cx, h / 2 + 5, look);
}

// Ignores the picture's own size: the body is painted from the top left corner in its 420 x 400
// units.
void paintBoss(cairo_t* cr, const Picture&, const BossLook& look)
{
    paintBody(cr, look);
}

void paintBeamSegments(cairo_t* cr, const Picture& pic)
{
    const int cells = static_cast<int>(pic.cells.size());
    for (int i = 0; i < cells; ++i) {
        const Cell& cell = pic.cells[i];
        // Starts at one step rather than 0, so the first cell is already visible and the last has
        // full strength; four cells would give 0.25, 0.5, 0.75 and 1.
        double t = static_cast<double>(i + 1) / cells;
        inCell(cr, cell, [&] {
            // Uniform along y, so that segments laid end to end join seamlessly.
            Pattern beam = linear(0, 0, cell.w, 0,
                                  {{0, withAlpha(hex(0xff1e5a), 0)},
                                   {0.2, withAlpha(hex(0xff1e5a), 0.5 * t)},
                                   {0.4, withAlpha(hex(0xff7aa8), 0.9 * t)},
                                   {0.5, withAlpha(palette::white, t)},
                                   {0.6, withAlpha(hex(0xff7aa8), 0.9 * t)},
                                   {0.8, withAlpha(hex(0xff1e5a), 0.5 * t)},
                                   {1, withAlpha(hex(0xff1e5a), 0)}});
            cairo_rectangle(cr, 0, 0, cell.w, cell.h);
            cairo_set_source(cr, beam.get());
            cairo_fill(cr);
        });
    }
}

// Paints exactly four frames, so the picture needs at least four cells.
void paintEmitters(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 4; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] {
            double cx = cell.w / 2.0;
            double cy = cell.h / 2.0;
            // Gives 0.5, 1, 0.5, 0 over the four frames, so the loop closes without a jump. The
            // star grows from 34 to 40 with it and stays inside the glow of 42.
            double pulse = 0.5 + 0.5 * std::sin(i * M_PI / 2);
            glow(cr, cx, cy, 42, withAlpha(hex(0xff2a6a), 0.55 + 0.3 * pulse));
            starPath(cr, cx, cy, 34 + 6 * pulse, 8, 6, i * M_PI / 12);
            setColor(cr, withAlpha(hex(0xff86b0), 0.8));
            cairo_fill(cr);
            ellipse(cr, cx, cy, 15, 15);
            fillStroke(cr, radial(cx - 3, cy - 3, 1, 16, {{0, palette::white}, {1, hex(0xff2a6a)}}), hex(0x5a0620), 2);
        });
    }
}

} // namespace

// Draws the fighting look centred on (cx, cy) for use inside another scene. The caller's transform
// is restored afterwards.
void paintBossSprite(cairo_t* cr, double cx, double cy, double scale)
{
    cairo_save(cr);
    // The offset is scaled by hand because the translation comes before cairo_scale. With scale
    // 0.5 and cx 300 the origin lands at 195, and the body's centre, 105 further on, at 300.
    cairo_translate(cr, cx - kBossW / 2 * scale, cy - kBossH / 2 * scale);
    cairo_scale(cr, scale, scale);
    paintBody(cr, {1, hex(0x2f6cff), 0.6, 0.2});
    cairo_restore(cr);
}

void addBossPainters(PainterTable& table)
{
    // The core burns cold, blue to cyan as the boss grows fiercer: every
    // enemy shot is red, orange or magenta, and must stand out over it.
    const BossLook entry{0.15, hex(0x2a4aa8), 0.2, 0};
    // paintBossSprite repeats these values; change both to keep the scene art like the sprite.
    const BossLook fighting{1, hex(0x2f6cff), 0.6, 0.2};
    const BossLook changeA{0.6, hex(0x1aa8d8), 0.8, 0.6};
    const BossLook changeB{1, hex(0x3ad8ff), 1, 1};
    // The looks are captured by copy, since these locals are gone once this function returns.
    table.add("boss02_1.png", [=](cairo_t* cr, const Picture& s) { paintBoss(cr, s, entry); });
    table.add("boss02_2.png", [=](cairo_t* cr, const Picture& s) { paintBoss(cr, s, fighting); });
    table.add("boss02_3.png", [=](cairo_t* cr, const Picture& s) { paintBoss(cr, s, changeA); });
    table.add("boss02_4.png", [=](cairo_t* cr, const Picture& s) { paintBoss(cr, s, changeB); });
    table.add("boss_laser01.png", paintBeamSegments);
    table.add("boss_laser02.png", paintEmitters);
}

} // namespace assetgen
