// The main menu picture with its three buttons, and the two title pages.
#include "Draw.hpp"
#include "Painters.hpp"
#include "SceneArt.hpp"
#include "TerrainArt.hpp"
#include "UiArt.hpp"

#include <cmath>

namespace assetgen {
namespace {

// What stands where the three main menu buttons go: the sky alone, so that
// the buttons (opaque JPEGs) blend into the menu picture.
constexpr double kButtonY[] = {526, 594, 666};

// The sky goes down first, then the plane and the logo over it. paintMainButton repaints the same
// sky behind its buttons, so a new layer added here across the button rows has to be added there
// as well.
void paintMainMenu(cairo_t* cr, const Picture&)
{
    paintMenuSky(cr);
    paintHeroPlane(cr, 240, 360, 1.6);
    paintLogo(cr, 240, 170, 430);
}

// The index runs from 0 to 2 and picks row, caption and colour together. Nothing checks it, so the
// three arrays must stay equally long and in the same order.
void paintMainButton(cairo_t* cr, const Picture& pic, int index)
{
    static const char* kCaptions[] = {"START", "UPGRADE", "HELP"};
    static const Color kColors[] = {hex(0x2fa84a), hex(0x2f7fe0), hex(0xe08a1f)};
    const double top = kButtonY[index] - pic.height / 2.0;
    const double left = (kScreenW - pic.width) / 2.0;
    cairo_save(cr);
    // Shifts the sky so that the strip behind this button lands on the button's own canvas. A
    // picture 300 wide and 60 high at index 0 has left 90 and top 496, so the menu's pixel (90,
    // 496) falls on (0, 0).
    cairo_translate(cr, -left, -top);
    paintMenuSky(cr);
    cairo_restore(cr);
    // Drawn after the restore, in the button's own coordinates. The inset of 8 and 4 pixels leaves
    // a rim of sky to join the menu picture.
    buttonBody(cr, 8, 4, pic.width - 16, pic.height - 8, kColors[index], false, 22);
    label(cr, kCaptions[index], pic.width, pic.height, 28, titleText(), 24);
}

void paintTitlePage(cairo_t* cr, const Picture&)
{
    paintMenuSky(cr);
    // Speed lines streaming past the climbing plane.
    Rng rng("ready_page1");
    setColor(cr, hex(0xffffff, 0.3));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 24; ++i) {
        // Even lines go to the left and odd ones to the right, 110 to 220 pixels from the middle.
        // That keeps x within 20 to 130 or 350 to 460, clear of the plane's centre.
        double side = i % 2 == 0 ? -1 : 1;
        double x = 240 + side * rng.range(110, 220);
        double y = rng.range(300, 640);
        double l = rng.range(40, 110);
        cairo_set_line_width(cr, rng.range(1, 3));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + l);
        cairo_stroke(cr);
    }
    glow(cr, 240, 470, 150, hex(0x8fe8ff, 0.35));
    paintHeroPlane(cr, 240, 470, 2.6);
    paintLogo(cr, 240, 150, 440);
    TextStyle line;
    line.outlineWidth = 3;
    drawText(cr, "Break through the storm", 240, 700, 26, line);
}

void paintStoryPage(cairo_t* cr, const Picture&)
{
    Pattern sky = linear(0, 0, 0, kScreenH, {{0, hex(0x05040c)}, {0.6, hex(0x241a3c)}, {1, hex(0x4a2440)}});
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    Rng rng("ready_page2");
    // The clouds and the enemy positions below draw on one random sequence, so another number of
    // clusters also moves the enemies.
    cloudPuffs(cr, rng, 10, hex(0x0b0716, 0.5), 90);
    glow(cr, 240, 210, 220, hex(0xff3050, 0.22));
    paintBossSprite(cr, 240, 220, 0.75);
    for (int i = 0; i < 6; ++i) {
        double x = 60 + i * 72 + rng.range(-10, 10);
        double y = 420 + (i % 2) * 40 + rng.range(-10, 10);
        // For i from 0 to 5 this gives types 7, 1, 6, 7, 6, 1, on two rows 40 pixels apart.
        paintEnemySprite(cr, i % 3 == 0 ? 7 : (i % 2 ? 1 : 6), x, y, 0.8);
    }
    glow(cr, 240, 700, 60, hex(0x8fe8ff, 0.5));
    paintHeroPlane(cr, 240, 690, 1.0);
    // Painted after the planes so that it covers whatever reaches into it, and before the text it
    // carries. The text's width limit of 390 leaves 15 pixels free at either side of the 420.
    panel(cr, 30, 528, 420, 100, 14, 0.85);
    TextStyle line;
    line.outlineWidth = 2.5;
    line.maxWidth = 390;
    drawText(cr, "The Storm Fleet has sealed the sky.", 240, 562, 22, line);
    drawText(cr, "One pilot can still break through.", 240, 596, 22, line);
}

