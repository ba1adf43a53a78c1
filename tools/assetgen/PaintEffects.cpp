// Explosions (bullet spark, small blast, screen bomb) and the player's beams.
#include "Draw.hpp"
#include "Painters.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Colour of burning gas at age t (0 fresh, 1 burnt out).
Color fireColor(double t)
{
    // Each branch stretches its share of the lifetime to 0 to 1 for mix(). For example, t = 0.4
    // gives (0.4 - 0.25) / 0.3 = 0.5, halfway from yellow to orange.
    if (t < 0.25) {
        return mix(hex(0xfffbe0), hex(0xffd040), t / 0.25);
    }
    if (t < 0.55) {
        return mix(hex(0xffd040), hex(0xff6a1a), (t - 0.25) / 0.3);
    }
    return mix(hex(0xd8401a), hex(0x3a3236), std::min(1.0, (t - 0.55) / 0.45));
}

// Position is polar and relative to the radius, so one cloud serves cells of different sizes and
// can grow from frame to frame.
struct Puff {
    double angle;
    double distance; // fraction of the radius
    double size;     // fraction of the radius
};

std::vector<Puff> puffs(const std::string& seed, int count)
{
    Rng rng(seed);
    std::vector<Puff> out;
    for (int i = 0; i < count; ++i) {
        // Braces evaluate their items from left to right, so the three draws are taken in a fixed
        // order. Passing them as function arguments would lose that guarantee and could change the
        // cloud between compilers.
        out.push_back({rng.range(0, 2 * M_PI), rng.range(0.05, 0.55), rng.range(0.3, 0.48)});
    }
    return out;
}

