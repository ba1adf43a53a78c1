// What the pad's buttons do in every host: A, B and Start are the bomb,
// transform and pause keys, Back is the back key (with the host's own
// second-press rule), the D-pad is held on the engine's pad for steering,
// and X and Y do nothing.
#include "host/GameHost.hpp"
#include "host/PadMapping.hpp"

#include "EngineTestSupport.hpp"

#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/Layer.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace host {
namespace {

using engine::KeyCode;
using engine::PadButton;

class BackCounter : public engine::Layer {
public:
    void keyBackClicked() override { ++presses; }
    int presses = 0;
};

class PadMappingTest : public cbtest::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        director().setHost(&host);
        auto* scene = runScene();
        counter = engine::make<BackCounter>();
        counter->setKeypadEnabled(true);
        scene->addChild(counter);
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
    BackCounter* counter = nullptr;
};

TEST_F(PadMappingTest, FaceAndStartButtonsAreTheBattlesKeys)
{
    const struct {
        PadButton button;
        std::optional<KeyCode> key;
    } cases[] = {
        {PadButton::A, KeyCode::Space}, {PadButton::B, KeyCode::T},   {PadButton::Start, KeyCode::P},
        {PadButton::X, std::nullopt},   {PadButton::Y, std::nullopt}, {PadButton::Up, std::nullopt},
        {PadButton::Right, std::nullopt}, {PadButton::Back, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOfPadButton(c.button), c.key) << int(c.button);
        padButtonChanged(c.button, true, host, 0);
        EXPECT_TRUE(director().gamepad().isDown(c.button)) << int(c.button);
        if (c.key) {
            EXPECT_TRUE(keys().isKeyDown(*c.key)) << int(c.button);
        }
        EXPECT_EQ(keysDown(), c.key ? 1 : 0) << int(c.button);
        padButtonChanged(c.button, false, host, 0);
        EXPECT_FALSE(director().gamepad().isDown(c.button)) << int(c.button);
        if (c.key) {
            EXPECT_FALSE(keys().isKeyDown(*c.key)) << int(c.button);
        }
    }
    EXPECT_EQ(counter->presses, 1) << "from Back alone";
}

TEST_F(PadMappingTest, BackIsTheBackKeyOncePerPress)
{
    padButtonChanged(PadButton::Back, true, host, 0);
    padButtonChanged(PadButton::Back, true, host, 10);
    EXPECT_EQ(counter->presses, 1) << "a held button is pressed once";
    padButtonChanged(PadButton::Back, false, host, 20);
    EXPECT_EQ(counter->presses, 1) << "the release does nothing";

    // Where no dialog can ask, a second press within 2 s confirms the exit.
    host.setAsker([] { return ExitAnswer::Unavailable; });
    director().requestExitConfirmation();
    host.answerPending(100);
    padButtonChanged(PadButton::Back, true, host, 200);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(counter->presses, 1);
}

} // namespace
} // namespace host
