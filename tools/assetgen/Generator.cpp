/*
 * Renders pictures, icons and sprite sheets with cairo, writes the sound files, and looks for
 * files that an output folder lacks. All drawing runs through paintAndWrite, which makes the
 * canvas, calls back into a painter and hands the result to writePicture. Picture and frame
 * painters are looked up by name in the table from allPainters. The font and the match between
 * that table and the catalogue are checked in generatePictures alone, before it draws;
 * generateSheets relies on the same match without testing it.
 */
#include "Generator.hpp"

#include "Draw.hpp"
#include "Icons.hpp"
#include "ImageIo.hpp"
#include "Painters.hpp"
#include "Sounds.hpp"

#include "catalogue/Sheets.hpp"
#include "catalogue/Sounds.hpp"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Drops one reference. Cairo counts them and a context holds its own, so a surface lives until
// both owners have let go.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Painters and catalogue must name the same files: a picture without a
// painter, or a painter for a name nobody loads, is a mistake in the tool.
void checkCoverage(const PainterTable& table)
{
    // Problems are gathered rather than thrown one by one, so that a single run names all the
    // disagreements.
    std::string problems;
    std::map<std::string, bool> known;
    for (const Picture& pic : catalogue::allPictures()) {
        known[pic.file] = true;
        if (table.pictures.count(pic.file) == 0) {
            problems += std::string(" no painter for ") + pic.file + ";";
        }
    }
    for (const auto& [file, painter] : table.pictures) {
        if (known.count(file) == 0) {
            problems += " painter for unlisted " + file + ";";
        }
    }
    // Frames of all sheets share one set of names, as the painter table does: a name used on two
    // sheets is drawn by the same painter.
    std::map<std::string, bool> knownFrames;
    for (const catalogue::Sheet& sheet : catalogue::allSheets()) {
        for (const catalogue::SheetFrame& frame : sheet.frames) {
            knownFrames[frame.name] = true;
            if (table.frames.count(frame.name) == 0) {
                problems += " no painter for frame " + frame.name + ";";
            }
        }
    }
    for (const auto& [name, painter] : table.frames) {
        if (knownFrames.count(name) == 0) {
            problems += " painter for unlisted frame " + name + ";";
        }
    }
    if (!problems.empty()) {
        throw std::runtime_error("painters and catalogue disagree:" + problems);
    }
}

// Text must come out the same on every machine, so a missing font is an
// error rather than a silent fallback to whatever fontconfig finds instead.
void requireFont()
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
    // Both substitutions must come before FcFontMatch, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* family = nullptr;
    // FcFontMatch returns the closest font it has, not a failure, so the family name has to be
    // compared. The name points into match and must be read before match is destroyed.
    const bool found = match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                       std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans";
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (!found) {
        throw std::runtime_error("the font \"DejaVu Sans\" is not installed (package fonts-dejavu-core)");
    }
}

// Paints in points onto a canvas of the given pixels, density pixels a point.
void paintAndWrite(int pixelWidth, int pixelHeight, const std::filesystem::path& path,
                   const std::function<void(cairo_t*)>& paint, double density = 1)
{
    // A surface that cannot be created comes back in an error state, which passes to the context
    // made on it. Context errors stick and turn later drawing into no-ops, so the one status test
    // after paint covers creation, scaling and drawing.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
    Context cr(cairo_create(surface.get()));
    // The painter works in points: at density 2, a line to x = 100 ends at pixel 200.
    cairo_scale(cr.get(), density, density);
    paint(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + path.string() +
                                 " failed: " + cairo_status_to_string(cairo_status(cr.get())));
    }
    std::filesystem::create_directories(path.parent_path());
    writePicture(surface.get(), path.string(), density);
}

// The icon's tile on a square of the tile's darkest blue. A phone's mask
// keeps at least the circle of 80% of the side in the middle; the tile's
// rounded corners reach 148 of its 256 units from its centre, so the tile
// is drawn at 68% of the side to lie wholly inside that circle.
void paintMaskableIcon(cairo_t* cr, int size)
{
    setColor(cr, hex(0x081842));
    cairo_paint(cr);
    // At 512 pixels the tile is int(348.16) = 348 wide and starts at (512 - 348) / 2 = 82. Its
    // corners reach 148 / 256 * 348, about 201 pixels from the centre, within the circle's radius
    // of 204.8.
    const int tile = int(size * 0.68);
    cairo_save(cr);
    cairo_translate(cr, (size - tile) / 2.0, (size - tile) / 2.0);
    paintIcon(cr, tile);
    cairo_restore(cr);
}

