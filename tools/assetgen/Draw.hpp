// Small drawing toolkit over Cairo shared by every painter: colours,
// gradients, paths, outlined text and a fixed-seed random generator, so that
// all pictures share one look and every run draws the same pixels.
#pragma once

#include "catalogue/Pictures.hpp"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

using catalogue::Cell;
using catalogue::Cells;
using catalogue::Picture;

struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

Color hex(unsigned rgb, double alpha = 1.0);
Color mix(Color from, Color to, double t);
Color lighten(Color c, double t);
Color darken(Color c, double t);
Color withAlpha(Color c, double alpha);

// The shared palette: one dark outline for everything, cool colours for the
// player's side, warm ones for the enemy's, and the interface's blues and gold.
namespace palette {
inline const Color outline = hex(0x0b0e1c);
inline const Color white = hex(0xffffff);
inline const Color uiTop = hex(0x2f5a94);
inline const Color uiBottom = hex(0x142a52);
inline const Color uiEdge = hex(0x8fdcff);
inline const Color cyan = hex(0x4fe3ff);
inline const Color gold = hex(0xffcc33);
inline const Color goldDark = hex(0xb86b00);
inline const Color red = hex(0xff3b3b);
inline const Color textTop = hex(0xffffff);
inline const Color textBottom = hex(0xb5e4ff);
} // namespace palette

struct Point {
    double x = 0;
    double y = 0;
};

using Stops = std::initializer_list<std::pair<double, Color>>;

// Owns a Cairo pattern for the length of one fill.
class Pattern {
public:
    explicit Pattern(cairo_pattern_t* pattern) : m_pattern(pattern) {}
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    Pattern(Pattern&& other) noexcept : m_pattern(std::exchange(other.m_pattern, nullptr)) {}
    ~Pattern();
    cairo_pattern_t* get() const { return m_pattern; }

private:
    cairo_pattern_t* m_pattern;
};

Pattern linear(double x0, double y0, double x1, double y1, Stops stops);
Pattern radial(double cx, double cy, double r0, double r1, Stops stops);

void setColor(cairo_t* cr, Color c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void polygon(cairo_t* cr, const std::vector<Point>& points);
// A shape symmetric about x = cx: `right` runs from the top down along the
// right side (x as offsets from cx). The left side may be scaled apart so
// that a banking plane shows one wing shorter.
void mirroredPath(cairo_t* cr, double cx, const std::vector<Point>& right, double leftScale = 1.0,
                  double rightScale = 1.0);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// Fill the current path, then stroke it with the outline (the path is consumed).
void fillStroke(cairo_t* cr, const Pattern& fill, Color outline, double width);
void fillStroke(cairo_t* cr, Color fill, Color outline, double width);
// A soft round light fading out to transparent.
void glow(cairo_t* cr, double cx, double cy, double radius, Color c);

struct TextStyle {
    Color top = palette::textTop;
    Color bottom = palette::textBottom;
    Color outline = palette::outline;
    double outlineWidth = 3;
    double shadow = 2;   // drop shadow offset, 0 for none
    double maxWidth = 0; // shrink the text to fit, 0 for no limit
};

// The text size, at most `size`, at which the bold text is no wider than
// maxWidth (0 for no limit).
double fittedSize(cairo_t* cr, const std::string& text, double size, double maxWidth);

// The width of the bold text's ink at that size.
double inkWidth(cairo_t* cr, const std::string& text, double size);

// Bold text centred on (cx, cy) by its ink box, with outline and gradient.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const TextStyle& style = {});
// Bold text starting at left, centred on the height of its capitals, so
// that lines of a table share their middle whatever letters they hold.
void drawTextFrom(cairo_t* cr, const std::string& text, double left, double cy, double size,
                  const TextStyle& style = {});
// Like drawText but centred on the height of the digits, so that every glyph
// of a digit strip sits on the same line.
void drawDigit(cairo_t* cr, const std::string& glyph, double cx, double cy, double size, const TextStyle& style);

// Runs `paint` with the origin at the cell's top-left corner, clipped to it.
void inCell(cairo_t* cr, const Cell& cell, const std::function<void()>& paint);

// xorshift64*: small, fast, and the same sequence everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    explicit Rng(const std::string& name);
    std::uint32_t next();
    double uniform(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t m_state;
};

// Periodic value noise in [0, 1], smooth, wrapping every `period` cells.
double tiledNoise(double x, double y, int periodX, int periodY, std::uint32_t seed);
// Several octaves of tiledNoise; the periods double with each octave.
double tiledFbm(double x, double y, int periodX, int periodY, int octaves, std::uint32_t seed);

} // namespace assetgen
