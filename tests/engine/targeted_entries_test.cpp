// The list under the scheduler and the action manager: after entries of
// several targets are retired and the list is compacted, every target still
// finds exactly its own live entries, in order; a walk holds compaction off;
// a paused target is remembered with no entries left.
#include "engine/TargetedEntries.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::detail;

namespace {

struct Target {
    IndexList entries;
    bool paused = false;
    bool empty() const { return entries.empty(); }
};

struct Entry : ListedEntry<IndexList> {
    int owner = 0;
    int serial = 0;
};

using Table = TargetTable<int, Target>;

class TargetedEntries : public ::testing::Test {
protected:
    void add(const int* owner, int serial)
    {
        Entry entry;
        entry.owner = *owner;
        entry.serial = serial;
        Target& state = table.stateOf(owner);
        list.add(entry, state.entries, state.paused);
    }
    // The serials a target reaches through its own indexes.
    std::vector<int> serialsOf(const int* owner)
    {
        std::vector<int> serials;
        if (const Target* state = table.find(owner))
            for (std::size_t index : state->entries) {
                EXPECT_EQ(list[index].owner, *owner);
                EXPECT_FALSE(list[index].dead);
                serials.push_back(list[index].serial);
            }
        return serials;
    }

    const int a = 1, b = 2, c = 3;
    EntryList<Entry> list;
    Table table;
};

} // namespace

TEST_F(TargetedEntries, TargetsKeepTheirOwnEntriesInOrderThroughCompaction)
{
    // Interleaved: a0 b1 c2 a3 b4 c5 a6 b7 c8 a9 b10 c11.
    const int* owners[] = {&a, &b, &c};
    for (int serial = 0; serial < 12; ++serial)
        add(owners[serial % 3], serial);

    // Two of twelve dead: under a quarter, so nothing moves yet.
    list.retire(table.find(&b)->entries.begin()[0]);
    list.retire(table.find(&a)->entries.begin()[1]);
    list.compact();
    EXPECT_EQ(list.size(), 12u);

    // The third reaches a quarter: the dead go and every index is rebuilt.
    list.retire(table.find(&c)->entries.begin()[3]);
    list.compact();
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(serialsOf(&a), (std::vector<int>{0, 6, 9}));
    EXPECT_EQ(serialsOf(&b), (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(serialsOf(&c), (std::vector<int>{2, 5, 8}));

    // A whole target retired at once; the rest still line up after the sweep.
    std::vector<int> taken;
    list.retireAll(table.find(&b)->entries, [&](Entry& entry) { taken.push_back(entry.serial); });
    EXPECT_EQ(taken, (std::vector<int>{4, 7, 10}));
    list.compact();
    EXPECT_EQ(list.size(), 6u);
    EXPECT_TRUE(serialsOf(&b).empty());
    EXPECT_EQ(serialsOf(&a), (std::vector<int>{0, 6, 9}));
    EXPECT_EQ(serialsOf(&c), (std::vector<int>{2, 5, 8}));
}

TEST_F(TargetedEntries, NothingMovesWhileAWalkIsUnderWay)
{
    for (int serial = 0; serial < 4; ++serial)
        add(&a, serial);
    {
        const WalkGuard walking = list.walk();
        const WalkGuard nested = list.walk();
        list.retire(table.find(&a)->entries.begin()[0]);
        list.retire(table.find(&a)->entries.begin()[0]);
        list.compact();
        EXPECT_EQ(list.size(), 4u);
        EXPECT_TRUE(list[0].dead && list[1].dead);
    }
    list.compact();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(serialsOf(&a), (std::vector<int>{2, 3}));
}

TEST_F(TargetedEntries, APausedTargetIsRememberedWithoutEntriesUntilItDies)
{
    table.stateOf(&a).paused = true;
    table.forgetIfEmpty(&a);
    ASSERT_NE(table.find(&a), nullptr) << "what it starts later must start paused";

    add(&a, 0);
    EXPECT_TRUE(list[0].paused);
    list.setPaused(table.find(&a)->entries, false);
    table.find(&a)->paused = false;
    EXPECT_FALSE(list[0].paused);

    add(&b, 1);
    list.retire(table.find(&b)->entries.begin()[0]);
    table.forgetIfEmpty(&b);
    EXPECT_EQ(table.find(&b), nullptr) << "an idle target costs nothing";

    table.find(&a)->paused = true;
    table.forget(&a);
    EXPECT_TRUE(table.empty());
}
