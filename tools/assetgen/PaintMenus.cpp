// Menu pieces: sound switches, the framed screens' title bar and close
// button, screen titles, the level select, the loading picture, the upgrade
// screen and the pause overlay.
#include "Draw.hpp"
#include "ItemArt.hpp"
#include "Painters.hpp"
#include "SceneArt.hpp"
#include "UiArt.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Draws the menu pictures with cairo, each painter filling one picture, and addMenuPainters at the
// end ties the painters to picture file names. A painter receives a cairo context and a Picture;
// where the picture is a sheet, it walks the cells by index and draws inside inCell with
// coordinates counted from the cell's own corner. The index therefore decides which caption,
// colour or state lands in which cell, and the sheet must have as many cells as the loop expects.
// The small icon helpers are centred on a given point so that painters can place them freely. Most
// shapes are layered, dark or wide first and bright or narrow last, so the order of the calls is
// part of the picture.
void speakerIcon(cairo_t* cr, double cx, double cy)
{
    polygon(cr, {{cx - 10, cy - 5},
                 {cx - 4, cy - 5},
                 {cx + 3, cy - 11},
                 {cx + 3, cy + 11},
                 {cx - 4, cy + 5},
                 {cx - 10, cy + 5}});
    fillStroke(cr, palette::white, palette::outline, 1.5);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx + 4, cy, 6, -0.8, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, cx + 4, cy, 10, -0.8, 0.8);
    cairo_stroke(cr);
}

void noteIcon(cairo_t* cr, double cx, double cy)
{
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, cx - 3, cy + 7);
    cairo_line_to(cr, cx - 3, cy - 10);
    cairo_line_to(cr, cx + 9, cy - 13);
    cairo_line_to(cr, cx + 9, cy + 4);
    // Keeps the path for the white stroke below; a plain cairo_stroke would clear it and only the
    // dark line would be drawn.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (Point p : {Point{cx - 7, cy + 8}, Point{cx + 5, cy + 5}}) {
        ellipse(cr, p.x, p.y, 4.5, 3.5);
        fillStroke(cr, palette::white, palette::outline, 1.5);
    }
}

// The four cells are sound on, sound off, music on, music off: even cells are the lit state, and
// cells 2 and 3 carry the note. Cell 3, for example, gives on = false and music = true, a grey
// disc with a struck-out note.
void paintSwitches(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 4; ++i) {
        const Cell& cell = pic.cells[i];
        const bool on = i % 2 == 0;
        const bool music = i >= 2;
        inCell(cr, cell, [&] {
            const double cx = cell.w / 2.0;
            const double cy = cell.h / 2.0;
            const Color base = on ? hex(0x2f8ce0) : hex(0x5a5e6c);
            ellipse(cr, cx, cy, 19, 19);
            fillStroke(cr, linear(0, cy - 19, 0, cy + 19, {{0, lighten(base, 0.4)}, {1, darken(base, 0.4)}}),
                       palette::outline, 2.5);
            if (music) {
                noteIcon(cr, cx, cy);
            } else {
                // The speaker reaches from 10 left of its centre to 14 right of it, where the
                // outer wave ends. Moving it 2 to the left makes that 12 on both sides, so it
                // looks centred on the disc.
                speakerIcon(cr, cx - 2, cy);
            }
            if (!on) {
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                // The wide dark stroke has to come first: the red one, 3 wide, then covers its
                // middle and leaves a rim of 1.5 that keeps the slash readable over the white
                // icon.
                for (auto [width, color] : {std::pair{6.0, palette::outline}, std::pair{3.0, hex(0xff3b3b)}}) {
                    setColor(cr, color);
                    cairo_set_line_width(cr, width);
                    cairo_move_to(cr, cx - 12, cy + 12);
                    cairo_line_to(cr, cx + 12, cy - 12);
                    cairo_stroke(cr);
                }
            }
        });
    }
}

