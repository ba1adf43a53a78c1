// The keys and the pad: the card of what each key and button does, and the
// frame round the choice they moved to.
#include "Draw.hpp"
#include "Painters.hpp"
#include "UiArt.hpp"

#include <string>
#include <vector>

namespace assetgen {
namespace {

// A glowing gold line on a dark rim round the whole picture, so that it
// shows on light and dark screens alike; the corner cells hold the rounded
// corners and the edge cells straight lines that stretch.
void paintFocusFrame(cairo_t* cr, const Picture& pic)
{
    const double inset = 6;
    const double radius = 8;
    const double w = pic.width - 2 * inset;
    const double h = pic.height - 2 * inset;
    for (const auto& [width, color] :
         {std::pair{10.0, withAlpha(palette::gold, 0.3)}, std::pair{7.0, withAlpha(palette::outline, 0.9)},
          std::pair{4.0, palette::gold}, std::pair{1.5, hex(0xfffbe0)}}) {
        roundedRect(cr, inset, inset, w, h, radius);
        setColor(cr, color);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

TextStyle darkText()
{
    TextStyle style;
    style.top = hex(0x1a2236);
    style.bottom = hex(0x323c58);
    style.outlineWidth = 0;
    style.shadow = 0;
    return style;
}

TextStyle plainText()
{
    TextStyle style;
    style.outlineWidth = 2;
    style.shadow = 0;
    return style;
}

// A light key cap with its name, left edge at x; returns its right edge.
double keyCap(cairo_t* cr, const std::string& name, double x, double cy)
{
    constexpr double kHeight = 26;
    constexpr double kSize = 13;
    const double w = inkWidth(cr, name, kSize) + 16;
    roundedRect(cr, x, cy - kHeight / 2, w, kHeight, 5);
    fillStroke(cr, linear(0, cy - kHeight / 2, 0, cy + kHeight / 2, {{0, hex(0xf2f5fc)}, {1, hex(0xa9b4cc)}}),
               palette::outline, 2);
    drawText(cr, name, x + w / 2, cy, kSize, darkText());
    return x + w;
}

// A round pad button (one letter) or a pill (a longer name), centred at cx.
void padButton(cairo_t* cr, const std::string& name, double cx, double cy)
{
    constexpr double kRadius = 13;
    const double half = name.size() == 1 ? 0 : inkWidth(cr, name, 11) / 2 + 2;
    roundedRect(cr, cx - half - kRadius, cy - kRadius, 2 * (half + kRadius), 2 * kRadius, kRadius);
    fillStroke(cr, linear(0, cy - kRadius, 0, cy + kRadius, {{0, hex(0x5a6684)}, {1, hex(0x232a40)}}), palette::outline,
               2);
    drawText(cr, name, cx, cy, name.size() == 1 ? 15 : 11, plainText());
}

struct Line {
    std::vector<std::string> keys;
    std::string pad;
    std::string does;
};

struct Section {
    std::string heading;
    std::vector<Line> lines;
};

void paintKeyCard(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    panel(cr, 0, 0, w, pic.height, 24, 1.0);
    TextStyle title = goldText();
    title.maxWidth = w - 60;
    drawText(cr, "KEYS AND PAD", w / 2, 38, 30, title);

    const std::string arrows = "\u2190 \u2191 \u2193 \u2192";
    const Section sections[] = {
        {"IN A BATTLE",
         {{{arrows, "W A S D"}, "D-PAD", "steer"},
          {{"SPACE"}, "A", "bomb"},
          {{"T"}, "B", "transform"},
          {{"P", "ESC"}, "START", "pause"}}},
        {"ON THE OTHER SCREENS",
         {{{arrows}, "D-PAD", "choose"},
          {{"RETURN", "SPACE"}, "A", "press"},
          {{"ESC", "BACKSPACE"}, "B", "back"},
          {{"P", "ESC"}, "START", "resume"}}},
        {"EVERYWHERE", {{{"F1"}, "Y", "this card"}, {{"F11", "ALT + RETURN"}, "", "full screen"}}},
    };
    constexpr double kLeft = 22;
    constexpr double kPadX = 272;
    constexpr double kDoesX = 318;
    TextStyle heading = titleText();
    heading.outlineWidth = 2.5;
    heading.shadow = 0;
    TextStyle does = plainText();
    does.maxWidth = w - kDoesX - 18;
    double y = 92;
    for (const Section& section : sections) {
        drawTextFrom(cr, section.heading, kLeft, y, 16, heading);
        cairo_move_to(cr, kLeft, y + 14);
        cairo_line_to(cr, w - kLeft, y + 14);
        setColor(cr, withAlpha(palette::uiEdge, 0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        y += 38;
        for (const Line& line : section.lines) {
            double x = kLeft;
            for (const std::string& key : line.keys)
                x = keyCap(cr, key, x, y) + 6;
            if (!line.pad.empty())
                padButton(cr, line.pad, kPadX, y);
            drawTextFrom(cr, line.does, kDoesX, y, 17, does);
            y += 36;
        }
        y += 10;
    }
    TextStyle note = plainText();
    note.maxWidth = w - 2 * kLeft;
    drawText(cr, "The left mouse button is the finger; the stick steers too.", w / 2, pic.height - 28, 13, note);
}

} // namespace

void addKeyPainters(PainterTable& table)
{
    table.add("focus_frame.png", paintFocusFrame);
    table.add("keys_card.png", paintKeyCard);
}

} // namespace assetgen
