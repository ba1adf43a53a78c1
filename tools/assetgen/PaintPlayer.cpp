// The player's plane in its normal and transformed forms, the transformation
// frames, the shields and the pick-up flash.
#include "Draw.hpp"
#include "Painters.hpp"
#include "SceneArt.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Draws the player's plane, its change of form, the shields round it and the flash of a pick-up.
// The plane is built from outlines that exist in a normal and a transformed version; blend mixes
// each pair by the morph value of a PlaneLook, so every stage between the two forms comes from the
// same code. paintPlane lays the parts over one another from back to front, and the strips, the
// transformation frames and paintHeroPlane all go through it, so a change to an outline shows in
// all of them. Shields and flash are separate drawings that derive their animation from the cell
// index.
constexpr double kPlaneW = 103;
// The box in which the plane's coordinates are written. The two sizes serve only to centre the
// plane; changing them moves it but does not resize the outlines, whose points are plain numbers.
constexpr double kPlaneH = 128;

// The pose handed down to the parts of the plane. Both values may be fractions: morph takes steps
// between 0 and 1 in paintTransformation, and bank scales the effects of a roll in proportion.
struct PlaneLook {
    double bank = 0;  // -1 rolling left, +1 rolling right
    double morph = 0; // 0 normal form, 1 transformed form
};

// Moves each point of a the fraction t of the way to the point of b with the same index: {30, 65}
// and {40, 56} at t = 0.5 give {35, 60.5}. The loop counts the points of a and reads b unchecked,
// so b needs at least as many.
std::vector<Point> blend(const std::vector<Point>& a, const std::vector<Point>& b, double t)
{
    std::vector<Point> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        out[i] = {a[i].x + (b[i].x - a[i].x) * t, a[i].y + (b[i].y - a[i].y) * t};
    }
    return out;
}

// Right-hand outlines, from the nose backwards, in a 103 x 128 box.
const std::vector<Point> kBody = {{0, 3}, {4, 12}, {7, 26}, {9, 44}, {10, 70}, {9, 96}, {8, 106}, {5, 113}, {0, 113}};
// Has the same nine points in the same order as kBody, because blend pairs them by index. The
// other pairs below keep the same rule; a point added to one outline has to be added to its
// partner.
const std::vector<Point> kBodyT = {{0, 1},   {5, 12},  {8, 26},  {11, 44}, {12, 70},
                                   {10, 96}, {9, 106}, {6, 113}, {0, 113}};
// The inner ends lie close to the side of the body, which is drawn later and hides the join. The x
// values are distances from the centre line and are shortened or stretched when the plane rolls.
const std::vector<Point> kWing = {{9, 46}, {30, 65}, {47, 80}, {48, 90}, {36, 91}, {22, 88}, {10, 84}};
const std::vector<Point> kWingT = {{10, 42}, {40, 56}, {51, 70}, {50, 90}, {38, 92}, {30, 84}, {11, 88}};
const std::vector<Point> kTail = {{8, 90}, {25, 104}, {25, 112}, {7, 109}};
const std::vector<Point> kTailT = {{9, 86}, {31, 98}, {29, 112}, {8, 110}};
// In the normal form these small wings reach only to x = 9, where the body is about 8 wide, so
// hardly anything shows. They grow out to 27 as the plane transforms.
const std::vector<Point> kCanard = {{7, 30}, {9, 38}, {9, 40}, {7, 36}};
const std::vector<Point> kCanardT = {{8, 24}, {27, 34}, {26, 43}, {10, 42}};

// Shading across a body of half-width hw: lit from the upper left.
Pattern cylinder(double cx, double hw, Color base)
{
    // The gradient runs only sideways, so the shading is the same along the whole length. The
    // brightest stop lies 30% across: for a half-width of 5 that is 2 to the left of the middle.
    return linear(cx - hw, 0, cx + hw, 0,
                  {{0, darken(base, 0.45)}, {0.3, lighten(base, 0.35)}, {0.55, base}, {1, darken(base, 0.5)}});
}

