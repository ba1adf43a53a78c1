// The walk over a live-object array: each element visited once, in order;
// the used-up ones destroyed at once and taken out together at the end,
// the others kept in their order, whatever the visits and the destroys do
// to the array meanwhile.

#include "battle/ArraySweep.hpp"

#include "EngineTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Item : public engine::Ref {
public:
    Item(std::string itemName, std::vector<std::string>& log) : name(std::move(itemName)), m_log(log) {}
    ~Item() override { m_log.push_back("freed " + name); }
    void destory()
    {
        m_log.push_back("destroyed " + name);
        if (onDestroy)
            onDestroy();
    }

    std::string name;
    bool usedUp = false;
    std::function<void()> onDestroy;

private:
    std::vector<std::string>& m_log;
};

class SweepTest : public cbtest::DirectorTest {
protected:
    Item* add(const std::string& name, bool usedUp = false)
    {
        auto* item = engine::make<Item>(name, log);
        item->usedUp = usedUp;
        array->add(item);
        return item;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (engine::Ref* item : array->items())
            out.push_back(static_cast<Item*>(item)->name);
        return out;
    }

    std::vector<std::string> log;
    engine::RefPtr<engine::Array> array{engine::Array::create()};
};

TEST_F(SweepTest, UsedUpElementsAreDestroyedInOrderAndLeaveTogether)
{
    add("a");
    add("b", true);
    add("c", true);
    add("d");
    Item* e = add("e", true);
    stepFrames(1); // the array holds the only reference
    std::vector<std::string> visited;
    std::vector<std::size_t> countsDuringTheWalk;
    e->onDestroy = [&] { countsDuringTheWalk.push_back(array->count()); };
    sweep<Item>(array.get(), [&](Item* item) {
        visited.push_back(item->name);
        return item->usedUp;
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(log,
              (std::vector<std::string>{"destroyed b", "destroyed c", "destroyed e", "freed b", "freed c", "freed e"}))
        << "none is freed while the walk is under way";
    EXPECT_EQ(countsDuringTheWalk, (std::vector<std::size_t>{5}));
}

// What the game's own objects do inside a walk: a player bullet takes itself
// out of its array when destroyed, an enemy's end adds an item, and a visit
// takes out an element the walk has passed.
TEST_F(SweepTest, ChangesMadeDuringTheWalkSkipNothingAndKeepTheOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> visited;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"takes itself out", {"a", "b", "c", "d"}, {"a", "d"}},
        {"adds at the end", {"a", "b", "c", "d", "new"}, {"a", "d", "new"}},
        {"a visit takes out one passed", {"a", "b", "c", "d"}, {"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        array->clear();
        Item* a = add("a");
        Item* b = add("b", true);
        Item* itself = add("c", true);
        add("d");
        const std::string kind = c.name;
        if (kind == "takes itself out")
            itself->onDestroy = [&] { array->remove(itself); };
        else if (kind == "adds at the end")
            b->onDestroy = [&] { add("new"); };
        std::vector<std::string> visited;
        sweep<Item>(array.get(), [&](Item* item) {
            visited.push_back(item->name);
            if (kind == "a visit takes out one passed" && item->name == "d")
                array->remove(a);
            return item->usedUp;
        });
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(names(), c.left);
    }
}

TEST_F(SweepTest, OnlyTheElementsPickedForALookAreVisited)
{
    add("a");
    add("b", true);
    add("c");
    add("d", true);
    std::vector<std::string> visited;
    sweepLooking<Item>(
        array.get(), [](Item* item) { return item->usedUp; },
        [&](Item* item) {
            visited.push_back(item->name);
            return true;
        });
    EXPECT_EQ(visited, (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "c"}));
}

} // namespace
