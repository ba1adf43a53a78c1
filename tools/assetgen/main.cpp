// assetgen OUTDIR
// assetgen --contact-sheet FILE.png OUTDIR
//
// Draws every picture of the game, writes the two sprite sheets with their
// frame lists and synthesises every sound into OUTDIR (sounds in
// OUTDIR/music/). With --contact-sheet it also draws a review sheet of all
// pictures; when OUTDIR already holds every file, only the sheet is drawn.
#include "ContactSheet.hpp"
#include "Generator.hpp"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: assetgen OUTDIR\n"
                         "       assetgen --contact-sheet FILE.png OUTDIR\n");
    return 2;
}

void generateAll(const std::filesystem::path& outDir)
{
    std::filesystem::create_directories(outDir);
    assetgen::generatePictures(outDir);
    assetgen::generateSheets(outDir);
    assetgen::generateSounds(outDir);
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path outDir;
    std::filesystem::path contactSheet;
    if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) {
        outDir = argv[1];
    } else if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
        contactSheet = argv[2];
        outDir = argv[3];
    } else {
        return usage();
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        if (contactSheet.empty() || !assetgen::allAssetsExist(outDir)) {
            generateAll(outDir);
        }
        if (!contactSheet.empty()) {
            assetgen::writeContactSheet(outDir, contactSheet);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: done in %.2f s\n", seconds);
    // Frees the font and drawing caches so that leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return 0;
}