// Each flame spans y = 108 to 126 while the body ends at 113. As the exhaust is drawn first, the
// body covers the upper part and the flames seem to come out of the tail.
void exhaust(cairo_t* cr, double cx, double morph)
{
    // The factor 0.5 stops the change half way to violet, so even the transformed plane keeps some
    // cyan in its flames.
    Color flame = mix(palette::cyan, hex(0xa37bff), morph * 0.5);
    for (double dx : {-4.0, 4.0}) {
        glow(cr, cx + dx, 117, 9, withAlpha(flame, 0.9));
        Pattern core = linear(0, 112, 0, 127, {{0, palette::white}, {1, withAlpha(flame, 0)}});
        ellipse(cr, cx + dx, 117, 2.6, 9);
        cairo_set_source(cr, core.get());
        cairo_fill(cr);
    }
}

// Panel lines and the leading-edge stripes: cyan, turning to gold trim in
// the transformed form.
void wingMarkings(cairo_t* cr, double cx, const PlaneLook& look, double leftScale, double rightScale)
{
    // Panel lines.
    setColor(cr, withAlpha(palette::outline, 0.35));
    cairo_set_line_width(cr, 1);
    for (double side : {-1.0, 1.0}) {
        double s = side < 0 ? leftScale : rightScale;
        // The upper ends move up with the morph, from 62 to 56 here and from 70 to 62 for the
        // outer line, because the front edge of the transformed wing lies further forward.
        cairo_move_to(cr, cx + side * 20 * s, 62 - look.morph * 6);
        cairo_line_to(cr, cx + side * 24 * s, 88);
        cairo_move_to(cr, cx + side * 32 * s, 70 - look.morph * 8);
        cairo_line_to(cr, cx + side * 34 * s, 90);
        cairo_stroke(cr);
    }
    Color stripe = mix(palette::cyan, palette::gold, look.morph);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, stripe);
    cairo_set_line_width(cr, 2.5);
    for (double side : {-1.0, 1.0}) {
        double s = side < 0 ? leftScale : rightScale;
        // Single points are wrapped in lists so that blend can move them too. The stripe runs from
        // (12, 54) to (40, 80) in the normal form and from (13, 47) to (44, 64) in the other,
        // following the front edge.
        Point a = blend({{12, 54}}, {{13, 47}}, look.morph)[0];
        Point b = blend({{40, 80}}, {{44, 64}}, look.morph)[0];
        cairo_move_to(cr, cx + side * a.x * s, a.y);
        cairo_line_to(cr, cx + side * b.x * s, b.y);
        cairo_stroke(cr);
    }
}

void wings(cairo_t* cr, double cx, const PlaneLook& look, double leftScale, double rightScale)
{
    Color base = mix(hex(0x2f6fe0), hex(0x3b2fb8), look.morph);
    // Collects tail, wing and small front wing into one path, so they share one gradient and
    // outline. It is a lambda because a roll needs the same outline a second time for its shading.
    auto shape = [&] {
        mirroredPath(cr, cx, blend(kTail, kTailT, look.morph), leftScale, rightScale);
        mirroredPath(cr, cx, blend(kWing, kWingT, look.morph), leftScale, rightScale);
        mirroredPath(cr, cx, blend(kCanard, kCanardT, look.morph), leftScale, rightScale);
    };
    shape();
    Pattern fill = linear(0, 40, 0, 112, {{0, lighten(base, 0.35)}, {0.6, base}, {1, darken(base, 0.4)}});
    fillStroke(cr, fill, palette::outline, 2);
    // The lowered wing of a roll falls into shadow.
    if (look.bank != 0) {
        shape();
        double side = look.bank < 0 ? -1 : 1;
        Pattern shade =
            linear(cx, 0, cx - side * 50, 0,
                   {{0, withAlpha(palette::outline, 0)}, {1, withAlpha(palette::outline, 0.45 * std::abs(look.bank))}});
        cairo_set_source(cr, shade.get());
        cairo_fill(cr);
    }
    wingMarkings(cr, cx, look, leftScale, rightScale);
    // The radii of the wing-tip lights grow with the morph, so the normal form skips them
    // altogether and they swell into view during the change.
    if (look.morph > 0) {
        for (double side : {-1.0, 1.0}) {
            double s = side < 0 ? leftScale : rightScale;
            glow(cr, cx + side * 44 * s, 78, 9 * look.morph, withAlpha(palette::cyan, look.morph));
            glow(cr, cx + side * 44 * s, 78, 3 * look.morph, palette::white);
        }
    }
}

