/*
 * Implements the drawing helpers on top of a Cairo context: colour arithmetic, gradients, path
 * builders, text and repeatable noise. The path builders only append a shape to the current path;
 * a fill or stroke afterwards paints it and uses it up. Text goes through one painter,
 * `paintTextAt`, and its callers differ in how they work out the baseline from measured ink.
 * Random numbers and noise come from integer arithmetic on a seed alone, so equal seeds give equal
 * pictures.
 */
#include "Draw.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Takes 0xRRGGBB and ignores higher bits: 0xffcc33 becomes 1.0, 0.8, 0.2.
Color hex(unsigned rgb, double alpha)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Blends alpha along with the colour. t is not clamped, so values outside 0 to 1 overshoot the two
// ends.
Color mix(Color from, Color to, double t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color lighten(Color c, double t)
{
    // The white end carries the alpha of c, so blending leaves the opacity as it was.
    return mix(c, {1, 1, 1, c.a}, t);
}
Color darken(Color c, double t)
{
    return mix(c, {0, 0, 0, c.a}, t);
}
Color withAlpha(Color c, double alpha)
{
    return {c.r, c.g, c.b, alpha};
}

Pattern::~Pattern()
{
    // A moved-from Pattern holds null and has nothing to release.
    if (m_pattern != nullptr) {
        cairo_pattern_destroy(m_pattern);
    }
}

namespace {

void addStops(cairo_pattern_t* pattern, Stops stops)
{
    for (const auto& [offset, c] : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    }
}

// Fixed font settings so that text looks the same whatever the machine's
// fontconfig preferences are.
void selectFont(cairo_t* cr, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, glyphs scale in proportion to their size, which fittedSize relies on.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, size);
}

void paintTextAt(cairo_t* cr, const std::string& text, double x, double y, double inkTop, double inkHeight,
                 const TextStyle& style)
{
    if (style.shadow > 0) {
        cairo_move_to(cr, x + style.shadow * 0.5, y + style.shadow);
        cairo_text_path(cr, text.c_str());
        setColor(cr, withAlpha(palette::outline, 0.55));
        // A stroke is centred on the path and half of it falls inside the glyph, so twice the
        // width gives outlineWidth outside. The shadow gets the same stroke to match the outlined
        // text.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    // Filling the shadow used up its path, so the glyphs are laid out again at the unshifted
    // place.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // Filled last, covering the inner half of the outline. The gradient runs over the given ink
    // height, not the font's full line height.
    Pattern fill = linear(0, inkTop, 0, inkTop + inkHeight, {{0, style.top}, {1, style.bottom}});
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
}

} // namespace

Pattern linear(double x0, double y0, double x1, double y1, Stops stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(pattern, stops);
    return Pattern(pattern);
}

Pattern radial(double cx, double cy, double r0, double r1, Stops stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    addStops(pattern, stops);
    return Pattern(pattern);
}

void setColor(cairo_t* cr, Color c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side, or the corner arcs would overlap: a 10 x 4 box
    // with r = 5 gets r = 2.
    r = std::min({r, w / 2, h / 2});
    // Keeps Cairo from drawing a line from an earlier point to the first arc. The straight sides
    // come from Cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Points are transformed as they are added, so the path stays an ellipse while a later stroke
    // keeps an even width. Neither radius may be 0, as Cairo rejects such a scale.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& points)
{
    cairo_new_sub_path(cr);
    for (const Point& p : points) {
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
}

void mirroredPath(cairo_t* cr, double cx, const std::vector<Point>& right, double leftScale, double rightScale)
{
    cairo_new_sub_path(cr);
    for (const Point& p : right) {
        cairo_line_to(cr, cx + p.x * rightScale, p.y);
    }
    // Goes back up in reverse order so that the outline does not cross itself. With cx = 100 and
    // leftScale = 0.5, a point at x = 10 lands at 110 and at 95.
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        cairo_line_to(cr, cx - it->x * leftScale, it->y);
    }
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Starts straight up, since y grows downwards, and alternates tips and notches: 5 points
        // make 10 corners, 36 degrees apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, const Pattern& fill, Color outline, double width)
{
    cairo_set_source(cr, fill.get());
    // Keeps the path for the stroke, which then covers the ragged edge of the fill.
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillStroke(cairo_t* cr, Color fill, Color outline, double width)
{
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Color c)
{
    // Over half the strength is kept at 35% of the radius, then it fades to zero at the rim: alpha
    // 0.8 passes through 0.44. The outer stop keeps the hue of c and changes only its alpha.
    Pattern p = radial(cx, cy, 0, radius, {{0, c}, {0.35, withAlpha(c, c.a * 0.55)}, {1, withAlpha(c, 0)}});
    cairo_set_source(cr, p.get());
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Measures inside a save and restore, so the caller's font stays selected.
double inkWidth(cairo_t* cr, const std::string& text, double size)
{
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

double fittedSize(cairo_t* cr, const std::string& text, double size, double maxWidth)
{
    if (maxWidth <= 0) {
        return size;
    }
    const double width = inkWidth(cr, text, size);
    if (width > maxWidth) {
        // One division is enough because width grows linearly with size: 300 wide at size 24 with
        // a limit of 200 gives 16.
        return size * maxWidth / width;
    }
    return size;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size, const TextStyle& style)
{
    cairo_save(cr);
    selectFont(cr, fittedSize(cr, text, size, style.maxWidth));
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Bearings lead from the text origin to the ink's corner. With y_bearing = -10, height 12 and
    // cy = 50, the baseline is at 54 and the ink runs from 44 to 56.
    double x = cx - (ext.x_bearing + ext.width / 2);
    double y = cy - (ext.y_bearing + ext.height / 2);
    paintTextAt(cr, text, x, y, cy - ext.height / 2, ext.height, style);
    cairo_restore(cr);
}

namespace {

// Text whose ink starts at left (centred on cx when left is negative), its
// baseline placed so that the reference glyphs' ink is centred on cy.
void drawOnLine(cairo_t* cr, const std::string& text, const char* reference, double cx, double left, double cy,
                double size, const TextStyle& style)
{
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t line;
    cairo_text_extents(cr, reference, &line);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    const double x = left >= 0 ? left - ext.x_bearing : cx - (ext.x_bearing + ext.width / 2);
    // Baseline and gradient both come from the reference glyphs, so strings drawn with the same
    // reference, size and cy line up and are shaded alike.
    const double y = cy - (line.y_bearing + line.height / 2);
    paintTextAt(cr, text, x, y, cy - line.height / 2, line.height, style);
    cairo_restore(cr);
}

} // namespace

void drawTextFrom(cairo_t* cr, const std::string& text, double left, double cy, double size, const TextStyle& style)
{
    // left must be 0 or more: a negative one would make drawOnLine centre the text on 0.
    drawOnLine(cr, text, "HX", 0, left, cy, fittedSize(cr, text, size, style.maxWidth), style);
}

void drawDigit(cairo_t* cr, const std::string& glyph, double cx, double cy, double size, const TextStyle& style)
{
    // The -1 selects centring on cx. style.maxWidth has no effect here, so all digits keep the
    // same size.
    drawOnLine(cr, glyph, "0123456789", cx, -1, cy, size, style);
}

// The clip is set before the origin moves, because the cell is given in the caller's coordinates.
// Restoring undoes both, along with whatever state `paint` set.
void inCell(cairo_t* cr, const Cell& cell, const std::function<void()>& paint)
{
    cairo_save(cr);
    cairo_rectangle(cr, cell.x, cell.y, cell.w, cell.h);
    cairo_clip(cr);
    cairo_translate(cr, cell.x, cell.y);
    cairo_new_path(cr);
    paint();
    cairo_restore(cr);
}

// A state of 0 would stay 0 for good, since shifts and xors cannot leave it, so it is replaced.
Rng::Rng(std::uint64_t seed) : m_state(seed == 0 ? 0x9e3779b97f4a7c15ULL : seed) {}

namespace {

// FNV-1a of a name, so each picture has its own stable random sequence.
std::uint64_t hashName(const std::string& name)
{
    std::uint64_t h = 1469598103934665603ULL;
    // Unsigned bytes keep the hash the same whether or not plain char is signed.
    for (unsigned char c : name) {
        h = (h ^ c) * 1099511628211ULL;
    }
    return h;
}

} // namespace

Rng::Rng(const std::string& name) : Rng(hashName(name)) {}

std::uint32_t Rng::next()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return static_cast<std::uint32_t>((m_state * 0x2545F4914F6CDD1DULL) >> 32);
}

double Rng::uniform()
{
    // Dividing by 2^32 keeps even the largest value below 1.
    return next() / 4294967296.0;
}

namespace {

// Hashes a grid point to a value from 0 to 1, both included. The arithmetic is unsigned, so
// overflow and negative coordinates wrap in a defined way.
double lattice(int x, int y, std::uint32_t seed)
{
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0;
}

int wrap(int v, int period)
{
    // % keeps the sign of v, hence the second step: wrap(-1, 4) is 3. The period must be positive.
    return ((v % period) + period) % period;
}

// Flat at both 0 and 1, so neighbouring noise cells meet without a crease.
double smooth(double t)
{
    return t * t * (3 - 2 * t);
}

} // namespace

double tiledNoise(double x, double y, int periodX, int periodY, std::uint32_t seed)
{
    // Floor rather than truncation, so that the fraction stays within 0 to 1 below zero too: -0.25
    // lies in cell -1 at 0.75.
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    double fx = smooth(x - x0);
    double fy = smooth(y - y0);
    int xa = wrap(x0, periodX);
    // The far corner wraps as well, which closes the seam: with a period of 4, x = 3.5 blends
    // columns 3 and 0.
    int xb = wrap(x0 + 1, periodX);
    int ya = wrap(y0, periodY);
    int yb = wrap(y0 + 1, periodY);
    double top = lattice(xa, ya, seed) + (lattice(xb, ya, seed) - lattice(xa, ya, seed)) * fx;
    double bottom = lattice(xa, yb, seed) + (lattice(xb, yb, seed) - lattice(xa, yb, seed)) * fx;
    return top + (bottom - top) * fy;
}

double tiledFbm(double x, double y, int periodX, int periodY, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double amplitude = 0.5;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * tiledNoise(x, y, periodX, periodY, seed + 101u * i);
        total += amplitude;
        // Coordinates and periods double together, so every octave still repeats over the same
        // stretch of the picture.
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
        amplitude *= 0.5;
    }
    // Scales the sum back to 0 to 1; three octaves add up to 0.875. At least one octave is needed,
    // or this divides by zero.
    return sum / total;
}

} // namespace assetgen