// Writes the XML that tells where each frame lies on the sheet's texture. The rectangles are the
// same ones generateSheets draws into, so list and texture must come from the same catalogue.
void writeFrameList(const catalogue::Sheet& sheet, const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as a single newline on every platform.
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<spritesheet texture=\"" << sheet.files.texture << "\" width=\"" << sheet.width << "\" height=\""
        << sheet.height << "\">\n";
    for (const catalogue::SheetFrame& frame : sheet.frames) {
        out << "  <frame name=\"" << frame.name << "\" x=\"" << frame.rect.x << "\" y=\"" << frame.rect.y << "\" w=\""
            << frame.rect.w << "\" h=\"" << frame.rect.h << "\"/>\n";
    }
    out << "</spritesheet>\n";
    // A failed open leaves the stream in its failed state and turns the writes above into no-ops,
    // so testing once here catches that too.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

void generatePictures(const std::filesystem::path& outDir)
{
    // Both checks come before the first file is written, so a missing font or painter leaves the
    // folder as it was.
    requireFont();
    const PainterTable table = allPainters();
    checkCoverage(table);
    for (const Picture& pic : catalogue::allPictures()) {
        // The canvas is sized in pixels, while the painter gets the picture itself and draws in
        // its points; density links the two.
        paintAndWrite(
            pic.pixelWidth(), pic.pixelHeight(), outDir / pic.file,
            [&](cairo_t* cr) { table.pictures.at(pic.file)(cr, pic); }, pic.density);
    }
}

void generateIcons(const std::filesystem::path& outDir)
{
    for (const IconInfo& icon : icons()) {
        // Density stays at 1, so the icon painters work directly in pixels.
        paintAndWrite(icon.size, icon.size, outDir / icon.file, [&](cairo_t* cr) {
            if (icon.maskable) {
                paintMaskableIcon(cr, icon.size);
            } else {
                paintIcon(cr, icon.size);
            }
        });
    }
}

void generateSheets(const std::filesystem::path& outDir)
{
    const PainterTable table = allPainters();
    for (const catalogue::Sheet& sheet : catalogue::allSheets()) {
        paintAndWrite(sheet.width, sheet.height, outDir / sheet.files.texture, [&](cairo_t* cr) {
            for (const catalogue::SheetFrame& frame : sheet.frames) {
                // The painter is given the frame's width and height but not its x and y; placing
                // it on the texture is left to inCell.
                inCell(cr, frame.rect, [&] { table.frames.at(frame.name)(cr, frame.rect.w, frame.rect.h); });
            }
        });
        writeFrameList(sheet, outDir / sheet.files.list);
    }
}

void generateSounds(const std::filesystem::path& outDir)
{
    // Pictures get their folders in paintAndWrite. Sounds do not pass through it, so theirs is
    // made here.
    std::filesystem::create_directories(outDir / "music");
    for (const catalogue::Sound& sound : catalogue::kSounds) {
        writeSound(sound.file, outDir / sound.file);
    }
}

// Looks for files in the order pictures, sheets, sounds, icons and returns the name relative to
// outDir. It tests presence alone: an empty or outdated file counts as there, a folder of the same
// name does not.
std::optional<std::string> firstMissingAsset(const std::filesystem::path& outDir)
{
    std::vector<std::string> files;
    for (const Picture& pic : catalogue::allPictures()) {
        files.push_back(pic.file);
    }
    for (const catalogue::Sheet& sheet : catalogue::allSheets()) {
        files.push_back(sheet.files.texture);
        files.push_back(sheet.files.list);
    }
    for (const catalogue::Sound& sound : catalogue::kSounds) {
        files.push_back(sound.file);
    }
    for (const IconInfo& icon : icons()) {
        files.push_back(icon.file);
    }
    for (const std::string& file : files) {
        if (!std::filesystem::is_regular_file(outDir / file)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace assetgen
