// Checks the generated asset folder against the catalogue of what the game
// loads by name: every picture decodes at its size, the sprite sheets list
// their frames where the catalogue lays them out, the sounds are whole Ogg
// Vorbis streams of a sensible length, and the generator writes the same
// bytes every run. (GameRequestsTest checks the game's own requests.)
#include "Icons.hpp"
#include "Probes.hpp"

#include "catalogue/Pictures.hpp"
#include "catalogue/Sheets.hpp"
#include "catalogue/Sounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace assets_test {
namespace {

namespace fs = std::filesystem;
using catalogue::Cell;

const fs::path kAssets = ASSETS_DIR;

// Pixels per point as the picture file states it (1 when it does not).
double densityOf(const fs::path& file)
{
    if (file.extension() != ".png") {
        return 1;
    }
    const auto texts = pngTexts(file);
    const auto entry = texts ? texts->find("pixels per point") : std::map<std::string, std::string>::const_iterator{};
    return texts && entry != texts->end() ? std::stod(entry->second) : 1.0;
}

// The game lays pictures out in points; a picture drawn finer holds more
// pixels than points and says how many a point. Cut pictures are as large
// as their cells reach, so every cell lies inside.
TEST(Pictures, EveryCataloguePictureDecodesAtItsSizeAndDensity)
{
    std::set<std::string> files;
    for (const catalogue::Picture& pic : catalogue::allPictures()) {
        SCOPED_TRACE(pic.file);
        EXPECT_TRUE(files.insert(pic.file).second) << "listed twice";
        const std::optional<Image> image = decodePicture(kAssets / pic.file);
        ASSERT_TRUE(image.has_value()) << "missing or not decodable";
        EXPECT_EQ(image->width, pic.pixelWidth());
        EXPECT_EQ(image->height, pic.pixelHeight());
        EXPECT_DOUBLE_EQ(densityOf(kAssets / pic.file), pic.density);
    }
}

TEST(Pictures, TheBossBodiesLineUp)
{
    // The boss's transformation cuts its fourth body to the size of its third.
    const std::optional<Image> third = decodePicture(kAssets / "boss02_3.png");
    const std::optional<Image> fourth = decodePicture(kAssets / "boss02_4.png");
    ASSERT_TRUE(third && fourth);
    EXPECT_GE(fourth->width, third->width);
    EXPECT_GE(fourth->height, third->height);
}

double stretchDifference(const Image& image, int rowA, int rowB, int x0, int width)
{
    double sum = 0;
    for (int x = x0; x < x0 + width; ++x) {
        for (int c = 0; c < 3; ++c) {
            sum +=
                std::abs(image.rgba[(rowA * image.width + x) * 4 + c] - image.rgba[(rowB * image.width + x) * 4 + c]);
        }
    }
    return sum / (width * 3.0);
}

// The largest amount by which the step from the bottom row to the top row
// exceeds the steps on either side of it, over stretches of 16 pixels. A
// shape cut off at the seam shows as a step that its neighbours do not have.
double seamJump(const Image& image)
{
    const int last = image.height - 1;
    constexpr int kStretch = 16;
    double worst = 0;
    for (int x0 = 0; x0 + kStretch <= image.width; x0 += kStretch) {
        const double across = stretchDifference(image, last, 0, x0, kStretch);
        const double before = stretchDifference(image, last - 1, last, x0, kStretch);
        const double after = stretchDifference(image, 0, 1, x0, kStretch);
        worst = std::max(worst, across - 2 * std::max(before, after));
    }
    return worst;
}

// The mean brightness of the columns [first, first + count) of image.
double columnsLuma(const Image& image, int first, int count)
{
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = first; x < first + count; ++x) {
            const std::size_t i = (std::size_t(y) * image.width + x) * 4;
            sum += 0.2126 * image.rgba[i] + 0.7152 * image.rgba[i + 1] + 0.0722 * image.rgba[i + 2];
        }
    return sum / (double(image.height) * count);
}

TEST(Pictures, BattleBackgroundsReachTheFieldsShiftBeyondTheScreenAndTileTopToBottom)
{
    constexpr int kMargin = catalogue::kFieldShiftLimit;
    for (int level = 1; level <= 6; ++level) {
        const std::string file = "bg" + std::to_string(level) + ".jpg";
        SCOPED_TRACE(file);
        const std::optional<Image> image = decodePicture(kAssets / file);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, 480 + 2 * kMargin);
        ASSERT_EQ(image->height, 800);
        // Two copies leap-frog one above the other, so the bottom row must
        // run on into the top row.
        EXPECT_LT(seamJump(*image), 6.0);
        // The margins the shift uncovers are ground like the rest, not a
        // dark strip.
        const double whole = columnsLuma(*image, 0, image->width);
        EXPECT_GT(columnsLuma(*image, 0, kMargin), 0.5 * whole);
        EXPECT_GT(columnsLuma(*image, image->width - kMargin, kMargin), 0.5 * whole);
    }
}

