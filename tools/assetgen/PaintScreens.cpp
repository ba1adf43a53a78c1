// Story and banner pictures of the battle (stage titles, story cards, the
// mission-complete banner), the results overlay and the help pages.
#include "Draw.hpp"
#include "ItemArt.hpp"
#include "Painters.hpp"
#include "SceneArt.hpp"
#include "UiArt.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Lays three overlapping triangles outward from cx, their bases shrinking from 16 to 14 to 12
// pixels as k grows. dir is 1 for a wing to the right and -1 for its mirror image; it scales the
// horizontal offsets, so other values would stretch the wing. The tip reaches 2 * 0.18 + 0.3 =
// 0.66 of span from cx, about 46 pixels for a span of 70.
void wingOrnament(cairo_t* cr, double cx, double cy, double span, double dir)
{
    for (int k = 0; k < 3; ++k) {
        const double x = cx + dir * k * span * 0.18;
        polygon(cr, {{x, cy - 14 + k * 5}, {x + dir * span * 0.3, cy - 4 + k * 4}, {x, cy + 2 + k * 3}});
        // Dividing by 3.0 keeps the blend in floating point; an integer 3 would give 0 for all
        // three feathers. The factors are 0, 0.33 and 0.67.
        fillStroke(cr, withAlpha(mix(palette::cyan, palette::white, k / 3.0), 0.9), palette::outline, 1.5);
    }
}

