#include "ContactSheet.hpp"

#include "Draw.hpp"
#include "Icons.hpp"
#include "ImageIo.hpp"
#include "SceneArt.hpp"

#include "catalogue/Pictures.hpp"
#include "catalogue/Sheets.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kTile = 240; // room for a picture in one tile
constexpr int kLabel = 18; // height of the name below it
constexpr int kPad = 10;
constexpr int kColumns = 7;

// What drawEntry needs for one tile: a file relative to the assets folder, the cells to outline
// (possibly none) and the pixels per point by which those cells are scaled.
struct Entry {
    std::string file;
    std::vector<Cell> cells;
    double density = 1;
};

std::vector<Entry> entries()
{
    std::vector<Entry> out;
    for (const Picture& pic : catalogue::allPictures()) {
        out.push_back({pic.file, {pic.cells.begin(), pic.cells.end()}, pic.density});
    }
    for (const catalogue::Sheet& sheet : catalogue::allSheets()) {
        Entry entry{sheet.files.texture, {}};
        for (const catalogue::SheetFrame& frame : sheet.frames) {
            entry.cells.push_back(frame.rect);
        }
        out.push_back(entry);
    }
    for (const IconInfo& icon : icons()) {
        out.push_back({icon.file, {}});
    }
    return out;
}

// A sheet of `count` tiles of tileW x tileH, `columns` to a row, kPad apart
// on a dark ground; drawTile paints tile i with its top-left corner at (x, y).
void writeTiles(const std::filesystem::path& sheetFile, int count, int columns, int tileW, int tileH,
                const std::function<void(cairo_t*, int, double, double)>& drawTile)
{
    // Rounds up so that a part-filled last row gets its space: 15 tiles in 7 columns give 21 / 7 =
    // 3 rows.
    const int rows = (count + columns - 1) / columns;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * (tileW + kPad) + kPad, rows * (tileH + kPad) + kPad);
    cairo_t* cr = cairo_create(surface);
    setColor(cr, hex(0x1c1e2a));
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        // With 240x258 tiles in 7 columns, tile 9 is in column 2 of row 1 and lands at (10 + 2 *
        // 250, 10 + 268) = (510, 278).
        drawTile(cr, i, kPad + (i % columns) * (tileW + kPad), kPad + (i / columns) * (tileH + kPad));
    }
    // The surface is reference counted, so it outlives the context and can still be written.
    cairo_destroy(cr);
    writePicture(surface, sheetFile.string());
    cairo_surface_destroy(surface);
}

struct SurfaceCloser {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using LoadedPicture = std::unique_ptr<cairo_surface_t, SurfaceCloser>;

LoadedPicture readAsset(const std::filesystem::path& dir, const std::string& file)
{
    return LoadedPicture(readPicture((dir / file).string()));
}

// Grey checks show where a picture is transparent.
void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    setColor(cr, hex(0x5a5a66));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    setColor(cr, hex(0x74747f));
    for (double cy = 0; cy < h; cy += 8) {
        // Odd rows start 8 further right, and the step of 16 leaves every other check in the
        // ground colour.
        for (double cx = (static_cast<int>(cy / 8) % 2) * 8; cx < w; cx += 16) {
            // Trimmed at the right and bottom, so the checks end exactly where the picture does.
            cairo_rectangle(cr, x + cx, y + cy, std::min(8.0, w - cx), std::min(8.0, h - cy));
        }
    }
    cairo_fill(cr);
}

void drawEntry(cairo_t* cr, const Entry& entry, const std::filesystem::path& dir, double x, double y)
{
    const LoadedPicture asset = readAsset(dir, entry.file);
    cairo_surface_t* picture = asset.get();
    const double w = cairo_image_surface_get_width(picture);
    const double h = cairo_image_surface_get_height(picture);
    // Small sprites are shown twice their size so that they can be judged.
    const double scale = std::min(2.0, std::min(kTile / w, kTile / h));
    const double ox = x + (kTile - w * scale) / 2;
    const double oy = y + (kTile - h * scale) / 2;
    checkerboard(cr, ox, oy, w * scale, h * scale);
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1 / scale);
    setColor(cr, hex(0xff2d6f, 0.9));
    // Cells are in points; a picture drawn finer holds density pixels a point.
    const double d = entry.density;
    for (const Cell& cell : entry.cells) {
        cairo_rectangle(cr, cell.x * d + 0.5 / scale, cell.y * d + 0.5 / scale, cell.w * d - 1 / scale,
                        cell.h * d - 1 / scale);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    TextStyle label;
    label.outlineWidth = 0;
    label.shadow = 0;
    label.top = label.bottom = hex(0xe8ecff);
    label.maxWidth = kTile;
    const std::string caption =
        entry.file + "  " + std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h));
    drawText(cr, caption, x + kTile / 2.0, y + kTile + kLabel / 2.0 + 2, 11, label);
}

} // namespace

