/*
 * Drives a GameHost through the Director's exit question: requestExitConfirmation() only queues
 * it, answerPending(now) puts it to the asker, and a Yes ends the Director. An Unavailable answer
 * opens a window in which consumeBackPress(now) counts as the Yes. Times are plain millisecond
 * arguments, so no test has to wait.
 */
#include "host/GameHost.hpp"

#include "engine/Director.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

class GameHostTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().setHost(&host); }
    // Runs before the fixture's members are destroyed, so the Director is gone before the host it
    // points to.
    void TearDown() override { engine::Director::destroyInstance(); }

    bool ended() const { return engine::Director::instance().hasEnded(); }

    GameHost host;
};

TEST_F(GameHostTest, AnswersTheQuestionOutsideTheGamesCall)
{
    int asked = 0;
    host.setAsker([&] {
        ++asked;
        return ExitAnswer::Yes;
    });
    engine::Director::instance().requestExitConfirmation();
    EXPECT_EQ(host.exitQuestions(), 1);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(ended());
    host.answerPending(0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ended());
    host.answerPending(0);
    EXPECT_EQ(asked, 1);
}

TEST_F(GameHostTest, NoKeepsTheGameRunningAndCountsEveryQuestion)
{
    host.setAsker([] { return ExitAnswer::No; });
    for (int i = 0; i < 3; ++i) {
        engine::Director::instance().requestExitConfirmation();
        host.answerPending(i * 100);
    }
    EXPECT_EQ(host.exitQuestions(), 3);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(host.consumeBackPress(400));
}

TEST_F(GameHostTest, WithoutADialogASecondBackPressWithinTwoSecondsConfirms)
{
    host.setAsker([] { return ExitAnswer::Unavailable; });
    EXPECT_FALSE(host.consumeBackPress(0));
    engine::Director::instance().requestExitConfirmation();
    host.answerPending(1000);
    EXPECT_FALSE(ended());
    // The window runs from the answer at 1000, not from the press at 0, and its last millisecond
    // still counts.
    EXPECT_TRUE(host.consumeBackPress(1000 + GameHost::kBackConfirmMs));
    EXPECT_TRUE(ended());
}

TEST_F(GameHostTest, ALateSecondPressIsAnOrdinaryBackPress)
{
    host.setAsker([] { return ExitAnswer::Unavailable; });
    engine::Director::instance().requestExitConfirmation();
    host.answerPending(1000);
    // One millisecond past the window, so the press is left to the game.
    EXPECT_FALSE(host.consumeBackPress(1001 + GameHost::kBackConfirmMs));
    EXPECT_FALSE(ended());
    // The fallback is spent: the press after it is not taken either.
    EXPECT_FALSE(host.consumeBackPress(1002 + GameHost::kBackConfirmMs));
}

} // namespace
} // namespace host