// Builds the title from back to front: a dark band, two rules, a wing at either side, then the
// text. Vertical places of the text and wings are fractions of the height, while the font sizes
// are fixed, so a much lower picture would crowd the two lines.
void paintStageBanner(cairo_t* cr, const Picture& pic, int level)
{
    const double w = pic.width;
    const double h = pic.height;
    cairo_rectangle(cr, 0, 18, w, h - 36);
    // The band keeps its full strength from 20% to 80% of the width and fades to alpha 0 at both
    // ends, so it has no hard left or right edge. Cairo takes its own reference to the pattern,
    // which is why the temporary may go at the end of this statement.
    cairo_set_source(
        cr, linear(0, 0, w, 0,
                   {{0, hex(0x0b1430, 0)}, {0.2, hex(0x0b1430, 0.8)}, {0.8, hex(0x0b1430, 0.8)}, {1, hex(0x0b1430, 0)}})
                .get());
    cairo_fill(cr);
    // Both rules go into one path, which the stroke after the loop draws and clears. At y 20 and h
    // - 20 they lie just inside the band, which runs from 18 to h - 18.
    for (double y : {20.0, h - 20}) {
        cairo_move_to(cr, 20, y);
        cairo_line_to(cr, w - 20, y);
    }
    setColor(cr, withAlpha(palette::uiEdge, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    wingOrnament(cr, 58, h * 0.4, 120, -1);
    wingOrnament(cr, w - 58, h * 0.4, 120, 1);
    TextStyle big = goldText();
    big.outlineWidth = 4;
    big.shadow = 3;
    drawText(cr, "STAGE " + std::to_string(level), w / 2, h * 0.4, 54, big);
    TextStyle name = titleText();
    name.maxWidth = w - 80;
    drawText(cr, stageName(level), w / 2, h * 0.74, 24, name);
}

// The commander on a story card: helmet and visor in a round frame.
void commander(cairo_t* cr, double cx, double cy, double r)
{
    ellipse(cr, cx, cy, r, r);
    fillStroke(cr, radial(cx, cy - r * 0.3, 2, r, {{0, hex(0x3a6ab0)}, {1, hex(0x0c1a3a)}}), palette::outline, 3);
    cairo_save(cr);
    // The clip is 3 pixels smaller than the frame, so the figure cannot paint over the frame's
    // rim. The shoulders need it: for r = 56 their ellipse runs from about 25 to 81 below the
    // centre, far past the circle.
    ellipse(cr, cx, cy, r - 3, r - 3);
    cairo_clip(cr);
    ellipse(cr, cx, cy + r * 0.95, r * 0.8, r * 0.5);
    fillStroke(cr, hex(0x4a5a3a), palette::outline, 2.5);
    ellipse(cr, cx, cy - r * 0.05, r * 0.5, r * 0.58);
    fillStroke(cr,
               linear(cx - r * 0.5, 0, cx + r * 0.5, 0, {{0, hex(0x6a7a58)}, {0.4, hex(0xaab890)}, {1, hex(0x4a5a3a)}}),
               palette::outline, 2.5);
    roundedRect(cr, cx - r * 0.42, cy - r * 0.12, r * 0.84, r * 0.26, r * 0.12);
    fillStroke(cr, linear(0, cy - r * 0.12, 0, cy + r * 0.14, {{0, hex(0xffd070)}, {1, hex(0xd06a10)}}),
               palette::outline, 2);
    // Ends the clip before the star is drawn. The star needs none, since it sits on the helmet
    // above the visor: it spans 0.27 r to 0.53 r above the centre, and the visor starts at 0.12 r.
    cairo_restore(cr);
    starPath(cr, cx, cy - r * 0.4, r * 0.13, r * 0.05, 5);
    setColor(cr, palette::gold);
    cairo_fill(cr);
}

// Draws the panel, the commander at the left with a caption under him, and then the lines in the
// box to his right. The number of lines is free, but their step is fixed at 42 pixels, so the
// card's height limits how many fit.
void paintStoryCard(cairo_t* cr, const Picture& pic, const std::vector<std::string>& lines)
{
    const double w = pic.width;
    const double h = pic.height;
    panel(cr, 0, 0, w, h, 22, 0.95);
    commander(cr, 82, h / 2, 56);
    TextStyle head = goldText();
    drawText(cr, "HQ", 82, h - 30, 24, head);
    TextStyle text = titleText();
    // Set before the size is worked out, because the fitting below subtracts the outline on both
    // sides, 2 * 2.5 = 5 pixels, from the room for the text.
    text.outlineWidth = 2.5;
    // Every line in one size, the one at which the longest fits the box
    // right of the commander and clear of the card's rim; the lines centred
    // on the commander's height.
    constexpr double kTextLeft = 156;
    constexpr double kLineStep = 42;
    const double textRight = w - 30;
    double size = 22;
    for (const std::string& line : lines) {
        // The size found so far is passed in and the smaller result kept, so it can go down from
        // 22 but not up again. With the left edge at 156 and the right at w - 30, a line has w -
        // 191 pixels.
        size = std::min(size, fittedSize(cr, line, size, textRight - kTextLeft - 2 * text.outlineWidth));
    }
    // Half the distance between first and last line is taken off the middle. Three lines give h /
    // 2 - 42, so they stand at h / 2 - 42, h / 2 and h / 2 + 42; a single line lands on h / 2
    // itself.
    const double top = h / 2 - kLineStep * double(lines.size() - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        drawText(cr, lines[i], (kTextLeft + textRight) / 2, top + double(i) * kLineStep, size, text);
    }
}

// Draws a pennant that hangs from the picture's top edge, a gold line inside it, two words and a
// badge. The text and the badge stand at fixed heights down to y 151, so the picture must be tall
// enough for the point of the pennant to clear them.
void paintMissionComplete(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    cairo_new_path(cr);
    // The shape starts 4 pixels above the picture, so its 3 pixel outline along the top falls
    // outside and the pennant seems to come down from beyond the edge.
    cairo_move_to(cr, 20, -4);
    cairo_line_to(cr, w - 20, -4);
    cairo_line_to(cr, w - 20, h - 40);
    cairo_line_to(cr, w / 2, h - 6);
    cairo_line_to(cr, 20, h - 40);
    cairo_close_path(cr);
    fillStroke(cr, linear(0, 0, 0, h, {{0, hex(0x0d1a3a, 0.95)}, {1, hex(0x2a4f9a, 0.95)}}), palette::outline, 3);
    cairo_new_path(cr);
    // The gold line is left open at the top, with no closing segment, to match the pennant's
    // missing upper rim. It runs 10 pixels inside the sides and the point.
    cairo_move_to(cr, 30, 0);
    cairo_line_to(cr, 30, h - 46);
    cairo_line_to(cr, w / 2, h - 16);
    cairo_line_to(cr, w - 30, h - 46);
    cairo_line_to(cr, w - 30, 0);
    setColor(cr, withAlpha(palette::gold, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle big = goldText();
    big.outlineWidth = 4;
    big.maxWidth = w - 90;
    drawText(cr, "MISSION", w / 2, 52, 46, big);
    drawText(cr, "COMPLETE", w / 2, 100, 46, big);
    // Wings round a diamond: a badge that promises no stars, which the
    // results give by the score.
    wingOrnament(cr, w / 2 - 18, 144, 70, -1);
    wingOrnament(cr, w / 2 + 18, 144, 70, 1);
    // The diamond is 11 pixels wide to either side of the middle and the wings start 18 from it,
    // which leaves a gap of 7 between them. Moving one means moving the other.
    polygon(cr, {{w / 2, 127}, {w / 2 + 11, 139}, {w / 2, 151}, {w / 2 - 11, 139}});
    fillStroke(cr, linear(0, 127, 0, 151, {{0, hex(0xd8fbff)}, {1, palette::cyan}}), palette::outline, 2);
}

// Results overlay.

void paintResultsPanel(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    panel(cr, 0, 0, w, h, 30, 0.95);
    // Bands behind the score (y 260) and gold (y 356) rows.
    for (double y : {260.0, 356.0}) {
        // Subtracting half of the height 48 centres the band on its row: the score band covers y
        // 236 to 284 and the gold band 332 to 380.
        slot(cr, 40, y - 24, w - 80, 48, 12);
    }
    glow(cr, w / 2, 180, 150, hex(0xffd040, 0.18));
}

// The bands of the panel again, opaque: the game lays them under the score
// and the gold over the panel, which it shows half transparent.
void paintFigureBacking(cairo_t* cr, const Picture& pic)
{
    roundedRect(cr, 0, 0, pic.width, pic.height, 12);
    cairo_set_source(cr, linear(0, 0, 0, pic.height, {{0, hex(0x05070f)}, {1, hex(0x1a2340)}}).get());
    // The path is kept after the fill so that the stroke follows the same shape. It lies on the
    // picture's edge, so the outer half of the 1.5 pixel line is cut off and 0.75 remains visible.
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(palette::uiEdge, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Cell 0 holds the defeat title and cell 1 the victory title. The picture needs both cells, since
// they are indexed without a check, and inside inCell the coordinates start at the cell's own
// corner.
void paintResultTitles(cairo_t* cr, const Picture& pic)
{
    inCell(cr, pic.cells[0], [&] { label(cr, "FAILED", pic.cells[0].w, pic.cells[0].h, 44, redText()); });
    inCell(cr, pic.cells[1], [&] {
        TextStyle style = goldText();
        style.outlineWidth = 4;
        label(cr, "VICTORY", pic.cells[1].w, pic.cells[1].h, 44, style);
    });
}

// Shared by the three result buttons, which differ in caption and colour. The body is inset by 2
// pixels on all sides, while the caption is placed by the size of the whole picture; both
// therefore share one centre.
void paintResultButton(cairo_t* cr, const Picture& pic, const std::string& caption, Color color)
{
    buttonBody(cr, 2, 2, pic.width - 4, pic.height - 4, color, false, 18);
    label(cr, caption, pic.width, pic.height, 24, titleText(), 14);
}

// Draws the same star twice, unlit in cell 0 and lit in cell 1. Both use one centre and one size,
// so swapping the cells makes a star light up without moving.
void paintStars(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        const bool lit = i == 1;
        inCell(cr, cell, [&] {
            const double cx = cell.w / 2.0;
            const double cy = cell.h / 2.0 + 2;
            if (lit) {
                // Laid down before the star so that the star covers its middle; with a radius of
                // 30 against 27 for the points, the light shows between and just beyond them.
                glow(cr, cx, cy, 30, hex(0xffe070, 0.6));
            }
            starPath(cr, cx, cy, 27, 12, 5);
            if (lit) {
                fillStroke(cr, linear(0, cy - 27, 0, cy + 27, {{0, hex(0xfff8b0)}, {1, hex(0xffa400)}}),
                           palette::outline, 3);
            } else {
                fillStroke(cr, linear(0, cy - 27, 0, cy + 27, {{0, hex(0x6a7088)}, {1, hex(0x2c3044)}}),
                           palette::outline, 3);
            }
        });
    }
}

void paintRecordBadge(cairo_t* cr, const Picture& pic)
{
    const double w = pic.width;
    const double h = pic.height;
    cairo_save(cr);
    // Moving the origin to the middle before turning makes the badge rotate about its own centre;
    // in the opposite order it would swing away from it. With y pointing down, -0.12 radians,
    // about 7 degrees, lifts the right end.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.12);
    // The ends are notched 8 pixels deep, from w / 2 - 6 to w / 2 - 14. The free 10 pixels above
    // and below give the tilted corners some room.
    polygon(cr, {{-w / 2 + 6, -h / 2 + 10},
                 {w / 2 - 6, -h / 2 + 10},
                 {w / 2 - 14, 0},
                 {w / 2 - 6, h / 2 - 10},
                 {-w / 2 + 6, h / 2 - 10},
                 {-w / 2 + 14, 0}});
    fillStroke(cr, linear(0, -h / 2, 0, h / 2, {{0, hex(0xff6a6a)}, {1, hex(0xb0101c)}}), palette::outline, 2.5);
    TextStyle style = goldText();
    style.outlineWidth = 2.5;
    style.shadow = 0;
    // Half of this width is w / 2 - 18, so the text stops 4 pixels short of the notches at w / 2 -
    // 14.
    style.maxWidth = w - 36;
    drawText(cr, "NEW RECORD", 0, 0, 18, style);
    cairo_restore(cr);
}

// Help pages.

void paintTapFlash(cairo_t* cr, const Picture& pic)
{
    // One value serves as the centre in both directions, so the picture has to be square. It also
    // has to be at least 120 pixels wide, as the outer ring reaches 58 plus half its line width,
    // 60 from the centre.
    const double c = pic.width / 2.0;
    glow(cr, c, c, c, hex(0xffffff, 0.5));
    for (double r : {28.0, 44.0, 58.0}) {
        // The rings fade outward: alpha is about 0.63 at radius 28, 0.37 at 44 and 0.13 at 58. A
        // radius of 66 or more would bring it to zero or below.
        setColor(cr, withAlpha(palette::cyan, 1.1 - r / 60));
        cairo_set_line_width(cr, 4);
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    starPath(cr, c, c, 30, 8, 8);
    setColor(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
}

// A hand pointing up and to the left; pressed, its finger bends in and taps.
void hand(cairo_t* cr, bool pressed)
{
    const Color skin = hex(0xffd2ae);
    const Color shade = hex(0xe8a67e);
    // Only the tip moves between the two poses; the finger's base stays at (52, 54). Pressing
    // shortens the finger from about 55 to 41 pixels, which reads as a bend toward the palm.
    const Point tip = pressed ? Point{24, 24} : Point{16, 12};
    // Strokes one line twice with round ends, first 5 pixels wider in the outline colour and then
    // in skin colour, leaving a rim of 2.5 pixels all round. The path must survive the first
    // stroke for the second to match.
    auto capsule = [&](Point a, Point b, double width) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        setColor(cr, palette::outline);
        cairo_set_line_width(cr, width + 5);
        cairo_stroke_preserve(cr);
        setColor(cr, skin);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // The tap rings come before all parts of the hand, so the finger covers them. They centre on
    // (20, 20), and the larger one, 17 plus half its line, stays 1.5 pixels inside the cell's left
    // and top edges.
    if (pressed) {
        for (double r : {10.0, 17.0}) {
            setColor(cr, withAlpha(palette::cyan, 1.2 - r / 17));
            cairo_set_line_width(cr, 3);
            cairo_arc(cr, tip.x - 4, tip.y - 4, r, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
    }
    // Cuff.
    cairo_save(cr);
    cairo_translate(cr, 82, 96);
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -20, -10, 40, 26, 6);
    fillStroke(cr, linear(0, -10, 0, 16, {{0, hex(0x5fa8ff)}, {1, hex(0x1e4fa8)}}), palette::outline, 2.5);
    cairo_restore(cr);
    capsule({60, 64}, {36, 70}, 14); // thumb
    // Palm with the curled fingers.
    cairo_save(cr);
    cairo_translate(cr, 66, 74);
    cairo_rotate(cr, -0.75);
    roundedRect(cr, -22, -24, 44, 46, 16);
    fillStroke(cr, linear(-22, 0, 22, 0, {{0, skin}, {1, shade}}), palette::outline, 2.5);
    cairo_restore(cr);
    // These three fingers go over the palm, while the thumb went under it. The index finger
    // follows last so that it lies on top of the palm and its base is not hidden.
    capsule({58, 52}, {70, 44}, 13);
    capsule({66, 60}, {79, 53}, 13);
    capsule({74, 68}, {85, 62}, 12);
    capsule(tip, {52, 54}, 15); // index finger
    // The pale spot is placed relative to tip, so it follows the finger into the pressed pose.
    ellipse(cr, tip.x + 3, tip.y + 4, 3.5, 2.5);
    setColor(cr, withAlpha(palette::white, 0.6));
    cairo_fill(cr);
}

void paintHands(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { hand(cr, i == 1); });
    }
}

// The drop row of help page 3: the four capsules that the text below it
// explains (missiles, repair, shield, bomb); the weapons and gold have
// their own lines further down. The plate starts below the top edge: the
// page's heading sits over that edge and must not touch the frame.
void paintItemsBanner(cairo_t* cr, const Picture& pic)
{
    constexpr double kHeadingRoom = 16;
    constexpr double kCapsuleW = 46;
    constexpr double kCapsuleH = 35;
    constexpr double kGap = 18;
    const double h = pic.height - kHeadingRoom;
    panel(cr, 0, kHeadingRoom, pic.width, h, 18, 0.8);
    // The middle of the plate, not of the picture: the plate is lower by the room kept for the
    // heading.
    const double cy = kHeadingRoom + h / 2;
    const int rows[] = {0, 2, 3, 4};
    // Four capsules and three gaps take 4 * 46 + 3 * 18 = 238 pixels, and half of what is left
    // over goes on either side. A change in the number of rows must be made here, in the loop and
    // in the array together.
    const double left = (pic.width - 4 * kCapsuleW - 3 * kGap) / 2;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, left + i * (kCapsuleW + kGap), cy - kCapsuleH / 2);
        capsuleArt(cr, kCapsuleW, kCapsuleH, rows[i], 0);
        cairo_restore(cr);
    }
}

// The captions are matched to the cells by position, so the picture needs three cells in this
// order.
void paintHelpCaptions(cairo_t* cr, const Picture& pic)
{
    const char* captions[] = {"ITEMS", "POWER", "MOVE"};
    for (int i = 0; i < 3; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] { label(cr, captions[i], cell.w, cell.h, 30, goldText()); });
    }
}

void paintPageDots(cairo_t* cr, const Picture& pic)
{
    for (int i = 0; i < 2; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] {
            ellipse(cr, cell.w / 2.0, cell.h / 2.0, 7, 7);
            if (i == 0) {
                glow(cr, cell.w / 2.0, cell.h / 2.0, 11, withAlpha(palette::cyan, 0.6));
                // The dot is outlined afresh after the glow, which draws on the same context and
                // may use up the path; the glow has to come first to lie under the dot.
                ellipse(cr, cell.w / 2.0, cell.h / 2.0, 7, 7);
                fillStroke(cr, hex(0xbff6ff), palette::outline, 2);
            } else {
                fillStroke(cr, hex(0x3a4460), palette::outline, 2);
            }
        });
    }
}

