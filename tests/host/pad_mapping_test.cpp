// What the pad's buttons do in every host: Back is the back key (with the
// host's own second-press rule), every other press goes to the layers that
// take the keys, B also answers an exit question that no dialog could, and
// every button is held on the engine's pad for the steering.
#include "host/GameHost.hpp"
#include "host/PadMapping.hpp"

#include "EngineTestSupport.hpp"

#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/Layer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

using engine::KeyCode;
using engine::PadButton;

class PadListener : public engine::Layer {
public:
    void keyBackClicked() override { ++backPresses; }
    void onPadPressed(PadButton button) override { pressed.push_back(button); }
    int backPresses = 0;
    std::vector<PadButton> pressed;
};

class PadMappingTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        director().setHost(&host);
        auto* scene = runScene();
        listener = engine::make<PadListener>();
        listener->setKeypadEnabled(true);
        listener->setKeyboardEnabled(true);
        scene->addChild(listener);
    }
    engine::KeyboardDispatcher& keys() { return director().keyboardDispatcher(); }
    int keysDown()
    {
        int count = 0;
        for (std::size_t i = 0; i < engine::kKeyCodeCount; ++i)
            count += keys().isKeyDown(KeyCode(i)) ? 1 : 0;
        return count;
    }

    GameHost host;
    PadListener* listener = nullptr;
};

TEST_F(PadMappingTest, EveryButtonButBackGoesToTheLayersOncePerPressAndHoldsNoKey)
{
    std::vector<PadButton> expected;
    for (std::size_t i = 0; i < engine::kPadButtonCount; ++i) {
        const auto button = PadButton(i);
        padButtonChanged(button, true, host, 0);
        padButtonChanged(button, true, host, 10);
        EXPECT_TRUE(director().gamepad().isDown(button)) << i;
        EXPECT_EQ(keysDown(), 0) << i;
        padButtonChanged(button, false, host, 20);
        EXPECT_FALSE(director().gamepad().isDown(button)) << i;
        if (button != PadButton::Back)
            expected.push_back(button);
    }
    EXPECT_EQ(listener->pressed, expected);
    EXPECT_EQ(listener->backPresses, 1) << "from Back alone, and once however long it was held";
}

TEST_F(PadMappingTest, BAnswersAnExitQuestionNoDialogCouldWithinTwoSeconds)
{
    host.setAsker([] { return ExitAnswer::Unavailable; });
    director().requestExitConfirmation();
    host.answerPending(100);
    // A is no way back: the question waits for a later press.
    padButtonChanged(PadButton::A, true, host, 200);
    EXPECT_FALSE(director().hasEnded());
    padButtonChanged(PadButton::B, true, host, 100 + GameHost::kBackConfirmMs);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(listener->pressed, std::vector<PadButton>{PadButton::A}) << "the confirming press goes no further";
}

} // namespace
} // namespace host
