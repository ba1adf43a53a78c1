// Single-touch dispatch: priority order, claiming, swallowing, changes made
// during a dispatch, and the owners the dispatcher keeps alive.
#include "EngineTestSupport.hpp"

#include "engine/Layer.hpp"
#include "engine/TouchDispatcher.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A layer that claims touches when told to and reports what it receives.
class Receiver : public Layer {
public:
    Receiver(std::vector<std::string>* log, std::string name, bool claims)
        : m_log(log), m_name(std::move(name)), m_claims(claims)
    {}
    // Logs first, then runs the hook, then answers. The hook thus runs in the middle of a
    // dispatch, which lets a test change the dispatcher's list at that point.
    bool onTouchBegan(Touch& touch) override
    {
        m_log->push_back(m_name + " began " + std::to_string(int(touch.getLocation().x)));
        if (onBegan)
            onBegan();
        return m_claims;
    }
    void onTouchMoved(Touch& touch) override
    {
        m_log->push_back(m_name + " moved " + std::to_string(int(touch.getLocation().x)) + " from " +
                         std::to_string(int(touch.getPreviousLocation().x)));
    }
    void onTouchEnded(Touch& touch) override
    {
        m_log->push_back(m_name + " ended " + std::to_string(int(touch.getLocation().x)) + " start " +
                         std::to_string(int(touch.getStartLocation().x)));
    }
    void onTouchCancelled(Touch&) override { m_log->push_back(m_name + " cancelled"); }
    // Empty unless a test sets it, and checked before the call, since calling an empty
    // std::function throws. Assigning nullptr switches it off again.
    std::function<void()> onBegan;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_claims;
};

class TouchDispatch : public cbtest::DirectorTest {
protected:
    // The two flags are independent: claims is what the receiver answers to a touch, swallows is
    // what the dispatcher is told about it. The returned pointer isn't owned by the test.
    Receiver* receiver(const std::string& name, int priority, bool claims, bool swallows)
    {
        auto* r = make<Receiver>(&log, name, claims);
        touches().addTargetedDelegate(r, priority, swallows);
        return r;
    }
    void tap(float x)
    {
        touches().touchBegan({x, 0});
        touches().touchEnded({x, 0});
    }
    TouchDispatcher& touches() { return director().touchDispatcher(); }
    std::vector<std::string> log;
};

} // namespace

TEST_F(TouchDispatch, ReceiversAreAskedByPriorityThenRegistrationOrder)
{
    receiver("b", 0, false, false);
    receiver("c", 0, false, false);
    // Registered third but asked first, as lower priorities go first; b and c share priority 0 and
    // keep their registration order. Nobody claims, so the touch reaches all four.
    receiver("a", -128, false, false);
    receiver("d", 10, false, false);
    touches().touchBegan({1, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a began 1", "b began 1", "c began 1", "d began 1"}));
}

TEST_F(TouchDispatch, OnlyClaimersGetMovesAndTheEndAndSwallowingHidesTheTouch)
{
    receiver("watcher", -10, true, false);
    // Swallowing counts only together with a claim: this receiver swallows but declines, so the
    // touch goes on to the next one. That one claims and swallows, so "hidden" is never asked.
    receiver("idle", -5, false, true);
    receiver("swallower", 0, true, true);
    receiver("hidden", 5, true, false);
    touches().touchBegan({1, 0});
    touches().touchMoved({2, 0});
    touches().touchEnded({3, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"watcher began 1", "idle began 1", "swallower began 1",
                                             "watcher moved 2 from 1", "swallower moved 2 from 1",
                                             "watcher ended 3 start 1", "swallower ended 3 start 1"}));
    log.clear();
    touches().touchMoved({4, 0});
    EXPECT_TRUE(log.empty()) << "no touch is down";
}

TEST_F(TouchDispatch, ChangesDuringADispatchTakeEffectAfterIt)
{
    Receiver* first = receiver("first", 0, true, false);
    Receiver* second = receiver("second", 1, false, false);
    Receiver* added = nullptr;
    // Inside the hook isRegistered already answers with the new state, yet the running dispatch
    // keeps its old list: "second" is still asked, and "added" is not, despite its priority of -1.
    first->onBegan = [&] {
        touches().removeDelegate(second);
        added = make<Receiver>(&log, "added", true);
        touches().addTargetedDelegate(added, -1, false);
        EXPECT_TRUE(touches().isRegistered(added));
        EXPECT_FALSE(touches().isRegistered(second));
    };
    touches().touchBegan({1, 0});
    // The end goes only to "first": "second" declined the touch and "added" never saw it begin.
    touches().touchEnded({1, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"first began 1", "second began 1", "first ended 1 start 1"}));

    // Without this, the next tap would run the hook again and register yet another receiver.
    first->onBegan = nullptr;
    log.clear();
    tap(2);
    EXPECT_EQ(log, (std::vector<std::string>{"added began 2", "first began 2", "added ended 2 start 2",
                                             "first ended 2 start 2"}));
}

TEST_F(TouchDispatch, TheDispatcherKeepsRegisteredOwnersAlive)
{
    Receiver* r = receiver("r", 0, true, true);
    touches().addTargetedDelegate(r, 0, true); // twice changes nothing
    stepFrames(1);                             // the pool lets go
    // The one reference left is the dispatcher's. Had the repeated registration taken another,
    // this would be 2.
    EXPECT_EQ(r->refCount(), 1u);
    tap(5);
    EXPECT_EQ(log.size(), 2u);

    // Removed while it holds the touch: it is gone only after the dispatch.
    r->onBegan = [&] { touches().removeDelegate(r); };
    touches().touchBegan({6, 0});
    // The receiver may already be destroyed here, so the pointer serves only as a key for the
    // lookup and must not be followed.
    EXPECT_FALSE(touches().isRegistered(r));
    touches().touchEnded({6, 0});
    // The receiver claimed the touch, but being removed it gets no end: the last entry is still
    // the beginning.
    EXPECT_EQ(log.back(), "r began 6");
}

TEST_F(TouchDispatch, ANewTouchWhileOneIsDownCancelsTheOldOne)
{
    receiver("r", 0, true, true);
    touches().touchBegan({1, 0});
    touches().touchBegan({2, 0});
    // Only one touch is followed at a time. The claimer of the old one hears of the cancel before
    // it is offered the new one, so it can drop its state first.
    EXPECT_EQ(log, (std::vector<std::string>{"r began 1", "r cancelled", "r began 2"}));
}

TEST_F(TouchDispatch, ALayerClaimsNothingByDefault)
{
    Layer* layer = Layer::create();
    Receiver* behind = receiver("behind", 1, true, true);
    // The layer is registered last but has the lower priority, so it is asked before "behind". Its
    // swallow flag has no effect, because it doesn't claim; the two log entries are the beginning
    // and end seen by "behind".
    touches().addTargetedDelegate(layer, 0, true);
    tap(3);
    EXPECT_EQ(log.size(), 2u) << "the plain layer let the touch through";
    EXPECT_TRUE(touches().isRegistered(behind));
    touches().removeAllDelegates();
    EXPECT_FALSE(touches().isRegistered(layer));
}