void paintArrows(cairo_t* cr, const Picture& pic)
{
    // Up, down, left, right.
    const double angles[] = {0, M_PI, -M_PI / 2, M_PI / 2};
    for (int i = 0; i < 4; ++i) {
        const Cell& cell = pic.cells[i];
        inCell(cr, cell, [&] {
            cairo_save(cr);
            cairo_translate(cr, cell.w / 2.0, cell.h / 2.0);
            cairo_rotate(cr, angles[i]);
            // One arrow pointing up is drawn for all directions. With y pointing down, positive
            // angles turn clockwise, so half pi gives right. The gradient is set after the
            // rotation and turns along, keeping the light end at the tip.
            polygon(cr, {{0, -19}, {17, 0}, {7, 0}, {7, 18}, {-7, 18}, {-7, 0}, {-17, 0}});
            fillStroke(cr, linear(0, -19, 0, 18, {{0, hex(0xd8fbff)}, {1, palette::cyan}}), palette::outline, 2.5);
            cairo_restore(cr);
        });
    }
}

} // namespace

// Fills the table with one painter per picture file name. Plain functions are registered directly,
// while lambdas add the extra arguments, such as a level, a caption or the lines of a card.
void addScreenPainters(PainterTable& table)
{
    for (int level = 1; level <= 6; ++level) {
        // The zero is part of the fixed name, so this pattern suits levels of one digit. The level
        // is captured by value, which gives every painter its own number after the loop has moved
        // on.
        table.add("text_stage0" + std::to_string(level) + ".png",
                  [level](cairo_t* cr, const Picture& s) { paintStageBanner(cr, s, level); });
    }
    table.add("story1.png", [](cairo_t* cr, const Picture& s) {
        paintStoryCard(cr, s, {"Squadrons inbound!", "Grab what they drop", "and keep firing."});
    });
    table.add("story2.png", [](cairo_t* cr, const Picture& s) {
        paintStoryCard(cr, s, {"Their flagship is near.", "Fill your power gauge,", "then transform!"});
    });
    table.add("cang.png", paintMissionComplete);
    table.add("win_lost_ui01.png", paintResultsPanel);
    table.add("win_lost_ui11.png", paintFigureBacking);
    table.add("win_lost_ui02.png", paintResultTitles);
    table.add("win_lost_ui03.png",
              [](cairo_t* cr, const Picture& s) { paintResultButton(cr, s, "UPGRADE", hex(0x2f7fe0)); });
    table.add("win_lost_ui04.png",
              [](cairo_t* cr, const Picture& s) { paintResultButton(cr, s, "NEXT STAGE", hex(0x2fb84a)); });
    table.add("win_lost_ui05.png",
              [](cairo_t* cr, const Picture& s) { paintResultButton(cr, s, "PLAY AGAIN", hex(0xe08a1f)); });
    // The digits are laid out by the picture's cells, unlike the two captions after it, which are
    // placed by the whole width and height.
    table.add("win_lost_ui06.png", [](cairo_t* cr, const Picture& s) { digitStrip(cr, s.cells, 26, titleText()); });
    table.add("win_lost_ui07.png",
              [](cairo_t* cr, const Picture& s) { label(cr, "GOLD", s.width, s.height, 26, goldText()); });
    table.add("win_lost_ui08.png",
              [](cairo_t* cr, const Picture& s) { label(cr, "SCORE", s.width, s.height, 26, titleText()); });
    table.add("win_lost_ui09.png", paintStars);
    table.add("win_lost_ui10.png", paintRecordBadge);
    table.add("help_ui01.png", paintTapFlash);
    table.add("help_ui02.png", paintHands);
    table.add("help_ui03.png", paintItemsBanner);
    table.add("help_ui04.png", paintHelpCaptions);
    table.add("help_ui05.png", paintPageDots);
    table.add("help_ui06.png", paintArrows);
}

} // namespace assetgen
