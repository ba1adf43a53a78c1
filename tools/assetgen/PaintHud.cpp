// The battle's status display: panel, pips, buttons, energy gauge, digits,
// the boss's life bar and the boss warning.
#include "Draw.hpp"
#include "ItemArt.hpp"
#include "Painters.hpp"
#include "UiArt.hpp"

#include "catalogue/GaugeLights.hpp"

#include <cmath>

namespace assetgen {
namespace {

// The transform button's picture, with the gauge lights' sockets where the
// battle puts the lights over it (catalogue/GaugeLights.hpp), in the
// picture's own points.
constexpr double kButtonSize = catalogue::kTransformButton.width;
// Core centre and radius are in the button picture's own points. The core and its lightning bolt
// are both built from them, and the glow picture takes its ring size from the same radius, so a
// change here moves or resizes them together.
constexpr Point kCoreCenter{72, 80};
constexpr double kCoreRadius = 27;

// Converts the battle's light positions into this picture's coordinates. The battle measures
// heights upwards while cairo's y grows downwards, so y is subtracted from the button's upper
// edge. A light at height kTransformButtonCentre * t, for example, comes out at y = t / 2, the
// middle of the picture. The points keep the order of kGaugeLightArc, which matters because the
// track is drawn through them in sequence.
std::vector<Point> lightSockets()
{
    // The button's width serves for both axes, so the conversion treats the button as a square.
    const double t = kButtonSize;
    const double lw = catalogue::kGaugeLights.cell(0).w;
    const double lh = catalogue::kGaugeLights.cell(0).h;
    const double left = catalogue::kTransformButtonCentre * t - t / 2;
    const double top = catalogue::kTransformButtonCentre * t + t / 2;
    std::vector<Point> out;
    for (const catalogue::GaugeLightPlace& place : catalogue::kGaugeLightArc) {
        // A place mixes two units, button widths and light widths, so resizing either picture
        // moves the sockets.
        const double x = place.buttonWidths * t + place.lightWidths * lw;
        out.push_back({x - left, top - (catalogue::kGaugeLightBase * t + place.lightHeights * lh)});
    }
    return out;
}

// Starts at the lower tip, curves up the left lobe to the notch, then mirrors that curve back down
// the right. With s = 8 the tip is 7.2 points below cy and the notch 2.8 above it.
void heartIcon(cairo_t* cr, double cx, double cy, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.4, cy - s * 0.1, cx - s * 0.6, cy - s * 1.2, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
    fillStroke(cr, linear(0, cy - s, 0, cy + s, {{0, hex(0xff8a9a)}, {1, hex(0xd81e3c)}}), palette::outline, 1.5);
}

void missileIcon(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    // The move comes before the rotation so that the missile, drawn upright around 0,0, turns
    // about its own centre. The 45 degree turn is clockwise on screen and points the nose to the
    // upper right.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    mirroredPath(cr, 0, {{0, -s}, {s * 0.3, -s * 0.55}, {s * 0.3, s * 0.5}, {s * 0.6, s}, {0, s * 0.75}});
    fillStroke(cr, linear(-s, 0, s, 0, {{0, hex(0xdfe6f5)}, {1, hex(0x6f7a92)}}), palette::outline, 1.5);
    cairo_restore(cr);
}

// Only the right half of the outline is listed, with x measured from the axis at cx and y given in
// picture coordinates.
void shieldIcon(cairo_t* cr, double cx, double cy, double s)
{
    mirroredPath(cr, cx, {{0, cy - s}, {s * 0.9, cy - s * 0.7}, {s * 0.8, cy + s * 0.2}, {0, cy + s}});
    fillStroke(cr, linear(0, cy - s, 0, cy + s, {{0, hex(0x9fe0ff)}, {1, hex(0x2a6fe0)}}), palette::outline, 1.5);
}

// The three pip rows sit where the battle places its pips (see the pip
// formulas of the status display): life, secondary weapon, shield.
void paintStatusPanel(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    panel(cr, 0, 0, w, h, 12, 0.85);
    const double px = w / 2;
    const double q = 7;
    struct Row {
        double first;
        double step;
    };
    // Centres of the first pips, as fractions of the panel's width from its middle, and the
    // distance between pips. For a panel 400 points wide the rows start at 50, 212 and 336.
    const Row rows[] = {{px - 0.375 * w, 1.3 * q}, {px + 0.03 * w, 1.5 * q}, {px + 0.34 * w, 1.5 * q}};
    for (const Row& row : rows) {
        // Five steps plus one pip width cover six pips, and 3 points are added at either end. The
        // life row gives 5 * 9.1 + 7 + 6 = 58.5 points, the other two 65.5.
        slot(cr, row.first - q / 2 - 3, h / 2 - 11, row.step * 5 + q + 6, 22, 4);
    }
    // The icons rely on the order of the rows array. Their centres lie 18 to 20 points left of the
    // first pip, which puts them outside the slot, whose edge is 6.5 points from that pip.
    heartIcon(cr, rows[0].first - 19, h / 2 + 1, 8);
    missileIcon(cr, rows[1].first - 20, h / 2, 9);
    shieldIcon(cr, rows[2].first - 18, h / 2, 9);
}

void pip(cairo_t* cr, const Picture& pic, Color color)
{
    // The half-point inset keeps the one-point outline, which straddles the path, inside the
    // picture's edges.
    roundedRect(cr, 0.5, 0.5, pic.width - 1, pic.height - 1, 2);
    fillStroke(cr, linear(0, 0, pic.width, 0, {{0, lighten(color, 0.5)}, {0.5, color}, {1, darken(color, 0.35)}}),
               withAlpha(palette::outline, 0.9), 1);
}

void paintPauseButton(cairo_t* cr, const Picture& pic)
{
    // The centre is taken from the width for both axes, so the picture has to be square.
    const double c = pic.width / 2.0;
    ellipse(cr, c, c, c - 2, c - 2);
    fillStroke(cr, linear(0, 0, 0, pic.height, {{0, hex(0x7fd0ff)}, {1, hex(0x1e4fa8)}}), palette::outline, 2.5);
    // The bars run from c - 9.5 to c - 2.5 and from c + 2.5 to c + 9.5, leaving a gap of 5 points.
    for (double dx : {-6.0, 6.0}) {
        roundedRect(cr, c + dx - 3.5, c - 10, 7, 20, 2);
        fillStroke(cr, palette::white, palette::outline, 1.5);
    }
}

// Painted from back to front: panel, track, sockets, core, bolt. The picture argument goes unused
// because the sizes come from the constants above.
void paintTransformButton(cairo_t* cr, const Picture&)
{
    panel(cr, 2, 18, kButtonSize - 4, kButtonSize - 20, 22, 0.8);
    // The gauge's track through the light sockets.
    const std::vector<Point> sockets = lightSockets();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // With no current point, cairo_line_to acts as a move, so the first socket starts the track. A
    // path left open before this loop would be joined to it.
    for (const Point& p : sockets) {
        cairo_line_to(cr, p.x, p.y);
    }
    setColor(cr, hex(0x070a14, 0.9));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    // The sockets come after the track's stroke so that they lie on top of it. They are 16 points
    // high, the same as the track's width.
    for (const Point& p : sockets) {
        roundedRect(cr, p.x - 10, p.y - 8, 20, 16, 6);
        fillStroke(cr, hex(0x0c1222), withAlpha(palette::uiEdge, 0.5), 1);
    }
    ellipse(cr, kCoreCenter.x, kCoreCenter.y, kCoreRadius, kCoreRadius);
    fillStroke(cr,
               radial(kCoreCenter.x - 8, kCoreCenter.y - 10, 2, kCoreRadius + 4,
                      {{0, hex(0xb7f3ff)}, {0.5, hex(0x2f8ce0)}, {1, hex(0x132a70)}}),
               palette::outline, 2.5);
    // Lightning: the transformation.
    const double x = kCoreCenter.x;
    const double y = kCoreCenter.y;
    polygon(cr, {{x + 4, y - 17}, {x - 9, y + 2}, {x - 1, y + 2}, {x - 5, y + 17}, {x + 9, y - 3}, {x + 1, y - 3}});
    fillStroke(cr, hex(0xfff3a0), palette::outline, 1.8);
}

// The ring's radius is the core's plus 3, that is 30 points, so it encircles the core when the two
// centres coincide. The light starts transparent at 16.2 points, peaks 45% of the way out and
// fades to nothing at the picture's edge, so no hard rim shows.
void paintTransformGlow(cairo_t* cr, const Picture& pic)
{
    const double c = pic.width / 2.0;
    Pattern p = radial(
        c, c, kCoreRadius * 0.6, c,
        {{0, withAlpha(palette::white, 0.0)}, {0.45, withAlpha(palette::cyan, 0.9)}, {1, withAlpha(palette::cyan, 0)}});
    cairo_set_source(cr, p.get());
    cairo_arc(cr, c, c, c, 0, 2 * M_PI);
    cairo_fill(cr);
    setColor(cr, withAlpha(palette::white, 0.9));
    cairo_set_line_width(cr, 2.5);
    // The fill above has consumed the first arc, so this one starts a fresh path with no line
    // joining the two.
    cairo_arc(cr, c, c, kCoreRadius + 3, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void paintGaugeLights(cairo_t* cr, const Picture& pic)
{
    // The picture must supply at least nine cells, since the index is not checked.
    for (int i = 0; i < 9; ++i) {
        const Cell& cell = pic.cells[i];
        // Dividing by 7 makes the blend run from 0 at the first light to exactly 1 at the eighth.
        // The ninth stands apart in gold.
        const Color color = i < 8 ? mix(palette::cyan, hex(0x8a5cff), i / 7.0) : palette::gold;
        inCell(cr, cell, [&] {
            glow(cr, cell.w / 2.0, cell.h / 2.0, 13, withAlpha(color, 0.7));
            roundedRect(cr, 5, 6, cell.w - 10, cell.h - 12, 6);
            fillStroke(cr, linear(0, 6, 0, cell.h - 6, {{0, lighten(color, 0.7)}, {1, color}}), palette::outline, 1.2);
        });
    }
}

// The fuse is drawn first so that the body hides its root, which starts about 0.86 r from the
// centre. The collar then covers the place where it emerges.
void bombGlyph(cairo_t* cr, double cx, double cy, double r, bool lit)
{
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.7);
    cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.3, cx + r * 1.3, cy - r * 1.1, cx + r * 1.2, cy - r * 1.5);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, r, r);
    fillStroke(cr, radial(cx - r * 0.35, cy - r * 0.35, 1, r * 1.1, {{0, hex(0x6a6f80)}, {1, hex(0x111218)}}),
               palette::outline, 2);
    roundedRect(cr, cx + r * 0.25, cy - r * 0.95, r * 0.5, r * 0.35, 2);
    fillStroke(cr, hex(0x8a8f9e), palette::outline, 1.5);
    if (lit) {
        // The spark is centred on the fuse's end point, 1.2 r right and 1.5 r up, so the two must
        // be moved together.
        starPath(cr, cx + r * 1.2, cy - r * 1.5, r * 0.55, r * 0.2, 6);
        fillStroke(cr, hex(0xffe45a), hex(0xc04000), 1.2);
    }
}

void paintBombButton(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        // Cell 0 shows the empty state and cell 1 the available one.
        const bool available = i == 1;
        inCell(cr, cell, [&] {
            const double cx = cell.w / 2.0;
            const double cy = cell.h / 2.0 + 2;
            const Color base = available ? hex(0xff6a2a) : hex(0x6a6e7c);
            // With its outline the disc reaches 46.5 points from a centre set 2 points low, so a
            // cell needs at least 93 by 97 points to hold it.
            ellipse(cr, cx, cy, 45, 45);
            fillStroke(cr,
                       linear(0, cy - 45, 0, cy + 45, {{0, lighten(base, 0.4)}, {0.6, base}, {1, darken(base, 0.45)}}),
                       palette::outline, 3);
            ellipse(cr, cx, cy, 39, 39);
            setColor(cr, withAlpha(palette::white, available ? 0.5 : 0.25));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            // The bomb sits up and to the left of the centre, which leaves the lower right free
            // for the plus sign.
            bombGlyph(cr, cx - 4, cy - 10, 16, available);
            if (!available) {
                // Empty: a tap refills, shown by the plus sign.
                TextStyle plus;
                plus.top = hex(0xd0ffd0);
                plus.bottom = hex(0x3adf5a);
                drawText(cr, "+", cx + 22, cy + 18, 26, plus);
            }
        });
    }
}