// A bank of clouds whose puffs rise from a solid body, lit from above.
void cloudBank(cairo_t* cr, Rng& rng, double y, double r, Color lit, Color body, Color shade)
{
    cairo_rectangle(cr, 0, y, kScreenW, kScreenH - y);
    cairo_set_source(cr, linear(0, y, 0, kScreenH, {{0, body}, {1, shade}}).get());
    cairo_fill(cr);
    // Starts and ends one radius outside the screen so that the bank has no bare edge. Steps are
    // at most 0.75 r and radii at least 0.6 r, so neighbours always overlap: with r = 16 the steps
    // are 7.2 to 12 and the radii 9.6 to 20.8.
    for (double x = -r; x < kScreenW + r; x += r * rng.range(0.45, 0.75)) {
        const double rr = r * rng.range(0.6, 1.3);
        // Bigger puffs sit higher, which makes the top edge uneven while their lower parts stay
        // sunk in the solid body.
        const double cy = y - rr * 0.25 + rng.range(-0.15, 0.15) * r;
        // The bright spot lies up and to the left of the puff's centre. The gradient ends in the
        // body colour, the one the rectangle starts with at y, so the puffs melt into it.
        Pattern puff = radial(x - rr * 0.15, cy - rr * 0.6, rr * 0.1, rr * 1.3,
                              {{0, lit}, {0.45, mix(lit, body, 0.45)}, {1, body}});
        cairo_set_source(cr, puff.get());
        cairo_arc(cr, x, cy, rr, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

} // namespace

void addTitlePainters(PainterTable& table)
{
    table.add("main_newbg.jpg", paintMainMenu);
    for (int i = 0; i < 3; ++i) {
        // File names count from 1 and painter indices from 0. The lambda copies i, because it runs
        // long after this loop has ended.
        table.add("main_button" + std::to_string(i + 1) + ".jpg",
                  [i](cairo_t* cr, const Picture& s) { paintMainButton(cr, s, i); });
    }
    table.add("ready_page1.jpg", paintTitlePage);
    table.add("ready_page2.jpg", paintStoryPage);
}

// Paints from back to front: gradient, stars, the low sun's glow, wisps, then the cloud banks.
// Stars, wisps and clouds have a random sequence each, so changing the number of stars leaves the
// clouds where they are.
void paintMenuSky(cairo_t* cr)
{
    Pattern sky = linear(0, 0, 0, kScreenH,
                         {{0, hex(0x070b26)},
                          {0.35, hex(0x24286a)},
                          {0.55, hex(0x7a3a7a)},
                          {0.66, hex(0xf0785a)},
                          {0.72, hex(0xffc078)},
                          {1, hex(0xffd8a0)}});
    cairo_set_source(cr, sky.get());
    cairo_paint(cr);
    Rng stars("stars");
    for (int i = 0; i < 70; ++i) {
        double x = stars.range(0, kScreenW);
        double y = stars.range(0, 300);
        glow(cr, x, y, stars.range(1, 2.5), hex(0xffffff, stars.range(0.3, 0.9)));
    }
    glow(cr, 240, 560, 260, hex(0xfff0c0, 0.6));
    // Wisps high in the sunset.
    Rng wisps("wisps");
    for (int i = 0; i < 7; ++i) {
        double x = wisps.range(0, kScreenW);
        double y = wisps.range(390, 500);
        double w = wisps.range(60, 140);
        ellipse(cr, x, y, w, w * 0.07);
        setColor(cr, hex(0xffc0c8, 0.25));
        cairo_fill(cr);
    }
    // A sea of clouds, far banks small and pale, near banks big and in shade.
    Rng rng("menu clouds");
    struct Bank {
        double y;
        double r;
        unsigned lit;
        unsigned body;
        unsigned shade;
    };
    const Bank banks[] = {{552, 16, 0xfff0d8, 0xf4c2a8, 0xe8a8a0},
                          {585, 24, 0xffe4c8, 0xeaa6a0, 0xd08a98},
                          {630, 34, 0xffd6b8, 0xd88c9a, 0xb07090},
                          {695, 46, 0xffc8b0, 0xc07490, 0x8a5a80},
                          {775, 60, 0xf4b0a8, 0x9a5c86, 0x5a3a6a}};
    // The order of the table matters: a bank fills everything from its y down to the bottom edge,
    // so a nearer bank must come after the farther ones it hides. The banks share one sequence, so
    // a change to one reshapes those after it.
    for (const Bank& bank : banks) {
        cloudBank(cr, rng, bank.y, bank.r, hex(bank.lit), hex(bank.body), hex(bank.shade));
    }
}

void paintLogo(cairo_t* cr, double cx, double cy, double width)
{
    // A cloud behind the word, with a jet bursting out of it on a contrail.
    const double half = width * 0.42;
    Rng rng("logo");
    std::vector<Point> puffs;
    std::vector<double> radii;
    // Positions and radii are fixed before any drawing, because both passes below need the same
    // puffs. A width of 440 gives half = 184.8 and 15 puffs.
    for (double x = cx - half; x <= cx + half; x += 26) {
        puffs.push_back({x, cy - 8 + rng.range(-8, 4)});
        radii.push_back(rng.range(24, 36));
    }
    // The first pass fills the puffs 3 pixels larger in the outline colour, the second covers them
    // with the gradient. Outlining puff by puff would leave rims inside the cloud.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            cairo_arc(cr, puffs[i].x, puffs[i].y, radii[i] + (pass == 0 ? 3 : 0), 0, 2 * M_PI);
            // Without a new sub-path cairo would join the end of this circle to the start of the
            // next with a straight line.
            cairo_new_sub_path(cr);
        }
        if (pass == 0) {
            setColor(cr, palette::outline);
        } else {
            cairo_set_source(cr, linear(0, cy - 44, 0, cy + 28, {{0, hex(0xffffff)}, {1, hex(0xa8c8f0)}}).get());
        }
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - half - 10, cy + 40);
    // The trail ends at (cx + half + 6, cy - 58), the point where the glow and the plane are
    // placed below; the three must move together.
    cairo_curve_to(cr, cx - half * 0.2, cy + 30, cx + half * 0.5, cy - 10, cx + half + 6, cy - 58);
    cairo_set_source(cr, linear(cx - half, 0, cx + half, 0, {{0, hex(0x4fe3ff, 0)}, {1, hex(0xc8f8ff, 0.95)}}).get());
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    glow(cr, cx + half + 6, cy - 58, 26, hex(0xffffff, 0.9));
    cairo_save(cr);
    // Moving the origin first makes the plane turn about its own centre, by 0.75 radians or about
    // 43 degrees clockwise.
    cairo_translate(cr, cx + half + 6, cy - 58);
    cairo_rotate(cr, 0.75);
    paintHeroPlane(cr, 0, 0, 0.32);
    cairo_restore(cr);
    TextStyle style;
    style.top = hex(0xffffff);
    style.bottom = hex(0x58c0ff);
    style.outline = hex(0x0a1a3a);
    style.outlineWidth = 5;
    style.shadow = 4;
    style.maxWidth = width - 20;
    drawText(cr, "Cloudbreaker", cx, cy + 6, 64, style);
}

