/*
 * Draws the shared interface pieces with cairo by laying shapes over one another: a vertical
 * gradient body, its outline, and on panels and raised buttons a thin rim and a pale sheen further
 * in. Callers pass the outer box, and the inner layers are inset from it. The text styles are
 * plain values that digitStrip and label pass on to the text drawing.
 */
#include "UiArt.hpp"

#include <algorithm>

namespace assetgen {

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha)
{
    // The inset is half the outline's width of 3, so the stroke stays inside the box: at w = 100
    // the path runs from 1.5 to 98.5 and the stroke from 0 to 100.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius);
    cairo_set_source(
        cr, linear(0, y, 0, y + h, {{0, withAlpha(palette::uiTop, alpha)}, {1, withAlpha(palette::uiBottom, alpha)}})
                .get());
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The inner corner shrinks with the inset but never below 1, so a radius of 3 gives 1 and not
    // 0.
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(1.0, radius - 3));
    setColor(cr, withAlpha(palette::uiEdge, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A faint sheen across the top half.
    roundedRect(cr, x + 6, y + 6, w - 12, (h - 12) * 0.45, std::max(1.0, radius - 5));
    cairo_set_source(
        cr, linear(0, y, 0, y + h * 0.5, {{0, withAlpha(palette::white, 0.16)}, {1, withAlpha(palette::white, 0.02)}})
                .get());
    cairo_fill(cr);
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, Color base, bool pressed, double radius)
{
    // A negative radius, the default, means 30% of the height: 12 for a button 40 high.
    if (radius < 0) {
        radius = h * 0.3;
    }
    const Color top = pressed ? darken(base, 0.15) : lighten(base, 0.35);
    const Color bottom = pressed ? darken(base, 0.5) : darken(base, 0.3);
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius);
    cairo_set_source(cr, linear(0, y, 0, y + h, {{0, top}, {0.55, base}, {1, bottom}}).get());
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(1.0, radius - 3));
    setColor(cr, withAlpha(lighten(base, 0.6), pressed ? 0.3 : 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (!pressed) {
        roundedRect(cr, x + 7, y + 5, w - 14, (h - 10) * 0.42, std::max(1.0, radius - 5));
        cairo_set_source(cr, linear(0, y, 0, y + h * 0.5,
                                    {{0, withAlpha(palette::white, 0.5)}, {1, withAlpha(palette::white, 0.08)}})
                                 .get());
        cairo_fill(cr);
    }
}

void slot(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The path lies on the box's edge itself, so half of the 1-wide stroke falls outside the box.
    roundedRect(cr, x, y, w, h, radius);
    cairo_set_source(cr, linear(0, y, 0, y + h, {{0, hex(0x05070f, 0.95)}, {1, hex(0x1a2340, 0.95)}}).get());
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(palette::uiEdge, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

TextStyle titleText()
{
    return {};
}

TextStyle goldText()
{
    TextStyle style;
    style.top = hex(0xfff6b0);
    style.bottom = hex(0xffa800);
    style.outline = hex(0x3a1c00);
    return style;
}

TextStyle redText()
{
    TextStyle style;
    style.top = hex(0xffd0c0);
    style.bottom = hex(0xff2a2a);
    style.outline = hex(0x2a0000);
    return style;
}

void digitStrip(cairo_t* cr, const Cells& cells, double size, const TextStyle& style)
{
    for (int d = 0; d < 10; ++d) {
        const Cell& cell = cells[d];
        inCell(cr, cell, [&] { drawDigit(cr, std::to_string(d), cell.w / 2.0, cell.h / 2.0, size, style); });
    }
}

void label(cairo_t* cr, const std::string& text, double w, double h, double size, TextStyle style, double margin)
{
    // The outline adds to the text's width on both sides, as does the margin: w = 200 with an
    // outline of 4 and a margin of 4 leaves 184.
    style.maxWidth = w - 2 * style.outlineWidth - 2 * margin;
    drawText(cr, text, w / 2, h / 2, std::min(size, h * 0.8), style);
}

} // namespace assetgen