void paintTitleBar(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    cairo_new_path(cr);
    // The outline runs 4 beyond the top, left and right edges, so the border stroke falls outside
    // the picture there and shows only along the bottom. The bottom has shoulders at h - 22 and a
    // middle part that hangs down to h - 4 between x = 130 and w - 130, so the bar must be wider
    // than 260 to keep its shape.
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, w + 4, -4);
    cairo_line_to(cr, w + 4, h - 22);
    cairo_line_to(cr, w - 110, h - 22);
    cairo_line_to(cr, w - 130, h - 4);
    cairo_line_to(cr, 130, h - 4);
    cairo_line_to(cr, 110, h - 22);
    cairo_line_to(cr, -4, h - 22);
    cairo_close_path(cr);
    fillStroke(cr, linear(0, 0, 0, h, {{0, hex(0x0d1a3a, 0.95)}, {1, hex(0x22407a, 0.95)}}), palette::outline, 3);
    setColor(cr, withAlpha(palette::uiEdge, 0.8));
    cairo_set_line_width(cr, 2);
    // The light line repeats the lower edge 5 higher, h - 27 for h - 22 and h - 9 for h - 4. A
    // change to the steps of the outline above has to be made here as well.
    cairo_move_to(cr, 0, h - 27);
    cairo_line_to(cr, 108, h - 27);
    cairo_line_to(cr, 128, h - 9);
    cairo_line_to(cr, w - 128, h - 9);
    cairo_line_to(cr, w - 108, h - 27);
    cairo_line_to(cr, w, h - 27);
    cairo_stroke(cr);
    for (double x : {40.0, 70.0}) {
        glow(cr, x, h - 48, 5, withAlpha(palette::cyan, 0.9));
    }
}

// Both states share one shape and differ only in the base colour. The centre and the radius come
// from the width alone, so the picture has to be square for the disc to sit in the middle.
void closeButton(cairo_t* cr, const Picture& pic, bool pressed)
{
    const double c = pic.width / 2.0;
    const Color base = pressed ? hex(0xa01a24) : hex(0xe8343e);
    ellipse(cr, c, c, c - 3, c - 3);
    fillStroke(cr, linear(0, 0, 0, pic.height, {{0, lighten(base, 0.4)}, {1, darken(base, 0.4)}}), palette::outline, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both arms of the cross go into one path for each pass, so the dark rim of both is down
    // before any white. Stroking arm by arm would let the rim of the second arm cut through the
    // white of the first.
    for (auto [width, color] : {std::pair{9.0, palette::outline}, std::pair{5.0, palette::white}}) {
        setColor(cr, color);
        cairo_set_line_width(cr, width);
        cairo_move_to(cr, c - 10, c - 10);
        cairo_line_to(cr, c + 10, c + 10);
        cairo_move_to(cr, c + 10, c - 10);
        cairo_line_to(cr, c - 10, c + 10);
        cairo_stroke(cr);
    }
}

void paintScreenTitles(cairo_t* cr, const Picture& pic)
{
    const char* titles[] = {"STAGES", "UPGRADE", "HELP"};
    for (int i = 0; i < 3; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { label(cr, titles[i], cell.w, cell.h, 40, titleText()); });
    }
}

void paintNamePlate(cairo_t* cr, const Picture& pic)
{
    panel(cr, 0, 0, pic.width, pic.height, 14);
    setColor(cr, withAlpha(palette::gold, 0.8));
    cairo_set_line_width(cr, 2);
    roundedRect(cr, 5, 5, pic.width - 10, pic.height - 10, 10);
    cairo_stroke(cr);
}

// All six names at one size: the largest at which the longest one fits.
void paintStageNames(cairo_t* cr, const Picture& pic)
{
    TextStyle style = titleText();
    // The outline grows outwards from the letters on both sides, so it is taken off twice, with 8
    // more to spare. The width of cell 0 stands for all six cells, which must be equally wide.
    const double room = pic.cells[0].w - 2 * style.outlineWidth - 8;
    // The starting size is capped by the cell height as well: a cell 25 high starts at 20, one 30
    // high would give 24 and is held at 22.
    double size = std::min(22.0, pic.cells[0].h * 0.8);
    for (int i = 0; i < 6; ++i) {
        // The size can only shrink from name to name, so after the sixth it suits every name.
        // Drawing has to wait for the second loop, because an earlier name would otherwise be
        // drawn at a size that a later one still reduces.
        size = std::min(size, fittedSize(cr, stageName(i + 1), size, room));
    }
    for (int i = 0; i < 6; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { drawText(cr, stageName(i + 1), cell.w / 2.0, cell.h / 2.0, size, style); });
    }
}