void paintShopButton(cairo_t* cr, const Picture& pic)
{
    const double c = pic.width / 2.0;
    ellipse(cr, c, c, c - 2, c - 2);
    fillStroke(cr, linear(0, 0, 0, pic.height, {{0, hex(0x7dfa8c)}, {1, hex(0x178a3a)}}), palette::outline, 2.5);
    coin(cr, c - 8, c + 6, 13, 0);
    // An upward arrow, symmetrical about c + 10. It follows the coin because its head overlaps the
    // coin's upper right.
    polygon(cr, {{c + 10, c - 20},
                 {c + 24, c - 4},
                 {c + 15, c - 4},
                 {c + 15, c + 16},
                 {c + 5, c + 16},
                 {c + 5, c - 4},
                 {c - 4, c - 4}});
    fillStroke(cr, palette::white, palette::outline, 2);
}

void paintBossBarFill(cairo_t* cr, const Picture& pic)
{
    roundedRect(cr, 0, 0, pic.width, pic.height, 3);
    // cairo_set_source takes its own reference to the pattern, so the temporary may go at the end
    // of the statement.
    cairo_set_source(
        cr, linear(0, 0, 0, pic.height, {{0, hex(0xffb39a)}, {0.45, hex(0xff3a2a)}, {1, hex(0x8a0a14)}}).get());
    cairo_fill(cr);
    roundedRect(cr, 2, 2, pic.width - 4, pic.height * 0.35, 2);
    setColor(cr, withAlpha(palette::white, 0.4));
    cairo_fill(cr);
}