// The transformed form carries a beam cannon on each side, where the beams
// start; the pods slide forward out of the wings as the plane transforms.
void beamPods(cairo_t* cr, double cx, double morph, double leftScale, double rightScale)
{
    if (morph <= 0) {
        return;
    }
    for (double side : {-1.0, 1.0}) {
        double x = cx + side * 30 * (side < 0 ? leftScale : rightScale);
        // The lower end stays at 70 while the top slides up: 56 just after the start, 34 at half
        // way and 12 at the end, so a pod grows from 14 to 58 long. The gold ring and the muzzle
        // light hang on top and travel along.
        double top = 12 + (1 - morph) * 44;
        roundedRect(cr, x - 5, top, 10, 70 - top, 4);
        fillStroke(cr, cylinder(x, 5, hex(0x9aa6d8)), palette::outline, 1.8);
        roundedRect(cr, x - 6.5, top + 10, 13, 6, 2);
        fillStroke(cr, palette::gold, palette::outline, 1.2);
        glow(cr, x, top + 1, 7 * morph, withAlpha(palette::cyan, morph));
        glow(cr, x, top + 1, 2.5 * morph, palette::white);
    }
}

void body(cairo_t* cr, double cx, const PlaneLook& look)
{
    Color base = mix(hex(0xe4ecf7), hex(0xd6dcf5), look.morph);
    // The body takes no side scales, unlike the wings. Its roll shows only in the shading, the
    // spine line and the canopy, which slide against the direction of the bank.
    mirroredPath(cr, cx, blend(kBody, kBodyT, look.morph));
    fillStroke(cr, cylinder(cx - look.bank * 2, 11, base), palette::outline, 2);
    // Air intakes and the spine.
    setColor(cr, withAlpha(palette::outline, 0.75));
    for (double side : {-1.0, 1.0}) {
        // The offset of 10.5 is the middle of an intake 3 wide, so both cover 9 to 12 from the
        // centre line, across the body's edge.
        roundedRect(cr, cx + side * 10.5 - 1.5, 50, 3, 12, 1.5);
        cairo_fill(cr);
    }
    setColor(cr, withAlpha(palette::white, 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, cx - 1 - look.bank, 48);
    cairo_line_to(cr, cx - 1 - look.bank, 104);
    cairo_stroke(cr);
    // Nose tip: blue for the normal form, gold for the transformed one.
    mirroredPath(cr, cx, {{0, 3}, {3, 10}, {4, 14}, {0, 14}});
    setColor(cr, mix(hex(0x2f6fe0), palette::gold, look.morph));
    cairo_fill(cr);
    // Canopy.
    double canopyX = cx - look.bank * 1.5;
    ellipse(cr, canopyX, 34, 4.8, 11);
    Pattern glass = linear(0, 23, 0, 45, {{0, hex(0xb8f6ff)}, {0.5, hex(0x2aa8e0)}, {1, hex(0x0b3a78)}});
    fillStroke(cr, glass, palette::outline, 1.5);
    ellipse(cr, canopyX - 1.6, 30, 1.4, 4);
    setColor(cr, withAlpha(palette::white, 0.85));
    cairo_fill(cr);
}

// Draws the plane into a 103 x 128 box at the current origin.
void paintPlane(cairo_t* cr, const PlaneLook& look)
{
    // The whole plane shifts 2 towards the side it rolls to, so the centre line is at 53.5 for a
    // full roll right instead of 51.5. The parts take this cx rather than working out their own.
    const double cx = kPlaneW / 2 + look.bank * 2;
    double leftScale = 1;
    double rightScale = 1;
    // A roll shortens the wing on its own side and slightly widens the other: bank = -1 gives 0.72
    // on the left and 1.04 on the right. At bank = 0 both stay 1.
    if (look.bank < 0) {
        leftScale = 1 + 0.28 * look.bank;
        rightScale = 1 - 0.04 * look.bank;
    } else if (look.bank > 0) {
        rightScale = 1 - 0.28 * look.bank;
        leftScale = 1 + 0.04 * look.bank;
    }
    // Back to front: flames, wings, pods, body. The body must come last to cover the wing roots
    // and the upper part of the flames.
    exhaust(cr, cx, look.morph);
    wings(cr, cx, look, leftScale, rightScale);
    beamPods(cr, cx, look.morph, leftScale, rightScale);
    body(cr, cx, look);
}

void paintPlaneStrip(cairo_t* cr, const Picture& pic, double morph)
{
    const double banks[] = {-1, 0, 1}; // moving left, at rest, moving right
    // The loop follows the cells of the picture but banks holds three values, so the strip must
    // not have more than three cells.
    for (std::size_t i = 0; i < pic.cells.size(); ++i) {
        inCell(cr, pic.cells[i], [&] { paintPlane(cr, {banks[i], morph}); });
    }
}

void paintTransformation(cairo_t* cr, const Picture& pic)
{
    const int frames = static_cast<int>(pic.cells.size());
    for (int i = 0; i < frames; ++i) {
        const Cell& cell = pic.cells[i];
        // Runs from exactly 0 in the first frame to exactly 1 in the last, so the sequence joins
        // the two plane strips at their level pose. Five frames give 0, 0.25, 0.5, 0.75 and 1. At
        // least two frames are needed, as a single one would divide by zero.
        double t = static_cast<double>(i) / (frames - 1);
        inCell(cr, cell, [&] {
            double cx = cell.w / 2.0;
            double cy = cell.h / 2.0;
            // The energy swells to a peak half way, then settles on the new form.
            double surge = std::sin(t * M_PI);
            // With surge going 0, 1, 0, the radius grows from 40 to 66 at half way and returns,
            // and the opacity rises from 0.25 to 0.75.
            glow(cr, cx, cy, 40 + 26 * surge, withAlpha(palette::cyan, 0.25 + 0.5 * surge));
            cairo_save(cr);
            cairo_translate(cr, (cell.w - kPlaneW) / 2, (cell.h - kPlaneH) / 2);
            paintPlane(cr, {0, t});
            cairo_restore(cr);
            // The ring widens steadily from 20 to 60 but takes its opacity from surge, so it is
            // invisible in the first and last frames.
            setColor(cr, withAlpha(palette::white, 0.8 * surge));
            cairo_set_line_width(cr, 2);
            cairo_arc(cr, cx, cy, 20 + 40 * t, 0, 2 * M_PI);
            cairo_stroke(cr);
            // Each frame starts a generator of its own, seeded with its number, so its sparks do
            // not depend on how many were drawn for the frames before it.
            Rng rng("spark" + std::to_string(i));
            for (int k = 0; k < 10; ++k) {
                double a = rng.range(0, 2 * M_PI);
                double r = rng.range(22, 30 + 30 * surge);
                glow(cr, cx + r * std::cos(a), cy + r * std::sin(a), 3 + 2 * surge, withAlpha(palette::white, 0.9));
            }
        });
    }
}

void hexPattern(cairo_t* cr, double cx, double cy, double size, double extent)
{
    const double dx = size * 1.5;
    const double dy = size * std::sqrt(3.0);
    for (double x = cx - extent; x <= cx + extent; x += dx) {
        // Recovers the column number from x. Rounding matters because x is a running sum of
        // fractions, and cutting off 2.9999 would give column 2 and the wrong offset.
        int column = static_cast<int>(std::lround((x - cx + extent) / dx));
        double offset = (column % 2) * dy / 2;
        // Odd columns start half a row higher, which makes the cells interlock. Starting higher
        // rather than lower leaves no gap at the top.
        for (double y = cy - extent - offset; y <= cy + extent; y += dy) {
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                // The factor 0.92 draws each hexagon a little small, so neighbours keep a narrow
                // gap instead of sharing an edge.
                cairo_line_to(cr, x + size * 0.92 * std::cos(a), y + size * 0.92 * std::sin(a));
            }
            cairo_close_path(cr);
        }
    }
}

