/*
 * Checks that observers, each known by an address and a name, are called in the order they
 * registered, get the posted object, and can be removed one by one or all at once. Every test
 * builds its own center, so nothing carries over between them. Plain local ints serve as
 * observers, since only their addresses matter.
 */
#include "engine/NotificationCenter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NotificationCenter, ObserversRunInRegistrationOrderForTheirName)
{
    engine::NotificationCenter center;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    center.addObserver(&b, "pause", [&](engine::Ref*) { calls.push_back("b"); });
    center.addObserver(&a, "pause", [&](engine::Ref*) { calls.push_back("a"); });
    center.addObserver(&c, "resume", [&](engine::Ref*) { calls.push_back("c"); });
    center.postNotification("pause");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    // Posts are counted by name, not by calls made: two observers ran, but the count is 1.
    EXPECT_EQ(center.postCount("pause"), 1u);
    EXPECT_EQ(center.postCount("resume"), 0u);
}

TEST(NotificationCenter, PassesTheObject)
{
    engine::NotificationCenter center;
    int observer = 0;
    engine::Ref* seen = nullptr;
    // The pointer is only compared, never followed, so any address will do.
    auto* object = reinterpret_cast<engine::Ref*>(&observer);
    center.addObserver(&observer, "x", [&](engine::Ref* sent) { seen = sent; });
    center.postNotification("x", object);
    EXPECT_EQ(seen, object);
}

TEST(NotificationCenter, RemovalStopsDelivery)
{
    engine::NotificationCenter center;
    int a = 0, b = 0;
    int hits = 0;
    center.addObserver(&a, "x", [&](engine::Ref*) { ++hits; });
    center.addObserver(&a, "y", [&](engine::Ref*) { ++hits; });
    center.addObserver(&b, "x", [&](engine::Ref*) { hits += 10; });
    center.removeObserver(&b, "x");
    center.postNotification("x");
    EXPECT_EQ(hits, 1);
    center.removeAllObservers(&a);
    center.postNotification("x");
    center.postNotification("y");
    EXPECT_EQ(hits, 1);
    // The second post of this name found no observers left and still counts.
    EXPECT_EQ(center.postCount("x"), 2u);
}

TEST(NotificationCenter, ChangesDuringAPostCountFromTheNextPost)
{
    engine::NotificationCenter center;
    int first = 0, second = 0, late = 0;
    std::vector<std::string> calls;
    center.addObserver(&first, "x", [&](engine::Ref*) {
        calls.push_back("first");
        // A post calls those who were registered when it began. The second observer is still
        // called this time, and the late one has to wait.
        center.removeObserver(&second, "x");
        // The callback goes on using its captures after removing itself, so its closure has to
        // last until it returns.
        center.removeObserver(&first, "x");
        center.addObserver(&late, "x", [&](engine::Ref*) { calls.push_back("late"); });
    });
    center.addObserver(&second, "x", [&](engine::Ref*) { calls.push_back("second"); });
    center.postNotification("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    center.postNotification("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
}

} // namespace
