// Reference counting, the autorelease pool and object arrays.
#include "EngineTestSupport.hpp"

#include "engine/Log.hpp"
#include "engine/Ref.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes its name to the log when destroyed, so the tests can check both the moment and the order
// of destruction. The log has to outlive the object.
class Tracked : public Ref {
public:
    Tracked(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~Tracked() override
    {
        // The name goes in before the hook runs, so anything the hook destroys is listed later.
        m_log->push_back(m_name);
        if (onDestroy)
            onDestroy();
    }
    std::function<void()> onDestroy;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class RefPool : public cbtest::DirectorTest {
protected:
    std::vector<std::string> log;
};

} // namespace

TEST_F(RefPool, MadeObjectsLiveUntilThePoolDrainsUnlessSomethingHoldsThem)
{
    auto* dropped = make<Tracked>(&log, "dropped");
    auto* kept = make<Tracked>(&log, "kept");
    kept->retain();
    // Retaining an object doesn't take it out of the pool; it only means that the drain isn't the
    // last release.
    EXPECT_EQ(director().autoreleasePool().size(), 2u);
    (void)dropped;
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"dropped"}));
    EXPECT_EQ(kept->refCount(), 1u);
    // This was the last reference, so the object is destroyed here without waiting for a drain.
    kept->release();
    EXPECT_EQ(log.back(), "kept");
}

TEST_F(RefPool, ObjectsAutoreleasedDuringADrainWaitForTheNextOne)
{
    auto* first = make<Tracked>(&log, "first");
    // Creates an object while the pool is being emptied. The drain must not walk into the new
    // entry, nor lose it.
    first->onDestroy = [&] { make<Tracked>(&log, "second"); };
    director().autoreleasePool().drain();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(director().autoreleasePool().size(), 1u);
    director().autoreleasePool().drain();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RefPool, ArraysHoldTheirItemsAndReleaseThemOnRemoval)
{
    Array* array = Array::create();
    // The array itself is autoreleased, so it needs this to get past the frame below.
    array->retain();
    auto* a = make<Tracked>(&log, "a");
    auto* b = make<Tracked>(&log, "b");
    array->add(a);
    array->add(b);
    // The same object twice means two references, one for each place in the array.
    array->add(a);
    stepFrames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(array->count(), 3u);
    EXPECT_TRUE(array->contains(b));

    // The array goes from a, b, a to b, a. The remaining place still holds a, so nothing is
    // destroyed.
    array->remove(a); // the first occurrence only
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(array->at(1), a);
    {
        cbtest::LogCapture capture;
        // An index past the end is logged and otherwise ignored, and neither call may disturb the
        // two items left.
        array->removeAt(7);
        array->add(nullptr);
        EXPECT_NE(capture.text().find("past the end"), std::string::npos);
    }
    array->removeAt(0);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    // b is already destroyed, so the array may compare this pointer but must not follow it.
    array->remove(b); // absent: no effect
    // Destroys the array, which lets go of the a it still holds.
    array->release();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(RefPool, RemoveIfTakesManyOutInOnePassKeepingTheOrder)
{
    RefPtr<Array> array(Array::create());
    std::vector<Tracked*> items;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        items.push_back(make<Tracked>(&log, name));
        array->add(items.back());
    }
    // Leaves the array with the only reference to each item, so a removal destroys the item at
    // once.
    stepFrames(1);
    std::vector<std::size_t> seenCounts;
    // A destructor that looks at the array finds the kept ones only.
    items[3]->onDestroy = [&] { seenCounts.push_back(array->count()); };
    std::vector<Ref*> asked;
    // Takes out b, d and e: two neighbours at the end and one on its own.
    const std::size_t gone = array->removeIf([&](Ref* item) {
        asked.push_back(item);
        return item == items[1] || item == items[3] || item == items[4];
    });
    EXPECT_EQ(gone, 3u);
    EXPECT_EQ(asked, (std::vector<Ref*>(items.begin(), items.end()))) << "once each, first to last";
    // Compares pointers only; the three removed items no longer exist.
    EXPECT_EQ(array->items(), (std::vector<Ref*>{items[0], items[2]}));
    EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "e"}));
    // d's destructor already counts 2, so the array closes its gaps before it releases anything.
    EXPECT_EQ(seenCounts, (std::vector<std::size_t>{2}));
    EXPECT_EQ(array->removeIf([](Ref*) { return false; }), 0u);
    EXPECT_EQ(array->count(), 2u);
}

TEST_F(RefPool, RefPtrCountsItsReference)
{
    auto* object = new Tracked(&log, "object");
    {
        RefPtr<Tracked> first(object);
        RefPtr<Tracked> second = first;
        // One reference from new and one from each pointer.
        EXPECT_EQ(object->refCount(), 3u);
        second = nullptr;
        EXPECT_EQ(object->refCount(), 2u);
    }
    // The block's end gave back the pointer's reference, so the one from new is the last.
    object->release();
    EXPECT_EQ(log, (std::vector<std::string>{"object"}));
}

TEST(Log, LinesCarryLevelAndTagAndLowerLevelsAreDropped)
{
    // The level is shared by the whole program, so it's put back before the check for the sake of
    // later tests.
    const LogLevel saved = logLevel();
    cbtest::LogCapture capture;
    setLogLevel(LogLevel::Warning);
    log(LogLevel::Info, "Quiet", "not shown");
    log(LogLevel::Warning, "Loud", "value %d", 42);
    setLogLevel(saved);
    // Comparing the whole text also proves that the Info line left nothing behind.
    EXPECT_EQ(capture.text(), "WARNING Loud: value 42\n");
}