// The backgrounds are a dusky sky under the battle: light enough to see the
// stage, and with nothing near the brightness of a shot's white core.
TEST(Pictures, BattleBackgroundsStayBelowTheShotsButAreNotNightBlack)
{
    for (int level = 1; level <= 6; ++level) {
        const std::string file = "bg" + std::to_string(level) + ".jpg";
        SCOPED_TRACE(file);
        const std::optional<Image> image = decodePicture(kAssets / file);
        ASSERT_TRUE(image.has_value());
        std::vector<double> luma;
        for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
            luma.push_back(0.2126 * image->rgba[i] + 0.7152 * image->rgba[i + 1] + 0.0722 * image->rgba[i + 2]);
        }
        double sum = 0;
        for (double l : luma) {
            sum += l;
        }
        std::sort(luma.begin(), luma.end());
        EXPECT_GE(sum / luma.size(), 40.0);
        EXPECT_LE(sum / luma.size(), 100.0);
        EXPECT_LE(luma[luma.size() * 99 / 100], 180.0);
    }
}

bool overlaps(const Cell& a, const Cell& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Sheets, FrameListsHoldTheCatalogueFramesInsideTheirTexture)
{
    for (const catalogue::Sheet& sheet : catalogue::allSheets()) {
        SCOPED_TRACE(sheet.files.list);
        std::string why;
        const std::optional<FrameList> list = readFrameList(kAssets / sheet.files.list, why);
        ASSERT_TRUE(list.has_value()) << why;
        EXPECT_EQ(list->texture, sheet.files.texture);
        const std::optional<Image> texture = decodePicture(kAssets / sheet.files.texture);
        ASSERT_TRUE(texture.has_value()) << sheet.files.texture;
        EXPECT_EQ(texture->width, sheet.width);
        EXPECT_EQ(texture->height, sheet.height);
        EXPECT_EQ(list->width, sheet.width);
        EXPECT_EQ(list->height, sheet.height);
        EXPECT_EQ(list->frames.size(), sheet.frames.size());
        for (const catalogue::SheetFrame& frame : sheet.frames) {
            const auto listed = list->frames.find(frame.name);
            ASSERT_NE(listed, list->frames.end()) << frame.name << " missing";
            EXPECT_EQ(listed->second, frame.rect) << frame.name;
        }
        for (auto a = list->frames.begin(); a != list->frames.end(); ++a) {
            const Cell& f = a->second;
            EXPECT_TRUE(f.w > 0 && f.h > 0 && f.x + f.w <= list->width && f.y + f.h <= list->height)
                << a->first << " lies outside the texture";
            for (auto b = std::next(a); b != list->frames.end(); ++b) {
                EXPECT_FALSE(overlaps(f, b->second)) << a->first << " overlaps " << b->first;
            }
        }
    }
}

// The level select shows its middle card one and a half times as large;
// the card picture is drawn at that size so that it stays sharp.
TEST(Pictures, TheEnlargedLevelCardsAreDrawnAtTheSizeTheyAreShown)
{
    const std::optional<Image> cards = decodePicture(kAssets / "levelchoice_ui04.png");
    ASSERT_TRUE(cards.has_value());
    EXPECT_DOUBLE_EQ(densityOf(kAssets / "levelchoice_ui04.png"), 1.5);
    EXPECT_EQ(cards->width, 6 * 240);
    EXPECT_GE(cards->height, 241);
}

TEST(Icons, EveryUsualSizeIsASquarePictureOfThatSize)
{
    std::set<int> sizes;
    bool maskable = false;
    for (const assetgen::IconInfo& icon : assetgen::icons()) {
        SCOPED_TRACE(icon.file);
        const std::optional<Image> image = decodePicture(kAssets / icon.file);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, icon.size);
        EXPECT_EQ(image->height, icon.size);
        const auto alphaAt = [&](int x, int y) { return image->rgba[(std::size_t(y) * icon.size + x) * 4 + 3]; };
        EXPECT_EQ(alphaAt(icon.size / 2, icon.size / 2), 255);
        if (icon.maskable) {
            // A phone cuts its own shape from the whole square: no corner
            // may be see-through.
            maskable = true;
            EXPECT_EQ(alphaAt(0, 0), 255);
            EXPECT_EQ(alphaAt(icon.size - 1, icon.size - 1), 255);
            EXPECT_EQ(icon.file.find("icons/"), std::string::npos) << "kept out of the icon theme";
            continue;
        }
        sizes.insert(icon.size);
        EXPECT_EQ(icon.file, "icons/hicolor/" + std::to_string(icon.size) + "x" + std::to_string(icon.size) +
                                 "/apps/cloudbreaker.png");
        // Transparent corners, an opaque middle.
        EXPECT_EQ(alphaAt(0, 0), 0);
    }
    for (int size : {16, 32, 48, 64, 128, 192, 256, 512}) {
        EXPECT_EQ(sizes.count(size), 1u) << size;
    }
    EXPECT_TRUE(maskable);
}