// A bubble shield filling the cell; `phase` turns its shimmer.
void bubble(cairo_t* cr, double w, double h, Color tint, double phase, bool hexes)
{
    const double cx = w / 2;
    const double cy = h / 2;
    const double rx = w / 2 - 4;
    const double ry = h / 2 - 4;
    cairo_save(cr);
    // A unit circle under the scale of both radii makes the gradient follow an oval cell. It is
    // clear in the middle and densest at the rim, so what lies inside the shield stays visible.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Pattern fill = radial(0, 0, 0, 1,
                          {{0, withAlpha(tint, 0.0)},
                           {0.7, withAlpha(tint, 0.12)},
                           {0.92, withAlpha(tint, 0.45)},
                           {1, withAlpha(lighten(tint, 0.5), 0.8)}});
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    cairo_restore(cr);
    if (hexes) {
        cairo_save(cr);
        ellipse(cr, cx, cy, rx, ry);
        // Keeps the hexagons inside the bubble. Clipping also empties the path, so the ellipse
        // itself is not stroked with the pattern, and the restore afterwards frees the rim from
        // the clip.
        cairo_clip(cr);
        hexPattern(cr, cx, cy, 11, std::max(rx, ry) + 12);
        setColor(cr, withAlpha(lighten(tint, 0.4), 0.22));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, withAlpha(lighten(tint, 0.6), 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Highlight sweeping round the rim.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx - 6, ry - 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Builds an arc of 0.9 radians that starts at phase. The path outlives the restore, so the
    // stroke is done in plain pixels; under the scale, the pen would be stretched as far as the
    // circle.
    cairo_arc(cr, 0, 0, 1, phase, phase + 0.9);
    cairo_restore(cr);
    setColor(cr, withAlpha(palette::white, 0.85));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void paintBubbles(cairo_t* cr, const Picture& pic, Color tint, bool hexes)
{
    for (std::size_t i = 0; i < pic.cells.size(); ++i) {
        const Cell& cell = pic.cells[i];
        // The cells divide one full turn evenly, so the step from the last back to the first
        // equals the others and the shimmer can loop. Four cells start at 3.6, 5.17, 6.74 and
        // 8.31.
        double phase = 3.6 + static_cast<double>(i) * 2 * M_PI / pic.cells.size();
        inCell(cr, cell, [&] { bubble(cr, cell.w, cell.h, tint, phase, hexes); });
    }
}

void paintFrontShield(cairo_t* cr, const Picture& pic)
{
    const double cx = pic.width / 2.0;
    const double cy = pic.height - 6.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The centre lies 6 above the lower edge and the height is 12 less than the picture, which
    // leaves 6 free at the top: a picture 60 high has its centre at 54 and its top at 6.
    cairo_scale(cr, pic.width / 2.0 - 4, pic.height - 12.0);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    // Returns along a smaller arc in the opposite direction, so that closing the path gives a
    // crescent 28% of the radius thick instead of a full half disc.
    cairo_arc_negative(cr, 0, 0, 0.72, 2 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    Pattern fill = linear(0, 0, 0, cy,
                          {{0, withAlpha(hex(0xc8f8ff), 0.9)},
                           {0.5, withAlpha(palette::cyan, 0.55)},
                           {1, withAlpha(palette::cyan, 0.1)}});
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(palette::white, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void paintPickupFlash(cairo_t* cr, const Picture& pic)
{
    const int frames = static_cast<int>(pic.cells.size());
    for (int i = 0; i < frames; ++i) {
        const Cell& cell = pic.cells[i];
        // Goes from 0 in the first frame to 1 in the last, and therefore needs at least two
        // frames. Everything below derives from it: the rings widen from 24 to 70 and from 16 to
        // 52.
        double t = static_cast<double>(i) / (frames - 1);
        inCell(cr, cell, [&] {
            double cx = cell.w / 2.0;
            double cy = cell.h / 2.0;
            // Ends at 0.25, not 0, so the last frame is still faintly visible.
            double fade = 1 - 0.75 * t;
            glow(cr, cx, cy, 30 + 40 * t, withAlpha(hex(0xfff2a8), 0.6 * fade));
            setColor(cr, withAlpha(palette::gold, fade));
            cairo_set_line_width(cr, 5 - 3 * t);
            cairo_arc(cr, cx, cy, 24 + 46 * t, 0, 2 * M_PI);
            cairo_stroke(cr);
            setColor(cr, withAlpha(palette::cyan, 0.8 * fade));
            cairo_set_line_width(cr, 2);
            cairo_arc(cr, cx, cy, 16 + 36 * t, 0, 2 * M_PI);
            cairo_stroke(cr);
            for (int k = 0; k < 6; ++k) {
                // Six stars stand 60 degrees apart and turn together by 0.8 radians over the whole
                // flash, while their distance from the centre grows from 22 to 66.
                double a = k * M_PI / 3 + t * 0.8;
                double r = 22 + 44 * t;
                starPath(cr, cx + r * std::cos(a), cy + r * std::sin(a), 9 * fade + 2, 2.5, 4);
                setColor(cr, withAlpha(palette::white, fade));
                cairo_fill(cr);
            }
        });
    }
}

} // namespace

// Places the level, normal plane with the middle of its box at (cx, cy) for other painters, such
// as the stage cards. The shift comes before the scaling, so half the box is scaled by hand: at
// 0.45 it is about 23.2 by 28.8.
void paintHeroPlane(cairo_t* cr, double cx, double cy, double scale)
{
    cairo_save(cr);
    cairo_translate(cr, cx - kPlaneW / 2 * scale, cy - kPlaneH / 2 * scale);
    cairo_scale(cr, scale, scale);
    paintPlane(cr, {0, 0});
    cairo_restore(cr);
}

// player2.png and player02.png are different pictures: the first is the transformed strip, the
// second the frames between the forms. The three bubble shields share one painter and differ only
// in tint and in whether they show hexagons.
void addPlayerPainters(PainterTable& table)
{
    table.add("player01.png", [](cairo_t* cr, const Picture& s) { paintPlaneStrip(cr, s, 0); });
    table.add("player2.png", [](cairo_t* cr, const Picture& s) { paintPlaneStrip(cr, s, 1); });
    table.add("player02.png", paintTransformation);
    table.add("shield01.png", paintFrontShield);
    table.add("shield02_1.png", [](cairo_t* cr, const Picture& s) { paintBubbles(cr, s, hex(0x4fd8ff), false); });
    table.add("shield02_2.png", [](cairo_t* cr, const Picture& s) { paintBubbles(cr, s, hex(0x3dffb0), true); });
    table.add("shield03_1.png", [](cairo_t* cr, const Picture& s) { paintBubbles(cr, s, hex(0xffe07a), true); });
    table.add("player_effect3.png", paintPickupFlash);
}

} // namespace assetgen