// Each card shows its own stage: the backdrop is painted at full screen size on a surface of its
// own, then drawn reduced into the card's window. Frame, picture, plane and caption are laid over
// one another in that order.
void paintStageCards(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 6; ++i) {
        const Cell& cell = pic.cells[i];
        cairo_surface_t* backdrop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenW, kScreenH);
        cairo_t* bc = cairo_create(backdrop);
        paintStageBackdrop(bc, i + 1);
        // Ends the drawing on the backdrop and gives up the context's hold on it. The surface
        // itself lives on and serves as the source below until it is destroyed at the end of the
        // round.
        cairo_destroy(bc);
        inCell(cr, cell, [&] {
            const double inset = 9;
            const double iw = cell.w - 2 * inset;
            const double ih = cell.h - 2 * inset;
            roundedRect(cr, 2, 2, cell.w - 4, cell.h - 4, 14);
            fillStroke(cr, linear(0, 0, 0, cell.h, {{0, hex(0x8fdcff)}, {1, hex(0x1e4fa8)}}), palette::outline, 3);
            // The clip and the scaling apply to the backdrop alone. Without the matching restore,
            // the plane and the caption would be drawn reduced and cut off at the window's edge.
            cairo_save(cr);
            roundedRect(cr, inset, inset, iw, ih, 9);
            cairo_clip(cr);
            // The backdrop is drawn 1.2 times as wide as the window and its sides are cropped.
            // With a screen 480 wide and a window of 240, the scale is 0.6 and the picture 288
            // wide, so 24 is lost on each side. The height is filled as long as kScreenH * scale
            // is at least ih.
            const double scale = iw / kScreenW * 1.2;
            // Shifts the enlarged picture back by half of what sticks out, so that the middle of
            // the backdrop stays in the middle of the window. This comes before the scaling
            // because the offsets are in card units.
            cairo_translate(cr, inset - (kScreenW * scale - iw) / 2, inset - (kScreenH * scale - ih) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, backdrop, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            roundedRect(cr, inset, inset, iw, ih, 9);
            setColor(cr, palette::outline);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            paintHeroPlane(cr, cell.w / 2.0, cell.h * 0.42, 0.45);
            // The caption band runs from h - 48 to h - 18, so its middle is h - 33, the height at
            // which the text is drawn. Move both together.
            roundedRect(cr, 18, cell.h - 48, cell.w - 36, 30, 10);
            fillStroke(cr, hex(0x0b1430, 0.85), withAlpha(palette::uiEdge, 0.8), 1.5);
            TextStyle style = goldText();
            style.maxWidth = cell.w - 50;
            drawText(cr, "STAGE " + std::to_string(i + 1), cell.w / 2.0, cell.h - 33, 20, style);
        });
        // The surface belongs to this loop and is released once its card is drawn, so only one
        // full-size backdrop is held at a time.
        cairo_surface_destroy(backdrop);
    }
}

// dir is -1 for an arrow to the left and 1 for one to the right; it multiplies the horizontal
// offsets, which mirrors the shape. With x = 22 and dir = -1 the tip is at 4 and the notch at 14.
void chevron(cairo_t* cr, double x, double y, double dir)
{
    polygon(cr, {{x, y - 22}, {x + dir * 18, y}, {x, y + 22}, {x + dir * 8, y}});
    fillStroke(cr, withAlpha(palette::cyan, 0.7), palette::outline, 2);
}

