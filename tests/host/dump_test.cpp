/*
 * Checks the JSON made from the engine's state and the game's globals. The tests set up some
 * state, dump it, and read values back by path through at() or compare names or the whole compact
 * text. Globals and the Director outlive a single test, so what a test changes is put back, partly
 * by TearDown and partly by the test itself.
 */
#include "host/GameHost.hpp"
#include "host/JsonPath.hpp"
#include "host/StateDump.hpp"

#include "app/Globals.hpp"

#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Settings.hpp"
#include "engine/Sprite.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

class StateDumpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Balances the retain() of the test that fills the array. The null matters too, since a
        // dump shows a null array as 0 and a stale pointer would be read.
        if (enemy_items) {
            enemy_items->release();
            enemy_items = nullptr;
        }
        // The settings are reached through the Director, so it goes after each test along with the
        // scene it runs.
        engine::Director::destroyInstance();
    }

    std::string at(const JsonValue& dump, const std::string& path)
    {
        // The parsed path is dereferenced unchecked, so callers must pass well-formed paths.
        const PathResult result = evaluatePath(dump, *parsePath(path).path);
        // An error comes back as text, so a path that finds nothing shows its reason in the failed
        // comparison. Strings keep their JSON quotes, hence "\"Scene\"" below.
        return result.value ? toCompactJson(*result.value) : result.error;
    }
};

TEST_F(StateDumpTest, HasEveryTopLevelSectionAndTheExtraOnesAfterThem)
{
    GameHost host;
    host.setBackground(true);
    const JsonValue dump = dumpState(host, {{"battle", [] { return JsonValue(7); }}});
    std::vector<std::string> names;
    for (const auto& member : dump.members())
        names.push_back(member.first);
    // Compared as a list, so the order of the sections counts as well as their names.
    EXPECT_EQ(names,
              (std::vector<std::string>{"frame", "ms", "globals", "settings", "host", "scene", "audio", "battle"}));
    EXPECT_EQ(at(dump, "host.background"), "true");
    EXPECT_EQ(at(dump, "host.exitQuestions"), "0");
    EXPECT_EQ(at(dump, "scene"), "null");
    EXPECT_EQ(at(dump, "battle"), "7");
}

TEST_F(StateDumpTest, GlobalsShowTheArraysAsLengthsAndZeroWhenNull)
{
    enemy_items = engine::Array::create();
    // The global is a plain pointer and holds no reference of its own; this one lasts until
    // TearDown.
    enemy_items->retain();
    enemy_items->add(engine::Node::create());
    enemy_items->add(engine::Node::create());
    current_levels[2] = 4;
    maxScores[5] = 900;
    const JsonValue globals = dumpGlobals();
    EXPECT_EQ(at(globals, "enemy_items"), "2");
    EXPECT_EQ(at(globals, "props"), "0");
    EXPECT_EQ(at(globals, "current_levels[2]"), "4");
    // A negative index counts from the end: with six entries, -1 is index 5, set to 900 above.
    EXPECT_EQ(at(globals, "maxScores[-1]"), "900");
    EXPECT_EQ(at(globals, "len:maxScores"), "6");
    // For these only presence is checked, as their values are not set here.
    for (const char* name : {"CurrentLevel", "CurrentTag", "isAudioOn", "isMusicOn", "canPlayMusic", "current_Gold",
                             "bombCounts", "prev_time", "enemy_Bullet", "player_Bullet"}) {
        EXPECT_NE(globals.find(name), nullptr) << name;
    }
    // TearDown leaves these two arrays alone. The checks above are EXPECTs, which carry on after a
    // failure, so these lines are still reached.
    current_levels[2] = 0;
    maxScores[5] = 0;
}

TEST_F(StateDumpTest, SettingsAreTheSavedKeysTheStoreHoldsInTheSavedOrder)
{
    auto& settings = engine::Director::instance().settings();
    // Set in another order than the one expected below, so the result cannot just follow
    // insertion; the last key must be dropped.
    settings.setIntegerForKey("bombCounts", 3);
    settings.setBoolForKey("isMusicOn", false);
    settings.setIntegerForKey("current_Gold", 250);
    settings.setIntegerForKey("not_saved_by_the_game", 1);
    EXPECT_EQ(toCompactJson(dumpSettings()), R"({"current_Gold":250,"isMusicOn":false,"bombCounts":3})");
}

TEST_F(StateDumpTest, SceneTreeIsInDrawingOrderWithNodeFields)
{
    auto* scene = engine::Scene::create();
    auto* front = engine::Sprite::create();
    auto* back = engine::Layer::create();
    // The front node is added first but has z 5 against -1, so drawing order makes it children[1]
    // and the layer children[0].
    scene->addChild(front, 5, 11);
    scene->addChild(back, -1, 22);
    front->setPosition(12.5f, 40);
    front->setScaleX(2);
    front->setRotation(90);
    front->setOpacity(128);
    front->setVisible(false);
    engine::Director::instance().runWithScene(scene);

    const JsonValue tree = dumpNode(scene);
    EXPECT_EQ(at(tree, "class"), "\"Scene\"");
    EXPECT_EQ(at(tree, "running"), "true");
    EXPECT_EQ(at(tree, "children[0].class"), "\"Layer\"");
    EXPECT_EQ(at(tree, "children[0].tag"), "22");
    EXPECT_EQ(at(tree, "children[0].z"), "-1");
    EXPECT_EQ(at(tree, "children[0].texture"), "null");
    EXPECT_EQ(at(tree, "children[1].class"), "\"Sprite\"");
    EXPECT_EQ(at(tree, "children[1].pos"), "[12.5,40]");
    // Only the x scale was set, so y stays at 1.
    EXPECT_EQ(at(tree, "children[1].scale"), "[2,1]");
    EXPECT_EQ(at(tree, "children[1].rotation"), "90");
    EXPECT_EQ(at(tree, "children[1].opacity"), "128");
    EXPECT_EQ(at(tree, "children[1].visible"), "false");
    // The sprite was created without an image, so it has no size.
    EXPECT_EQ(at(tree, "children[1].size"), "[0,0]");
    EXPECT_EQ(at(tree, "children[1].children"), "[]");

    // Leaving the scene by hand must reach its children too. It is entered again afterwards, so
    // that the Director is torn down with its scene running as it left it.
    scene->onExit();
    EXPECT_EQ(at(dumpNode(scene), "children[1].running"), "false");
    scene->onEnter();
}

} // namespace
} // namespace host