void paintBossBarFrame(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    panel(cr, 0, 4, w, h - 8, 10, 0.9);
    // The slot has a fixed size, 304 by 18 points, and is centred, so a wider picture widens the
    // surround and not the slot.
    slot(cr, w / 2 - 152, h / 2 - 9, 304, 18, 4);
    TextStyle small = redText();
    small.outlineWidth = 2;
    small.shadow = 0;
    drawText(cr, "BOSS", w / 2, 9.5, 10, small);
}

void hazardBand(cairo_t* cr, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, w, h);
    cairo_clip(cr);
    setColor(cr, hex(0xffc21a));
    cairo_paint(cr);
    setColor(cr, hex(0x1a1a1a));
    // Stripes are h wide and repeat every 2 h, slanting one band height to the right as they rise.
    // For h = 12 the first covers -12 to 0 at the bottom and 0 to 12 at the top, so starting at -h
    // fills the left corner. They gather in one path that is filled once after the loop.
    for (double x = -h; x < w + h; x += 2 * h) {
        polygon(cr, {{x, y + h}, {x + h, y}, {x + 2 * h, y}, {x + h, y + h}});
    }
    cairo_fill(cr);
    // Restoring drops the clip, which would otherwise cut off whatever is painted after the band.
    cairo_restore(cr);
}