void paintCardStage(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    // Drawing a unit circle under a scale of half the width and half the height stretches the
    // round gradient into an ellipse that just touches the edges. Its last stop is fully
    // transparent, so no border shows. The restore returns to plain pixels before the ring is
    // stroked, which keeps that line evenly thick.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    Pattern base = radial(0, 0, 0, 1, {{0, hex(0x4fa8ff, 0.45)}, {0.6, hex(0x1a3a7a, 0.35)}, {1, hex(0x0a1430, 0)}});
    cairo_set_source(cr, base.get());
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    ellipse(cr, w / 2, h * 0.86, w * 0.36, 18);
    setColor(cr, withAlpha(palette::cyan, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    chevron(cr, 22, h / 2, -1);
    chevron(cr, w - 22, h / 2, 1);
}

void paintLoading(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    panel(cr, 0, 0, w, h, 24);
    // The label is given only the upper 62% of the height as its box, which keeps the word clear
    // of the dots at 74%.
    label(cr, "LOADING", w, h * 0.62, 44, titleText());
    for (int i = 0; i < 5; ++i) {
        // Five dots 24 apart span 96, so starting 48 left of the middle centres the row. The same
        // index shades them: i / 4.0 runs from 0, pure cyan, to 1, pure white.
        const double x = w / 2 - 48 + i * 24;
        ellipse(cr, x, h * 0.74, 6, 6);
        fillStroke(cr, mix(palette::cyan, palette::white, i / 4.0), palette::outline, 1.5);
    }
}

// Upgrade screen.

void paintRowPlate(cairo_t* cr, const Picture& pic)
{
    panel(cr, 0, 0, pic.width, pic.height, 14, 0.85);
}

// Cell 0 is the green button for a step that can be bought, cell 1 the grey one that reads MAX.
// Captions and colours are picked by the same index, so the two arrays must stay in step.
void paintUpgradeButton(cairo_t* cr, const Picture& pic)
{
    const char* captions[] = {"UPGRADE", "MAX"};
    const Color colors[] = {hex(0x2fb84a), hex(0x6a6e7c)};
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] {
            buttonBody(cr, 1, 1, cell.w - 2, cell.h - 2, colors[i], false, 14);
            label(cr, captions[i], cell.w, cell.h, 20, titleText(), 8);
        });
    }
}

// The names follow the same order as the cases in paintAttributeIcons: cell 2 is the shield in
// both. Reordering one sheet alone would put names beside the wrong icons.
void paintAttributeNames(cairo_t* cr, const Picture& pic)
{
    const char* names[] = {"ARMOR", "MAIN GUN", "SHIELD", "MISSILES", "ENGINE"};
    for (int i = 0; i < 5; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { label(cr, names[i], cell.w, cell.h, 24, titleText()); });
    }
}

void iconBackground(cairo_t* cr, double w, double h, Color base)
{
    roundedRect(cr, 4, 3, w - 8, h - 6, 12);
    fillStroke(cr, linear(0, 0, 0, h, {{0, lighten(base, 0.3)}, {1, darken(base, 0.45)}}), palette::outline, 2.5);
}

// One icon for each cell, on a plate coloured by the same index. A new attribute needs a colour, a
// case and a higher loop limit together, since default takes whatever index has no case of its
// own.
void paintAttributeIcons(cairo_t* cr, const Picture& pic)
{
    const Color bases[] = {hex(0x2fa84a), hex(0x2f7fe0), hex(0x28a0c8), hex(0xe08a1f), hex(0xc0402a)};
    for (int i = 0; i < 5; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] {
            const double cx = cell.w / 2.0;
            const double cy = cell.h / 2.0;
            iconBackground(cr, cell.w, cell.h, bases[i]);
            switch (i) {
            case 0: // armor: a plate with a cross
                mirroredPath(cr, cx, {{0, cy - 17}, {14, cy - 13}, {13, cy + 8}, {0, cy + 18}});
                fillStroke(cr, linear(0, cy - 17, 0, cy + 18, {{0, hex(0xf0f4ff)}, {1, hex(0x9aa6c0)}}),
                           palette::outline, 2);
                roundedRect(cr, cx - 3, cy - 10, 6, 20, 1);
                roundedRect(cr, cx - 9, cy - 3, 18, 6, 1);
                setColor(cr, hex(0x2fa84a));
                cairo_fill(cr);
                break;
            case 1: // main gun: three shots
                for (double dx : {-10.0, 0.0, 10.0}) {
                    // The middle shot leads: at dx = 0 it starts at cy - 16 and is 30 long, while
                    // at dx = 10 or -10 the start drops by 6 to cy - 10 and the length shrinks to
                    // 20.
                    roundedRect(cr, cx + dx - 3.5, cy - 16 + std::abs(dx) * 0.6, 7, 30 - std::abs(dx), 3.5);
                    fillStroke(cr, hex(0xbff4ff), palette::outline, 1.8);
                }
                break;
            case 2: // shield
                ellipse(cr, cx, cy, 18, 18);
                fillStroke(cr, radial(cx, cy, 4, 19, {{0, hex(0x4fe3ff, 0.1)}, {1, hex(0xbff8ff, 0.95)}}),
                           palette::outline, 2);
                break;
            case 3: // missiles
                for (double dx : {-8.0, 8.0}) {
                    mirroredPath(cr, cx + dx, {{0, cy - 18}, {4, cy - 11}, {4, cy + 10}, {7, cy + 17}, {0, cy + 13}});
                    fillStroke(cr, linear(cx + dx - 5, 0, cx + dx + 5, 0, {{0, hex(0xffffff)}, {1, hex(0x8a94aa)}}),
                               palette::outline, 1.8);
                }
                break;
            default: // engine: a flame
                // The two curves are mirror images: the second climbs back from the base to the
                // tip with the same control points on the other side, so the outline closes at its
                // start.
                cairo_move_to(cr, cx, cy - 19);
                cairo_curve_to(cr, cx + 16, cy - 2, cx + 12, cy + 18, cx, cy + 18);
                cairo_curve_to(cr, cx - 12, cy + 18, cx - 16, cy - 2, cx, cy - 19);
                fillStroke(cr, linear(0, cy - 19, 0, cy + 18, {{0, hex(0xfff3a0)}, {1, hex(0xff6a1a)}}),
                           palette::outline, 2);
                break;
            }
        });
    }
}

