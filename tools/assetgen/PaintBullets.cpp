// Frames of the two bullet sheets: the player's shots in cool colours
// (cyan, green, white-blue), the enemy's in hot ones (red, orange, magenta).
// Elongated shots point along their flight: up for the player, down for the
// enemy (the game turns enemy bullets from "flying down"). Every shot has a
// near-white core and a dark rim, so that it reads over the light and the
// dark parts of every stage; the enemy's rim is opaque and wider, and their
// bodies are solid, so that they also read over ground of their own colour
// and over the boss.
#include "Draw.hpp"
#include "Painters.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// The dark rim round every shot, and the enemy's.
const Color kRim = withAlpha(palette::outline, 0.85);
const Color kEnemyRim = palette::outline;
constexpr double kEnemyRimWidth = 1.6;

// A soft glow filling the frame as an ellipse, fading out before the edges
// so that no frame shows a hard border.
void frameGlow(cairo_t* cr, double w, double h, Color color)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    Pattern p = radial(0, 0, 0, 1, {{0, color}, {0.45, withAlpha(color, color.a * 0.5)}, {1, withAlpha(color, 0)}});
    cairo_set_source(cr, p.get());
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A glowing capsule filling the frame with a white core and a dark rim, so
// that it reads over light ground as well as dark.
void bolt(cairo_t* cr, double w, double h, Color color, double coreFraction)
{
    roundedRect(cr, 1, 1, w - 2, h - 2, w / 2 - 1);
    cairo_set_source(cr, linear(0, 0, w, 0,
                                {{0, withAlpha(color, 0.55)},
                                 {0.3, withAlpha(color, 0.95)},
                                 {0.7, withAlpha(color, 0.95)},
                                 {1, withAlpha(color, 0.55)}})
                             .get());
    cairo_fill_preserve(cr);
    setColor(cr, kRim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double cw = w * coreFraction;
    roundedRect(cr, (w - cw) / 2, h * 0.12, cw, h * 0.76, cw / 2);
    cairo_set_source(cr, linear(0, 0, 0, h, {{0, palette::white}, {1, withAlpha(lighten(color, 0.6), 0.8)}}).get());
    cairo_fill(cr);
}

// An arrow-headed shot pointing up.
void dart(cairo_t* cr, double w, double h, Color color)
{
    const double cx = w / 2;
    frameGlow(cr, w, h, withAlpha(color, 0.6));
    polygon(cr, {{cx, 0.5},
                 {w - 1, h * 0.4},
                 {cx + w * 0.22, h * 0.4},
                 {cx + w * 0.16, h - 1},
                 {cx - w * 0.16, h - 1},
                 {cx - w * 0.22, h * 0.4},
                 {1, h * 0.4}});
    fillStroke(cr, linear(0, 0, 0, h, {{0, palette::white}, {0.5, lighten(color, 0.3)}, {1, withAlpha(color, 0.6)}}),
               kRim, 1.1);
}

void plasmaLance(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    frameGlow(cr, w, h, withAlpha(hex(0x6f7dff), 0.9));
    ellipse(cr, cx, h / 2, w * 0.22, h * 0.44);
    cairo_set_source(cr, linear(0, 0, 0, h, {{0, palette::white}, {1, hex(0xa9c8ff)}}).get());
    cairo_fill(cr);
}

void missile(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    mirroredPath(cr, cx, {{0, 1}, {2.5, 5}, {3, 10}, {3, h - 8}, {5.5, h - 2}, {5.5, h - 0.5}, {0, h - 3}});
    fillStroke(cr, linear(cx - 3, 0, cx + 3, 0, {{0, hex(0x8b97ad)}, {0.4, hex(0xf2f6ff)}, {1, hex(0x6d7890)}}),
               palette::outline, 1.2);
    mirroredPath(cr, cx, {{0, 1}, {2.5, 5}, {3, 8}, {0, 8}});
    setColor(cr, hex(0x2f8cff));
    cairo_fill(cr);
}

void missileFlame(cairo_t* cr, double w, double h)
{
    const double cx = w / 2;
    ellipse(cr, cx, h * 0.45, w / 2 - 0.5, h * 0.45);
    cairo_set_source(cr,
                     linear(0, 0, 0, h, {{0, withAlpha(palette::cyan, 1)}, {1, withAlpha(palette::cyan, 0)}}).get());
    cairo_fill(cr);
    ellipse(cr, cx, h * 0.32, w * 0.28, h * 0.3);
    cairo_set_source(cr, linear(0, 0, 0, h * 0.65, {{0, palette::white}, {1, withAlpha(palette::white, 0)}}).get());
    cairo_fill(cr);
}

// Enemy orbs pulse over their four frames.
void orb(cairo_t* cr, double w, double h, Color color, double pulse)
{
    const double cx = w / 2;
    const double cy = h / 2;
    const double r = std::min(w, h) / 2;
    frameGlow(cr, w, h, withAlpha(color, 0.6 + 0.3 * pulse));
    const double body = r * (0.66 + 0.08 * pulse);
    ellipse(cr, cx, cy, body, body);
    fillStroke(
        cr, radial(cx - r * 0.1, cy - r * 0.1, 0, body, {{0, palette::white}, {0.5, lighten(color, 0.55)}, {1, color}}),
        kEnemyRim, kEnemyRimWidth);
}

// A bolt pointing down: bright head at the bottom.
void enemyBolt(cairo_t* cr, double w, double h, Color color, double pulse)
{
    const double cx = w / 2;
    frameGlow(cr, w, h, withAlpha(color, 0.6 + 0.3 * pulse));
    polygon(cr, {{cx, 1.5}, {w * 0.88, h * 0.6}, {cx, h - 1.5}, {w * 0.12, h * 0.6}});
    fillStroke(cr, linear(0, 0, 0, h, {{0, color}, {0.45, lighten(color, 0.4)}, {0.8, palette::white}}), kEnemyRim,
               kEnemyRimWidth);
}

void diamond(cairo_t* cr, double w, double h, Color color, double turn)
{
    const double cx = w / 2;
    const double cy = h / 2;
    const double hw = (w / 2 - 1.5) * (0.55 + 0.45 * std::abs(std::cos(turn)));
    frameGlow(cr, w, h, withAlpha(color, 0.55));
    polygon(cr, {{cx, 1}, {cx + hw, cy}, {cx, h - 1}, {cx - hw, cy}});
    fillStroke(cr, linear(cx - hw, 0, cx + hw, 0, {{0, lighten(color, 0.75)}, {0.5, lighten(color, 0.4)}, {1, color}}),
               kEnemyRim, kEnemyRimWidth);
}

void star(cairo_t* cr, double w, double h, Color color)
{
    frameGlow(cr, w, h, withAlpha(color, 0.6));
    starPath(cr, w / 2, h / 2, w / 2 - 1.5, w * 0.2, 5);
    fillStroke(cr, radial(w / 2, h / 2, 0, w / 2, {{0, palette::white}, {1, color}}), kEnemyRim, kEnemyRimWidth);
}

void ring(cairo_t* cr, double w, double h, Color color)
{
    const double r = w / 2 - 3;
    frameGlow(cr, w, h, withAlpha(color, 0.5));
    setColor(cr, kRim);
    cairo_set_line_width(cr, 6.4);
    cairo_arc(cr, w / 2, h / 2, r - 2, 0, 2 * M_PI);
    cairo_stroke(cr);
    setColor(cr, lighten(color, 0.45));
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, w / 2, h / 2, r - 2, 0, 2 * M_PI);
    cairo_stroke(cr);
    glow(cr, w / 2, h / 2, r * 0.5, withAlpha(palette::white, 0.9));
}

