// What the game itself asks for. The game is launched as the host launches
// it, on the recording render device, over the generated assets, and taken
// along its paths: the title, the main menu, the help pages, the upgrade
// screen, the level select, the loading step, and a battle of every level
// with its pause overlay, its upgrade screen and its results. Every picture
// it loads, every rectangle it draws from one, every sheet frame and every
// sound it asks for must be in the catalogue and in the assets folder, and
// every rectangle drawn from a cut picture must be one of its cells.
#include "EngineTestSupport.hpp"

#include "app/GameApp.hpp"
#include "app/Globals.hpp"
#include "app/SurfaceEntry.hpp"
#include "data/APPData.hpp"

#include "catalogue/Pictures.hpp"
#include "catalogue/Sheets.hpp"
#include "catalogue/Sounds.hpp"

#include "engine/Application.hpp"
#include "engine/FileUtils.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/Settings.hpp"
#include "engine/TouchDispatcher.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kAssets = ASSETS_DIR;

// A rectangle in a texture's pixels, comparable.
using PixelRect = std::tuple<float, float, float, float>;

PixelRect pixelsOf(const engine::Rect& r)
{
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

PixelRect pixelsOf(const catalogue::Cell& cell, double density)
{
    return {float(cell.x * density), float(cell.y * density), float(cell.w * density), float(cell.h * density)};
}

std::string describe(const PixelRect& r)
{
    const auto [x, y, w, h] = r;
    std::ostringstream out;
    out << "(" << x << ", " << y << ", " << w << ", " << h << ")";
    return out.str();
}

// The name of a file of the assets folder from its full path.
std::string assetName(const std::string& path)
{
    return fs::path(path).lexically_relative(kAssets).generic_string();
}

class GameRequests : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        m_data = fs::temp_directory_path() / ("cb-requests-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        // The game copies its level file into the writable folder only when
        // none is there: this one has every enemy type in a short level.
        fs::copy_file(TOUR_LEVEL_FILE, m_data / "level.xml");
        director().fileUtils().setAssetsRoot(kAssets);
        director().fileUtils().setWritablePath(m_data.string());
        director().settings().setKnownKeys(GameApp::savedKeys());
        director().settings().open((m_data / "settings.xml").string());
        // Launch attaches the view itself, as on the first surface.
        director().setOpenGLView(nullptr);
    }

    void TearDown() override
    {
        delete engine::Application::instance();
        APPData::purge();
        DirectorTest::TearDown();
        fs::remove_all(m_data);
    }

    // Frames as the host runs them, each drawn and its draws kept.
    void wait(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            for (const cbtest::DrawCall& call : drawFrame()) {
                const auto* texture = renderDevice.info(call.texture);
                if (call.kind == cbtest::DrawCall::Kind::Texture && texture && !texture->isText)
                    m_drawn[assetName(texture->name)].insert(pixelsOf(call.source));
            }
        }
    }

    void tap(float x, float y)
    {
        auto& touches = director().touchDispatcher();
        touches.touchBegan({x, y});
        touches.touchEnded({x, y});
        wait(1);
    }

    // A finger held down for some frames and lifted where it went down.
    void hold(engine::Vec2 at, int frames)
    {
        auto& touches = director().touchDispatcher();
        touches.touchBegan(at);
        wait(frames);
        touches.touchEnded(at);
        wait(1);
    }

    void drag(engine::Vec2 from, engine::Vec2 to, int steps)
    {
        auto& touches = director().touchDispatcher();
        touches.touchBegan(from);
        for (int i = 1; i <= steps; ++i) {
            wait(1);
            touches.touchMoved(from + (to - from) * (float(i) / float(steps)));
        }
        touches.touchEnded(to);
        wait(1);
    }

    void press(engine::KeyCode key)
    {
        director().keyboardDispatcher().keyPressed(key);
        director().keyboardDispatcher().keyReleased(key);
        wait(1);
    }

    // Steps until the battle's results are up; false when they do not come.
    bool playToResults()
    {
        for (int i = 0; i < 60 * 120; ++i) {
            if (CurrentTag == kTagResults)
                return true;
            wait(1);
        }
        return false;
    }

    // From the main menu into the battle of a level, through the level
    // select's carousel and the loading screen.
    void openLevel(int level)
    {
        tap(240, 274);
        wait(30);
        for (int card = 1; card < level; ++card) {
            drag({300, 400}, {200, 400}, 5);
            wait(30);
        }
        tap(240, 400);
        wait(60);
    }

    // A battle from its start: the transformation, bombs, the pause overlay
    // with the upgrade screen over it, and the battle's own upgrade button.
    void fightABit()
    {
        wait(200);
        press(engine::KeyCode::T);
        press(engine::KeyCode::T);
        wait(120);
        press(engine::KeyCode::Space);
        press(engine::KeyCode::Space);
        wait(30);
        press(engine::KeyCode::P);
        wait(20);
        tap(240, 400);
        wait(30);
        tap(432, 736);
        wait(30);
        tap(240, 480);
        wait(30);
        tap(430.5f, 127.3f);
        wait(30);
        tap(432, 736);
        wait(30);
    }

    // From a battle back to the main menu through the pause overlay.
    void leaveBattle()
    {
        press(engine::KeyCode::P);
        wait(20);
        tap(240, 320);
        wait(40);
    }

    void tour()
    {
        onSurfaceCreated(480, 800);
        wait(2);
        tap(240, 400);
        wait(10);
        tap(240, 400);
        wait(40);

        // The help pages, each one, and back.
        tap(240, 134);
        wait(60);
        drag({300, 400}, {250, 400}, 3);
        wait(60);
        drag({300, 400}, {250, 400}, 3);
        wait(60);
        director().keypadDispatcher().dispatchBack();
        wait(40);

        // The upgrade screen: the notice of too little gold, then gold
        // from the packs buys every level, the preview plane showing each.
        tap(240, 206);
        wait(30);
        tap(408, 656);
        wait(5);
        tap(240, 360);
        for (int pack = 0; pack < 5; ++pack)
            hold({360, 78}, 5);
        const float rowY[] = {656, 584, 512, 440, 368};
        for (float y : rowY) {
            for (int level = 0; level < 4; ++level) {
                tap(408, y);
                hold({240, y}, 20);
            }
        }
        tap(432, 736);
        wait(40);

        // Levels 1 and 2 to their results, each continuing into the next.
        openLevel(1);
        fightABit();
        ASSERT_TRUE(playToResults()) << "level 1";
        wait(60);
        tap(390, 51);
        wait(60);
        fightABit();
        ASSERT_TRUE(playToResults()) << "level 2";
        wait(60);
        tap(390, 51);
        wait(60);
        // Levels 3 to 5 from the level select, each left through the pause
        // overlay; level 6 to its results and the upgrade screen over them.
        fightABit();
        leaveBattle();
        for (int level = 4; level <= 6; ++level) {
            openLevel(level);
            fightABit();
            if (level < 6)
                leaveBattle();
        }
        ASSERT_TRUE(playToResults()) << "level 6";
        wait(60);
        tap(352.5f, 225.2f);
        wait(40);
        tap(432, 736);
        wait(40);
    }

    fs::path m_data;
    // Every rectangle drawn, by the picture's name in the assets folder.
    std::map<std::string, std::set<PixelRect>> m_drawn;
};