void paintIcon(cairo_t* cr, int size)
{
    // Drawn on a 256-unit tile. The small sizes show the plane larger and
    // the clouds fainter, so that it still reads at 16 pixels.
    constexpr double kTile = 256;
    const bool small = size <= 32;
    cairo_save(cr);
    cairo_scale(cr, size / kTile, size / kTile);
    roundedRect(cr, 8, 8, 240, 240, 52);
    cairo_set_source(cr, linear(0, 8, 0, 248, {{0, hex(0x2f86e8)}, {0.55, hex(0x123f8c)}, {1, hex(0x081842)}}).get());
    // The path is kept because the clip below uses it too. The clip stops the cloud glows, which
    // reach past the tile's lower edge.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Rng rng("icon clouds");
    for (int i = 0; i < 9; ++i) {
        glow(cr, rng.range(10, 246), rng.range(170, 250), rng.range(36, 60), hex(0xe8f4ff, small ? 0.3 : 0.55));
    }
    glow(cr, 128, 118, 104, hex(0x8fe8ff, small ? 0.25 : 0.45));
    paintHeroPlane(cr, 128, 128, small ? 1.85 : 1.5);
    // Ends the clip before the outline is drawn; otherwise the outer half of the 8-unit stroke
    // would be cut off. The clip has used up the path, so the tile is traced again.
    cairo_restore(cr);
    roundedRect(cr, 8, 8, 240, 240, 52);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    roundedRect(cr, 16, 16, 224, 224, 45);
    setColor(cr, withAlpha(palette::white, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace assetgen