// One frame of a fireball filling a w x h cell; `energy` tints it with the
// blue-white of the player's screen bomb.
void fireball(cairo_t* cr, double w, double h, double t, const std::vector<Puff>& cloud, bool energy)
{
    const double cx = w / 2;
    const double cy = h / 2;
    const double radius = std::min(w, h) / 2 - 2;
    // Solid until 0.7, then fading to 0.15 at t = 1; t = 0.85 gives 0.575.
    const double fade = t < 0.7 ? 1.0 : 1 - (t - 0.7) / 0.3 * 0.85;
    // The shock ring widens from 0.55 of the radius to the full radius while its opacity falls to
    // 0 at t = 0.6, so it ends without a visible cut.
    if (t < 0.6) {
        Color ring = energy ? hex(0xaef3ff) : hex(0xfff0b0);
        setColor(cr, withAlpha(ring, 0.9 * (1 - t / 0.6)));
        cairo_set_line_width(cr, radius * 0.08 * (1 - t));
        cairo_arc(cr, cx, cy, radius * (0.55 + 0.45 * t / 0.6), 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // The square root makes the cloud swell fast at first and slowly later, from 0.7 to 1.15.
    const double growth = 0.7 + 0.45 * std::sqrt(t);
    for (std::size_t i = 0; i < cloud.size(); ++i) {
        const Puff& p = cloud[i];
        // Outer puffs burn out sooner: one at distance 0.55 is 0.175 ahead of t. The clamp is
        // needed near the centre, where the sum starts below 0.
        double age = std::clamp(t + p.distance * 0.5 - 0.1, 0.0, 1.0);
        Color c = fireColor(age);
        if (energy && age < 0.5) {
            // The tint falls to 0 as age reaches 0.5, so a puff does not change colour suddenly
            // when the condition stops holding.
            c = mix(c, hex(0x9fe8ff), 0.55 * (1 - age * 2));
        }
        double d = p.distance * radius * growth;
        double r = p.size * radius * growth;
        double x = cx + d * std::cos(p.angle);
        double y = cy + d * std::sin(p.angle) - t * radius * 0.12; // smoke rises
        Pattern puff =
            radial(x, y, 0, r,
                   {{0, withAlpha(lighten(c, 0.2), fade)}, {0.6, withAlpha(c, 0.85 * fade)}, {1, withAlpha(c, 0)}});
        cairo_set_source(cr, puff.get());
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    if (t < 0.45) {
        glow(cr, cx, cy, radius * (0.55 + 0.3 * t), withAlpha(palette::white, 1 - t * 2));
    }
    if (t < 0.75) {
        // Built anew with the same seed on each call, so the twelve sparks keep their directions
        // between frames and only fly outwards as t grows.
        Rng rng("sparks");
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, withAlpha(hex(0xffe9a0), 1 - t / 0.75));
        cairo_set_line_width(cr, std::max(1.0, radius * 0.025));
        for (int k = 0; k < 12; ++k) {
            double a = rng.range(0, 2 * M_PI);
            double r0 = radius * (0.45 + 0.5 * t) * rng.range(0.7, 1.0);
            double r1 = r0 + radius * 0.22;
            cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
            cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        }
        cairo_stroke(cr);
    }
}

// The cloud is made once, before the loop, so the frames show the same puffs ageing; the file name
// as seed gives each sheet its own cloud. Dividing by `frames` keeps t below 1: with 8 cells the
// last frame is at 0.875 and still shows smoke.
void paintBlast(cairo_t* cr, const Picture& pic, bool energy)
{
    const std::vector<Puff> cloud = puffs(pic.file, energy ? 14 : 10);
    const int frames = static_cast<int>(pic.cells.size());
    for (int i = 0; i < frames; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { fireball(cr, cell.w, cell.h, static_cast<double>(i) / frames, cloud, energy); });
    }
}

// The spark a player bullet leaves where it hits.
void paintSpark(cairo_t* cr, const Picture& pic)
{
    const int frames = static_cast<int>(pic.cells.size());
    for (int i = 0; i < frames; ++i) {
        const Cell& cell = pic.cells[i];
        // Runs from 0 to exactly 1 on the last frame, so the sheet needs at least two cells.
        const double t = static_cast<double>(i) / (frames - 1);
        inCell(cr, cell, [&] {
            double cx = cell.w / 2.0;
            double cy = cell.h / 2.0;
            double r = 8 + 10 * t;
            glow(cr, cx, cy, r + 4, withAlpha(palette::cyan, 0.8 * (1 - t * 0.6)));
            starPath(cr, cx, cy, r, r * 0.28, 4, t * 0.6);
            setColor(cr, withAlpha(hex(0xfff6c8), 1 - t * 0.5));
            cairo_fill(cr);
            setColor(cr, withAlpha(palette::white, 1 - t * 0.7));
            cairo_set_line_width(cr, 1.5);
            cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
            cairo_stroke(cr);
        });
    }
}

// A vertical beam of light, the same at every height so pieces join.
void beam(cairo_t* cr, double w, double h, double coreWidth, double brightness)
{
    // The stops must stay in rising order, which needs coreWidth * 1.6 below 0.5. The widest core
    // used here, 0.22, puts the outer stops at 0.148 and 0.852.
    Pattern p = linear(0, 0, w, 0,
                       {{0, withAlpha(palette::cyan, 0)},
                        {0.5 - coreWidth * 1.6, withAlpha(palette::cyan, 0.45 * brightness)},
                        {0.5 - coreWidth, withAlpha(hex(0xa8f4ff), 0.9 * brightness)},
                        {0.5, withAlpha(palette::white, brightness)},
                        {0.5 + coreWidth, withAlpha(hex(0xa8f4ff), 0.9 * brightness)},
                        {0.5 + coreWidth * 1.6, withAlpha(palette::cyan, 0.45 * brightness)},
                        {1, withAlpha(palette::cyan, 0)}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
}

// Needs two cells. The second holds a wider but dimmer beam.
void paintLaser(cairo_t* cr, const Picture& pic)
{
    inCell(cr, pic.cells[0], [&] { beam(cr, pic.cells[0].w, pic.cells[0].h, 0.14, 1.0); });
    inCell(cr, pic.cells[1], [&] { beam(cr, pic.cells[1].w, pic.cells[1].h, 0.22, 0.85); });
}

void paintBeamHeads(cairo_t* cr, const Picture& pic)
{
    const int frames = static_cast<int>(pic.cells.size());
    for (int i = 0; i < frames; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] {
            double cx = cell.w / 2.0;
            double cy = cell.h / 2.0;
            // Gives 1, 0.75, 0.5, 0.75 and then repeats, so the glow radius goes 40, 30, 20, 30.
            double pulse = 0.75 + 0.25 * std::cos(i * M_PI / 2);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // Stretches the glow into an upright ellipse. The origin is moved to the cell's centre
            // first so that it grows evenly, and the state is restored before the star, which must
            // not be stretched.
            cairo_scale(cr, 1, 1.3);
            glow(cr, 0, 0, 40 * pulse, withAlpha(palette::cyan, 0.8));
            cairo_restore(cr);
            starPath(cr, cx, cy, 36 * pulse, 6, 8, i * M_PI / 16);
            setColor(cr, withAlpha(hex(0xc8f8ff), 0.85));
            cairo_fill(cr);
            glow(cr, cx, cy, 16, palette::white);
        });
    }
}

} // namespace

void addEffectPainters(PainterTable& table)
{
    table.add("bomb01.png", paintSpark);
    table.add("bomb02.png", [](cairo_t* cr, const Picture& s) { paintBlast(cr, s, false); });
    table.add("bomb03.png", [](cairo_t* cr, const Picture& s) { paintBlast(cr, s, true); });
    table.add("p_laser.png", paintLaser);
    // This picture is one beam over its full size, so it is painted without cells.
    table.add("p_buttle05.png", [](cairo_t* cr, const Picture& s) { beam(cr, s.width, s.height, 0.16, 0.9); });
    table.add("p_buttle06.png", paintBeamHeads);
}

} // namespace assetgen