void paintGoldPack(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    panel(cr, 0, 0, w, h, 16, 0.9);
    ellipse(cr, w / 2, 0.3 * h, 30, 24);
    Pattern shine = radial(w / 2, 0.3 * h, 2, 30, {{0, hex(0xfff0a0, 0.55)}, {1, hex(0xffc000, 0)}});
    // Changing the source leaves the current path alone, so the ellipse built before the gradient
    // is what gets filled here.
    cairo_set_source(cr, shine.get());
    cairo_fill(cr);
    slot(cr, 8, 0.55 * h - 14, w - 16, 28, 8);
    buttonBody(cr, 12, h - 36, w - 24, 28, hex(0xe0a21f), false, 12);
    // The label places its text in a box that starts at the origin, so the origin is moved to the
    // corner of the button, and the box has the button's own size.
    cairo_save(cr);
    cairo_translate(cr, 12, h - 36);
    label(cr, "BUY", w - 24, 28, 18, titleText());
    cairo_restore(cr);
}

void paintCostLabel(cairo_t* cr, const Picture& pic)
{
    label(cr, "COST", pic.width, pic.height, 24, goldText());
}

void paintRowMarker(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    setColor(cr, withAlpha(palette::cyan, 0.25));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, withAlpha(palette::white, 0.95));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    polygon(cr, {{2, h / 2 - 10}, {16, h / 2}, {2, h / 2 + 10}});
    fillStroke(cr, palette::gold, palette::outline, 1.5);
}

void paintPackMarker(cairo_t* cr, const Picture& pic)
{
    roundedRect(cr, 3, 3, pic.width - 6, pic.height - 6, 16);
    setColor(cr, withAlpha(palette::gold, 0.35));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, withAlpha(hex(0xfff6c0), 0.95));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void paintNotice(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    panel(cr, 0, 0, w, h, 20, 0.95);
    // The game writes the notice text across the top band; below it an empty purse.
    slot(cr, 18, 12, w - 36, 58, 10);
    // The coins sit at w / 2 - 34, w / 2 and w / 2 + 34, with the middle one 6 higher: i % 2 * 6
    // gives 0, 6, 0. These heights are fixed, not shares of h, so the picture must be tall enough
    // for them.
    for (int i = 0; i < 3; ++i) {
        coin(cr, w / 2 - 34 + i * 34, 140 - i % 2 * 6, 20, 0.2 * i);
    }
    ellipse(cr, w / 2 + 56, 120, 16, 16);
    fillStroke(cr, hex(0xe8343e), palette::outline, 2.5);
    // The white bar is 18 by 6 and centred on the red disc at (w / 2 + 56, 120), which makes a
    // minus sign. It shares no variable with the disc, so the two must be moved together.
    roundedRect(cr, w / 2 + 47, 117, 18, 6, 2);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// Cell 0 is drawn with the flag set that the other buttons of these menus leave false.
// paintNoticeCaption gives its duller text to the same cell, so plate and caption match index for
// index.
void paintNoticePlate(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { buttonBody(cr, 2, 2, cell.w - 4, cell.h - 4, hex(0x2fb84a), i == 0, 20); });
    }
}

