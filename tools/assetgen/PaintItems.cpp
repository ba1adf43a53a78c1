// Collectable items: the four gems, the spinning gold coin, the ability
// capsules and the weapon badges. Shared with the help page and the HUD.
#include "Draw.hpp"
#include "ItemArt.hpp"
#include "Painters.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// A cut gem in a w x h cell; `frame` moves its sparkle.
void gem(cairo_t* cr, double w, double h, Color base, int frame)
{
    const double cx = w / 2;
    const double top = 3;
    const double bottom = h - 2;
    // The girdle, the gem's widest line, is measured from the top of the cell and not from the
    // crown's edge.
    const double girdle = h * 0.36;
    const double half = w / 2 - 2;
    // Runs 1, 0.75, 0.25, 0, 0.25, 0.75 over frames 0 to 5 and then repeats, so the glow's opacity
    // swings between 0.45 and 0.25 without a jump at the loop.
    const double pulse = 0.5 + 0.5 * std::cos(frame * M_PI / 3);
    glow(cr, cx, h / 2, w * 0.6, withAlpha(base, 0.25 + 0.2 * pulse));
    const Point crownL{cx - half * 0.55, top};
    const Point crownR{cx + half * 0.55, top};
    const Point left{cx - half, girdle};
    const Point right{cx + half, girdle};
    const Point tip{cx, bottom};
    polygon(cr, {crownL, crownR, right, tip, left});
    fillStroke(cr, base, palette::outline, 1.6);
    // Facets: light on the upper left, shadow on the lower right.
    polygon(cr, {crownL, {cx, top}, {cx, girdle}, left});
    setColor(cr, withAlpha(lighten(base, 0.55), 0.9));
    cairo_fill(cr);
    polygon(cr, {{cx, top}, crownR, right, {cx, girdle}});
    setColor(cr, withAlpha(lighten(base, 0.25), 0.9));
    cairo_fill(cr);
    polygon(cr, {left, {cx, girdle}, tip});
    setColor(cr, withAlpha(base, 1));
    cairo_fill(cr);
    polygon(cr, {{cx, girdle}, right, tip});
    setColor(cr, withAlpha(darken(base, 0.35), 1));
    cairo_fill(cr);
    // The facets have covered the inner half of the first outline, so the silhouette is stroked
    // again on top.
    polygon(cr, {crownL, crownR, right, tip, left});
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The sparkle travels round the crown over the six frames.
    const double a = frame * M_PI / 3;
    // The half turn added to the angle starts the sparkle on the left at frame 0, where the pulse
    // makes it largest, 5.5 points. It is smallest, 3 points, on the right at frame 3.
    const double sx = cx + half * 0.45 * std::cos(a + M_PI);
    const double sy = girdle * 0.55 + 3 * std::sin(a);
    starPath(cr, sx, sy, 3 + 2.5 * pulse, 0.9, 4);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// The order fixes which picture gets which colour: item01.png to item04.png take entries 0 to 3.
const Color kGemColors[] = {hex(0x2ee86b), hex(0xff3355), hex(0x3f8cff), hex(0xffd23b)};

// The cell index doubles as the animation frame, so six cells make one full loop. The colour is
// used as an index without wrapping and must be 0 to 3.
void paintGems(cairo_t* cr, const Picture& pic, int colour)
{
    for (std::size_t i = 0; i < pic.cells.size(); ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { gem(cr, cell.w, cell.h, kGemColors[colour], static_cast<int>(i)); });
    }
}

void paintCoins(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 8; ++i) {
        const Cell& cell = pic.cells[i];
        // Eight steps of 22.5 degrees cover half a turn, which is enough because the coin looks
        // the same after 180 degrees. The centre 21,21 is fixed and does not follow the cell's
        // size.
        inCell(cr, cell, [&] { coin(cr, 21, 21, 17, i * M_PI / 8); });
    }
}

// The letter is a bare pointer that the capsule does not own. The table below points it at string
// literals, which live as long as the program.
struct Capsule {
    Color color;
    const char* letter;
};