void paintWarning(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    // The backing fills exactly the space between the bands, which occupy 2 to 14 and h - 14 to h
    // - 2. Change the margins and band heights together.
    cairo_rectangle(cr, 0, 14, w, h - 28);
    setColor(cr, hex(0x300008, 0.75));
    cairo_fill(cr);
    hazardBand(cr, 2, w, 12);
    hazardBand(cr, h - 14, w, 12);
    glow(cr, w / 2, h / 2, w * 0.35, withAlpha(palette::red, 0.35));
    TextStyle style = redText();
    style.outlineWidth = 4;
    drawText(cr, "WARNING", w / 2, h / 2, 52, style);
}

} // namespace

void addHudPainters(PainterTable& table)
{
    table.add("gaming_ui01.png", paintStatusPanel);
    // The table calls a painter with the context and the picture, so small lambdas supply the
    // extra colour that pip needs.
    table.add("gaming_ui02.png", [](cairo_t* cr, const Picture& s) { pip(cr, s, hex(0x3ee86a)); });
    table.add("gaming_ui03.png", [](cairo_t* cr, const Picture& s) { pip(cr, s, hex(0x3fb4ff)); });
    table.add("gaming_ui04.png", paintTransformGlow);
    table.add("gaming_ui05.png", paintPauseButton);
    table.add("gaming_ui06.png", paintTransformButton);
    table.add("gaming_ui07.png", paintGaugeLights);
    table.add("gaming_ui09.png", [](cairo_t* cr, const Picture& s) {
        TextStyle style;
        style.outlineWidth = 2;
        style.shadow = 0;
        digitStrip(cr, s.cells, 17, style);
    });
    table.add("gaming_ui10.png", paintBossBarFill);
    table.add("gaming_ui11.png", paintBossBarFrame);
    table.add("bomb.png", paintBombButton);
    table.add("bomb_score.png", [](cairo_t* cr, const Picture& s) {
        TextStyle style = goldText();
        style.outlineWidth = 4;
        digitStrip(cr, s.cells, 42, style);
    });
    table.add("shop_ic.png", paintShopButton);
    table.add("warning.png", paintWarning);
}

} // namespace assetgen