void paintNoticeCaption(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        TextStyle style = titleText();
        if (i == 0) {
            style.top = hex(0xc8d8e8);
            style.bottom = hex(0x8aa0b8);
        }
        inCell(cr, cell, [&] { label(cr, "OK", cell.w, cell.h, 28, style); });
    }
}

// Pause overlay.

void paintPauseBodies(cairo_t* cr, const Picture& pic)
{
    // The body with the flag set is cell 0, while paintPauseCaptions puts its pressed text in the
    // second cell of each pair. An index from one sheet does not carry over to the other.
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { buttonBody(cr, 2, 2, cell.w - 4, cell.h - 4, hex(0x2f7fe0), i == 0, 22); });
    }
}

void paintPauseCaptions(cairo_t* cr, const Picture& pic)
{
    const char* captions[] = {"RESUME", "UPGRADE", "MAIN MENU"};
    for (int row = 0; row < 3; ++row) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            // Each row holds the normal and then the pressed caption, so MAIN MENU pressed is cell
            // 2 * 2 + 1 = 5 and the sheet needs six cells.
            const Cell& cell = pic.cells[row * 2 + pressed];
            TextStyle style = titleText();
            if (pressed == 1) {
                style.top = hex(0xd8e6f5);
                style.bottom = hex(0x9ab4d0);
                style.shadow = 0;
            }
            inCell(cr, cell, [&] { label(cr, captions[row], cell.w, cell.h, 26, style); });
        }
    }
}

} // namespace

// Enters the painters under the names of the pictures they fill. Lambdas stand where a painter
// needs more than the context and the picture, such as the pressed flag that lets two files share
// closeButton.
void addMenuPainters(PainterTable& table)
{
    table.add("musicControl.png", paintSwitches);
    table.add("levelchoice_ui01.png", paintTitleBar);
    table.add("update_ui01.png", [](cairo_t* cr, const Picture& s) { closeButton(cr, s, false); });
    table.add("update_ui12.png", [](cairo_t* cr, const Picture& s) { closeButton(cr, s, true); });
    table.add("ui_title.png", paintScreenTitles);
    table.add("levelchoice_ui02.png", paintNamePlate);
    table.add("levelchoice_ui03.png", paintStageNames);
    table.add("levelchoice_ui04.png", paintStageCards);
    table.add("levelchoice_ui06.png", paintCardStage);
    table.add("loading_ui01.png", paintLoading);
    table.add("update_ui02.png", paintRowPlate);
    table.add("update_ui03.png", paintUpgradeButton);
    table.add("update_ui04.png", paintAttributeNames);
    table.add("update_ui05.png", paintAttributeIcons);
    table.add("update_ui06.png", paintGoldPack);
    table.add("update_ui07.png", paintCostLabel);
    table.add("update_ui08.png", [](cairo_t* cr, const Picture& s) { digitStrip(cr, s.cells, 24, goldText()); });
    table.add("update_ui09.png", [](cairo_t* cr, const Picture& s) {
        TextStyle style;
        style.outlineWidth = 2;
        style.shadow = 0;
        digitStrip(cr, s.cells, 15, style);
        // The slash is drawn apart from the digits, in a cell the catalogue names, with the same
        // size 15 and the same style. Change them in both calls, or the slash will no longer match
        // the numbers beside it.
        const Cell& slash = s.cells[catalogue::kDigitSlashCell];
        inCell(cr, slash, [&] { drawDigit(cr, "/", slash.w / 2.0, slash.h / 2.0, 15, style); });
    });
    table.add("update_ui10.png", paintRowMarker);
    table.add("update_ui11.png", paintNotice);
    table.add("update_ui13.png", paintNoticePlate);
    table.add("update_ui14.png", paintNoticeCaption);
    table.add("update_ui15.png", paintPackMarker);
    table.add("game_pause_ui01.png", paintPauseBodies);
    table.add("game_pause_ui02.png", paintPauseCaptions);
}

} // namespace assetgen