// A pill-shaped capsule with its letter; the shine sweeps across over the frames.
void capsule(cairo_t* cr, double w, double h, const Capsule& cap, int frame)
{
    const double x = 3;
    const double y = 5;
    const double cw = w - 6;
    const double ch = h - 10;
    glow(cr, w / 2, h / 2, w * 0.55, withAlpha(cap.color, 0.3));
    roundedRect(cr, x, y, cw, ch, ch / 2);
    fillStroke(cr,
               linear(0, y, 0, y + ch, {{0, lighten(cap.color, 0.45)}, {0.5, cap.color}, {1, darken(cap.color, 0.45)}}),
               palette::outline, 2);
    // The shine is clipped to the same pill shape, because its slanted band would otherwise spill
    // past the rounded ends.
    cairo_save(cr);
    roundedRect(cr, x, y, cw, ch, ch / 2);
    cairo_clip(cr);
    // The band starts at x - 10, x + cw / 2 and x + cw + 10 for frames 0, 1 and 2. The first and
    // last lie wholly outside the pill, so the stripe shows in the middle frame alone and the loop
    // has no visible jump.
    const double sweep = x - 10 + frame * (cw + 20) / 2.0;
    cairo_move_to(cr, sweep, y);
    cairo_line_to(cr, sweep + 8, y);
    cairo_line_to(cr, sweep - 2, y + ch);
    cairo_line_to(cr, sweep - 10, y + ch);
    cairo_close_path(cr);
    setColor(cr, withAlpha(palette::white, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, x + 4, y + 2, cw - 8, ch * 0.32, ch * 0.16);
    setColor(cr, withAlpha(palette::white, 0.35));
    cairo_fill(cr);
    TextStyle style;
    style.outlineWidth = 2;
    style.shadow = 0;
    drawText(cr, cap.letter, w / 2, h / 2 + 0.5, ch * 0.78, style);
}

// Rows of the capsule picture: missiles, a spare repair row, repair, shield, bomb.
const Capsule kCapsules[] = {
    {hex(0xff9b1f), "M"}, {hex(0x2fcf5c), "+"}, {hex(0x2fcf5c), "+"}, {hex(0x3f86ff), "S"}, {hex(0xe23b3b), "B"}};

void paintCapsules(cairo_t* cr, const Picture& pic)
{
    for (std::size_t i = 0; i < pic.cells.size(); ++i) {
        const Cell& cell = pic.cells[i];
        // Cells run row by row with three frames to a row: cell 7 is row 2, frame 1. Five rows
        // allow at most 15 cells.
        inCell(cr, cell, [&] { capsule(cr, cell.w, cell.h, kCapsules[i / 3], static_cast<int>(i % 3)); });
    }
}

void paintWeaponBadges(cairo_t* cr, const Picture& pic)
{
    for (int kind = 0; kind < 3; ++kind) {
        const Cell& cell = pic.cells[kind];
        inCell(cr, cell, [&] { weaponBadge(cr, cell.w / 2.0, cell.h / 2.0, cell.w / 2.0 - 2, kind); });
    }
}

} // namespace

// The turn is in radians: 0 shows the full face and a quarter turn the edge. The face is narrowed
// by the cosine, and a darker disc behind it, shifted by the sine, gives the coin its thickness.
void coin(cairo_t* cr, double cx, double cy, double r, double turn)
{
    const double squash = std::abs(std::cos(turn));
    // At a quarter turn the cosine is about 0, so the minimum of 2 points keeps a thin sliver
    // visible.
    const double rx = std::max(2.0, r * squash);
    const double edge = r * 0.18 * std::sin(turn);
    // Rim seen edge-on while the coin turns.
    ellipse(cr, cx + edge, cy, rx, r);
    fillStroke(cr, palette::goldDark, palette::outline, 1.8);
    ellipse(cr, cx, cy, rx, r);
    fillStroke(
        cr, linear(cx - rx, cy - r, cx + rx, cy + r, {{0, hex(0xfff3a0)}, {0.45, palette::gold}, {1, hex(0xc27a00)}}),
        palette::outline, 1.8);
    // The ring and star are dropped when the face is too narrow for them. Among the eight
    // animation frames that happens at 90 degrees alone, since 67.5 degrees still gives 0.38. The
    // test also keeps a zero scale away from cairo, which would put the context into an error
    // state.
    if (squash > 0.35) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, squash, 1);
        ellipse(cr, 0, 0, r * 0.72, r * 0.72);
        setColor(cr, withAlpha(hex(0xa86200), 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        starPath(cr, 0, 0, r * 0.5, r * 0.22, 5);
        fillStroke(cr, hex(0xffe680), hex(0xa86200), 1.2);
        cairo_restore(cr);
    }
    ellipse(cr, cx - rx * 0.35, cy - r * 0.45, rx * 0.25, r * 0.18);
    setColor(cr, withAlpha(palette::white, 0.7));
    cairo_fill(cr);
}

