// Draws every picture of the game, writes the two sprite sheets with their
// frame lists, synthesises every sound and draws the game's icons; or draws
// a review sheet from a folder that already holds all of them.
#include "ContactSheet.hpp"
#include "Generator.hpp"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kUsage = "usage: assetgen OUTDIR\n"
                               "       assetgen --contact-sheet FILE.png ASSETSDIR\n"
                               "       assetgen --bullet-sheet FILE.png ASSETSDIR\n"
                               "       assetgen --help\n"
                               "\n"
                               "OUTDIR receives every picture, both sprite sheets with their frame lists,\n"
                               "every sound (under music/) and the icons (under icons/hicolor/).\n"
                               "--contact-sheet draws every picture of ASSETSDIR with its cells into\n"
                               "FILE.png; --bullet-sheet draws every bullet over each battle background and\n"
                               "over each of the boss's bodies.\n"
                               "Both only read ASSETSDIR, which must already hold every asset.\n";

void generateAll(const std::filesystem::path& outDir)
{
    std::filesystem::create_directories(outDir);
    assetgen::generatePictures(outDir);
    assetgen::generateSheets(outDir);
    assetgen::generateSounds(outDir);
    assetgen::generateIcons(outDir);
}

// A review sheet is drawn from what the folder holds; nothing is made there.
void requireComplete(const std::filesystem::path& assetsDir)
{
    if (const auto missing = assetgen::firstMissingAsset(assetsDir)) {
        throw std::runtime_error(assetsDir.string() + " does not hold " + *missing + "; run assetgen " +
                                 assetsDir.string() + " first");
    }
}

void reportTime(std::chrono::steady_clock::time_point started)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: done in %.2f s\n", seconds);
}

int run(int argc, char** argv)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && first.rfind('-', 0) != 0) {
        generateAll(argv[1]);
        reportTime(started);
        return 0;
    }
    if (argc == 4 && (first == "--contact-sheet" || first == "--bullet-sheet")) {
        requireComplete(argv[3]);
        if (first == "--contact-sheet") {
            assetgen::writeContactSheet(argv[3], argv[2]);
        } else {
            assetgen::writeBulletSheet(argv[3], argv[2]);
        }
        reportTime(started);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int status = 1;
    try {
        status = run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
    }
    // Frees the font and drawing caches so that leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}