void writeContactSheet(const std::filesystem::path& assetsDir, const std::filesystem::path& sheetFile)
{
    const std::vector<Entry> all = entries();
    writeTiles(sheetFile, static_cast<int>(all.size()), kColumns, kTile, kTile + kLabel,
               [&](cairo_t* cr, int i, double x, double y) { drawEntry(cr, all[i], assetsDir, x, y); });
}

namespace {

constexpr int kStages = 6;
constexpr int kBulletSheetColumns = 5;
constexpr int kBulletSpacingX = 30;
constexpr int kBulletSpacingY = 40;
// Where a boss tile shows the boss: at the top, as it fights.
constexpr double kBossTop = 20;

// One background (with the boss over it, when given) and every bullet frame
// repeated over it in rows, the player's and the enemy's taking turns, so
// that each lands on light and on dark ground somewhere.
void drawStageWithBullets(cairo_t* cr, const std::filesystem::path& dir, int level, const char* boss, double x,
                          double y)
{
    // The screen's part of the background, as the battle shows it unshifted.
    const std::string stage = "bg" + std::to_string(level) + ".jpg";
    const LoadedPicture background = readAsset(dir, stage);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kScreenW, kScreenH);
    cairo_clip(cr);
    cairo_set_source_surface(cr, background.get(), x - kStageMargin, y);
    cairo_paint(cr);
    if (boss) {
        const LoadedPicture body = readAsset(dir, boss);
        cairo_set_source_surface(cr, body.get(), x + (kScreenW - cairo_image_surface_get_width(body.get())) / 2.0,
                                 y + kBossTop);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    const std::vector<catalogue::Sheet> all = catalogue::allSheets();
    std::vector<LoadedPicture> textures;
    for (const catalogue::Sheet& sheet : all) {
        textures.push_back(readAsset(dir, sheet.files.texture));
    }
    int row = 0;
    for (int cy = kBulletSpacingY / 2; cy < kScreenH; cy += kBulletSpacingY, ++row) {
        const std::size_t which = row % all.size();
        const std::vector<catalogue::SheetFrame>& frames = all[which].frames;
        int column = row * 5;
        for (int cx = kBulletSpacingX / 2; cx < kScreenW; cx += kBulletSpacingX, ++column) {
            const Cell& f = frames[column % frames.size()].rect;
            const double left = x + cx - f.w / 2.0;
            const double top = y + cy - f.h / 2.0;
            cairo_save(cr);
            cairo_rectangle(cr, left, top, f.w, f.h);
            cairo_clip(cr);
            cairo_set_source_surface(cr, textures[which].get(), left - f.x, top - f.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    TextStyle label;
    label.maxWidth = kScreenW;
    drawText(cr, boss ? std::string(boss) + " over " + stage : stage, x + kScreenW / 2.0,
             y + kScreenH + kLabel / 2.0 + 2, 12, label);
}

} // namespace

void writeBulletSheet(const std::filesystem::path& assetsDir, const std::filesystem::path& sheetFile)
{
    const int bosses = static_cast<int>(std::size(catalogue::kBossBodies));
    writeTiles(sheetFile, kStages + bosses, kBulletSheetColumns, kScreenW, kScreenH + kLabel,
               [&](cairo_t* cr, int i, double x, double y) {
                   if (i < kStages) {
                       drawStageWithBullets(cr, assetsDir, i + 1, nullptr, x, y);
                   } else {
                       drawStageWithBullets(cr, assetsDir, 1, catalogue::kBossBodies[i - kStages].file, x, y);
                   }
               });
}

} // namespace assetgen