// The kind indexes the colours directly and must be 0, 1 or 2. It also selects the emblem.
void weaponBadge(cairo_t* cr, double cx, double cy, double r, int kind)
{
    const Color colors[] = {hex(0x2fa8ff), hex(0x36d66b), hex(0x9b5cff)};
    const Color base = colors[kind];
    glow(cr, cx, cy, r * 1.1, withAlpha(base, 0.35));
    // Clears the current point so that the first cairo_line_to starts the hexagon and draws no
    // line from an earlier shape. Starting at 30 degrees puts corners at the top and bottom.
    cairo_new_sub_path(cr);
    for (int k = 0; k < 6; ++k) {
        double a = M_PI / 6 + k * M_PI / 3;
        cairo_line_to(cr, cx + r * 0.95 * std::cos(a), cy + r * 0.95 * std::sin(a));
    }
    cairo_close_path(cr);
    fillStroke(
        cr,
        radial(cx - r * 0.3, cy - r * 0.3, 1, r * 1.2, {{0, lighten(base, 0.5)}, {0.6, base}, {1, darken(base, 0.5)}}),
        palette::outline, 2.2);
    // The emblem shows the gun: parallel shots, a fan, or one heavy bolt.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::outline);
    // Strokes the same line twice, dark and then white. The dark one is 3 points wider, which
    // leaves a border of 1.5 points on either side.
    auto shot = [&](double x0, double y0, double x1, double y1, double width) {
        cairo_set_line_width(cr, width + 3);
        setColor(cr, palette::outline);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
        cairo_set_line_width(cr, width);
        setColor(cr, palette::white);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    };
    const double s = r * 0.5;
    if (kind == 0) {
        for (double dx : {-0.55, 0.0, 0.55}) {
            shot(cx + dx * s, cy + s, cx + dx * s, cy - s, 3);
        }
    } else if (kind == 1) {
        // The three shots share a starting point and have length 2 s. The angles are measured from
        // straight up, so 0.5 radians leans about 29 degrees to the side, and the cosine is
        // subtracted because y grows downwards.
        for (double a : {-0.5, 0.0, 0.5}) {
            shot(cx, cy + s, cx + std::sin(a) * 2 * s, cy + s - std::cos(a) * 2 * s, 3);
        }
    } else {
        shot(cx, cy + s, cx, cy - s, 7);
        glow(cr, cx, cy - s, s * 0.6, withAlpha(palette::white, 0.9));
    }
}

// Gives code outside this file a single gem. The colour wraps after four, so 5 gives the same gem
// as 1, but it must not be negative. The frame needs no wrapping, as it feeds sines and cosines.
void gemArt(cairo_t* cr, double w, double h, int colour, int frame)
{
    gem(cr, w, h, kGemColors[colour % 4], frame);
}

// The row wraps after five but the frame does not: from frame 2 upwards the shine lies beyond the
// capsule's right end.
void capsuleArt(cairo_t* cr, double w, double h, int row, int frame)
{
    capsule(cr, w, h, kCapsules[row % 5], frame);
}

void addItemPainters(PainterTable& table)
{
    for (int i = 0; i < 4; ++i) {
        // Capturing i by value lets each stored painter keep its own colour after the loop has
        // moved on.
        table.add("item0" + std::to_string(i + 1) + ".png",
                  [i](cairo_t* cr, const Picture& s) { paintGems(cr, s, i); });
    }
    table.add("item05.png", paintCoins);
    table.add("item06.png", paintCapsules);
    table.add("item08.png", paintWeaponBadges);
}

} // namespace assetgen