TEST_F(GameRequests, EverythingTheGameAsksForIsInTheCatalogueAndTheAssets)
{
    std::map<std::string, catalogue::Picture> pictures;
    for (const catalogue::Picture& picture : catalogue::allPictures())
        pictures.emplace(picture.file, picture);
    std::map<std::string, catalogue::Sheet> sheets;
    for (const catalogue::Sheet& sheet : catalogue::allSheets())
        sheets.emplace(sheet.files.texture, sheet);

    cbtest::LogCapture log;
    tour();
    if (HasFatalFailure())
        return;
    // A picture, frame list or frame that is not there is logged.
    std::set<std::string> missing;
    for (const std::string& line : cbtest::lines(log.text()))
        for (const char* complaint : {"cannot load picture", "no sprite frame named", "not loaded"})
            if (line.find(complaint) != std::string::npos)
                missing.insert(line);
    for (const std::string& line : missing)
        ADD_FAILURE() << line;

    // Every picture loaded is one the catalogue lists and the folder holds.
    std::set<std::string> loaded;
    for (const std::string& path : renderDevice.loadedPaths())
        loaded.insert(assetName(path));
    for (const std::string& name : loaded) {
        EXPECT_TRUE(pictures.count(name) || sheets.count(name)) << name << " is not in the catalogue";
        EXPECT_TRUE(fs::is_regular_file(fs::path(kAssets) / name)) << name << " is not in the assets";
    }

    // Every rectangle drawn from a cut picture is one of its cells; from a
    // whole one, a part of it; from a sheet, one of its frames.
    for (const auto& [name, rects] : m_drawn) {
        SCOPED_TRACE(name);
        std::set<PixelRect> allowed;
        float width = 0;
        float height = 0;
        if (const auto sheet = sheets.find(name); sheet != sheets.end()) {
            for (const catalogue::SheetFrame& frame : sheet->second.frames)
                allowed.insert(pixelsOf(frame.rect, 1));
        } else if (const auto picture = pictures.find(name); picture != pictures.end()) {
            const catalogue::Picture& pic = picture->second;
            for (const catalogue::Cell& cell : pic.cells)
                allowed.insert(pixelsOf(cell, pic.density));
            width = float(pic.pixelWidth());
            height = float(pic.pixelHeight());
        } else {
            continue; // reported above
        }
        for (const PixelRect& rect : rects) {
            const auto [x, y, w, h] = rect;
            if (allowed.empty())
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << describe(rect);
            else
                EXPECT_EQ(allowed.count(rect), 1u) << describe(rect) << " is not a cell of it";
        }
    }

    // Every sound played is a catalogue sound of its kind in the folder.
    std::map<std::string, bool> sounds;
    for (const catalogue::Sound& sound : catalogue::kSounds)
        sounds.emplace(sound.file, sound.isMusic);
    std::set<std::string> played;
    for (const std::string& call : audioDevice.calls()) {
        const bool music = call.rfind("playMusic ", 0) == 0;
        if (!music && call.rfind("playEffect ", 0) != 0)
            continue;
        std::string path = call.substr(call.find(' ') + 1);
        if (music)
            path = path.substr(0, path.rfind(' '));
        const std::string name = assetName(path);
        played.insert(name);
        const auto known = sounds.find(name);
        ASSERT_NE(known, sounds.end()) << name << " is not in the catalogue";
        EXPECT_EQ(known->second, music) << name;
        EXPECT_TRUE(fs::is_regular_file(fs::path(kAssets) / name)) << name << " is not in the assets";
    }

    // The tour went where it meant to: the help pages, the notice, the
    // battles with their story cards and results, the enemies' sheet and the
    // boss's beams.
    for (const char* name : {"help_ui06.png", "update_ui11.png", "bg1.jpg", "bg6.jpg", "story2.png",
                             "win_lost_ui01.png", "e_bullets.png", "boss_laser01.png"})
        EXPECT_TRUE(m_drawn.count(name)) << name << " was never drawn";
    EXPECT_EQ(played.count("music/gamewin.ogg"), 1u);
}

} // namespace