// The results lay it under their figures over a half-transparent panel: the
// battle must not show through anywhere but its rounded corners.
TEST(Pictures, TheResultsFigureBackingIsOpaque)
{
    const std::optional<Image> image = decodePicture(kAssets / catalogue::kFigureBacking.file);
    ASSERT_TRUE(image.has_value());
    constexpr int kCorner = 12;
    for (int y = 0; y < image->height; ++y)
        for (int x = kCorner; x < image->width - kCorner; ++x)
            ASSERT_EQ(image->rgba[(std::size_t(y) * image->width + x) * 4 + 3], 255) << x << ", " << y;
}

TEST(Sounds, EveryCueIsAWholeOggVorbisStreamOfSensibleLength)
{
    for (const catalogue::Sound& need : catalogue::kSounds) {
        SCOPED_TRACE(need.file);
        std::string why;
        const std::optional<VorbisStream> stream = readVorbis(kAssets / need.file, why);
        ASSERT_TRUE(stream.has_value()) << why;
        EXPECT_EQ(stream->channels, 1);
        EXPECT_TRUE(stream->sampleRate == 22050 || stream->sampleRate == 44100) << stream->sampleRate;
        if (need.isMusic) {
            EXPECT_GE(stream->seconds, 30.0);
            EXPECT_LE(stream->seconds, 120.0);
        } else {
            EXPECT_GE(stream->seconds, 0.03);
            EXPECT_LE(stream->seconds, 5.0);
        }
    }
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "assetgen-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        std::error_code ignored;
        if (!m_path.empty()) {
            fs::remove_all(m_path, ignored);
        }
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Runs the generator with the arguments (already quoted), its output and
// errors going to outputFile; returns its exit status.
int runAssetgen(const std::string& arguments, const fs::path& outputFile)
{
    // Font and drawing libraries keep caches for the whole process, which a
    // leak checker in a sanitizer build would otherwise report.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(ASSETGEN_EXE) + "' " + arguments +
                                " > '" + outputFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

int runGenerator(const fs::path& out)
{
    return runAssetgen(quoted(out), "/dev/null");
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> folderContents(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

TEST(Generator, TwoRunsWriteTheSameBytes)
{
    TempDir first;
    TempDir second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    ASSERT_EQ(runGenerator(first.path()), 0);
    ASSERT_EQ(runGenerator(second.path()), 0);
    const std::map<std::string, std::string> a = folderContents(first.path());
    const std::map<std::string, std::string> b = folderContents(second.path());
    ASSERT_FALSE(a.empty());
    std::set<std::string> namesA;
    std::set<std::string> namesB;
    for (const auto& [name, bytes] : a) {
        namesA.insert(name);
    }
    for (const auto& [name, bytes] : b) {
        namesB.insert(name);
    }
    ASSERT_EQ(namesA, namesB);
    for (const auto& [name, bytes] : a) {
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
}

TEST(Generator, HelpSaysHowToRunItAndSucceeds)
{
    TempDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    EXPECT_EQ(runAssetgen("--help", scratch.path() / "out.txt"), 0);
    const std::string help = readText(scratch.path() / "out.txt");
    EXPECT_NE(help.find("usage: assetgen OUTDIR"), std::string::npos) << help;
    EXPECT_NE(help.find("--contact-sheet FILE.png ASSETSDIR"), std::string::npos) << help;
    EXPECT_EQ(runAssetgen("--bogus", scratch.path() / "out.txt"), 2);
}

// Every file below a folder with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> folderState(const fs::path& root)
{
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            state[fs::relative(entry.path(), root).string()] = {entry.file_size(), entry.last_write_time()};
        }
    }
    return state;
}

// A review sheet is drawn from a folder that holds every asset and leaves
// it as it was; a folder that lacks one is refused and stays untouched.
TEST(Generator, ReviewSheetsOnlyReadTheirFolder)
{
    TempDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path empty = scratch.path() / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(runAssetgen("--contact-sheet " + quoted(scratch.path() / "none.png") + " " + quoted(empty),
                          scratch.path() / "out.txt"),
              1);
    EXPECT_NE(readText(scratch.path() / "out.txt").find("does not hold"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_FALSE(fs::exists(scratch.path() / "none.png"));

    const auto before = folderState(kAssets);
    for (const char* mode : {"--contact-sheet", "--bullet-sheet"}) {
        SCOPED_TRACE(mode);
        const fs::path sheet = scratch.path() / (std::string(mode + 2) + ".png");
        ASSERT_EQ(
            runAssetgen(std::string(mode) + " " + quoted(sheet) + " " + quoted(kAssets), scratch.path() / "out.txt"), 0)
            << readText(scratch.path() / "out.txt");
        const std::optional<Image> image = decodePicture(sheet);
        ASSERT_TRUE(image.has_value());
        EXPECT_GT(image->width, 1000);
    }
    EXPECT_TRUE(folderState(kAssets) == before) << "the assets folder changed";
}

} // namespace
} // namespace assets_test