std::string frameName(const char* prefix, int a, int b)
{
    return std::string(prefix) + std::to_string(a) + "_" + std::to_string(b) + ".png";
}

} // namespace

void addBulletPainters(PainterTable& table)
{
    for (int level = 1; level <= 4; ++level) {
        table.addFrame(frameName("p_bullet", 1, level), [level](cairo_t* cr, double w, double h) {
            bolt(cr, w, h, mix(palette::cyan, hex(0x3f7bff), (level - 1) / 3.0), 0.35 + 0.05 * level);
        });
        table.addFrame(frameName("p_bullet", 2, level), [level](cairo_t* cr, double w, double h) {
            dart(cr, w, h, mix(hex(0x6dff6a), hex(0x2ee8b0), (level - 1) / 3.0));
        });
    }
    table.addFrame("p_bullet4_1.png", plasmaLance);
    table.addFrame("p_bullet02.png", missile);
    table.addFrame("p_bullet02_1.png", missileFlame);

    for (int f = 1; f <= 4; ++f) {
        const double pulse = 0.5 + 0.5 * std::cos((f - 1) * M_PI / 2);
        table.addFrame(frameName("e_bullet", 1, f),
                       [pulse](cairo_t* cr, double w, double h) { orb(cr, w, h, hex(0xff8a1a), pulse); });
        table.addFrame(frameName("e_bullet", 2, f),
                       [pulse](cairo_t* cr, double w, double h) { enemyBolt(cr, w, h, hex(0xff2e3a), pulse); });
        table.addFrame(frameName("e_bullet", 3, f),
                       [pulse](cairo_t* cr, double w, double h) { orb(cr, w, h, hex(0xff3ad2), pulse); });
        table.addFrame(frameName("e_bullet", 4, f),
                       [f](cairo_t* cr, double w, double h) { diamond(cr, w, h, hex(0xff5a2a), (f - 1) * M_PI / 4); });
        table.addFrame(frameName("e_bullet", 5, f),
                       [pulse](cairo_t* cr, double w, double h) { orb(cr, w, h, hex(0xff3d6e), pulse); });
    }
    table.addFrame("e_bullet6_1.png", [](cairo_t* cr, double w, double h) { enemyBolt(cr, w, h, hex(0xff7a1a), 1); });
    table.addFrame("e_bullet7.png", [](cairo_t* cr, double w, double h) { star(cr, w, h, hex(0xff3ad2)); });
    table.addFrame("e_bullet8.png", [](cairo_t* cr, double w, double h) { orb(cr, w, h, hex(0xff2020), 1); });
    table.addFrame("e_bullet9.png", [](cairo_t* cr, double w, double h) { enemyBolt(cr, w, h, hex(0xffa21a), 0.6); });
    table.addFrame("e_bullet10_1.png", [](cairo_t* cr, double w, double h) { ring(cr, w, h, hex(0xd23aff)); });
}

} // namespace assetgen
