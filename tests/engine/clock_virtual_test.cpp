/*
 * Steps a virtual clock by frame intervals and compares its total with exact integers, so that
 * rounding which piled up over thousands of frames would show. The time is read both as one count
 * of microseconds and as seconds with a remainder, and the two must agree. A last test reads the
 * system clock in a tight loop and accepts equal readings but no earlier one.
 */
#include "engine/Clock.hpp"

#include "engine/Director.hpp"

#include <gtest/gtest.h>

namespace {

constexpr int kFps = engine::Director::kDefaultFramesPerSecond;
constexpr double kStep = engine::Director::kDefaultAnimationInterval;

std::int64_t millis(const engine::Clock& clock)
{
    std::int64_t seconds = 0, micros = 0;
    clock.timeOfDay(seconds, micros);
    return seconds * 1000 + micros / 1000;
}

TEST(VirtualClock, ASecondOfFramesMakesExactlyOneSecond)
{
    engine::VirtualClock clock;
    for (int second = 1; second <= 100; ++second) {
        for (int frame = 0; frame < kFps; ++frame)
            clock.advance(kStep);
        ASSERT_EQ(clock.microseconds(), second * 1000000LL);
    }
}

TEST(VirtualClock, MillisecondsFollowTheFramesExactly)
{
    engine::VirtualClock clock;
    std::int64_t previous = millis(clock);
    for (int frame = 1; frame <= 6000; ++frame) {
        clock.advance(kStep);
        // Frame 1 is at 16667 microseconds and gives 16, frame 2 at 33333 gives 33, and frame 3 at
        // 50000 gives 50, so the gaps run 16, 17, 17.
        const std::int64_t now = millis(clock);
        // Each frame is 16 or 17 ms at 60 frames a second, as the frame's
        // time in microseconds, rounded, gives.
        ASSERT_EQ(now, (frame * 1000000LL + kFps / 2) / kFps / 1000) << "frame " << frame;
        ASSERT_TRUE(now - previous == 16 || now - previous == 17);
        previous = now;
    }
}

TEST(VirtualClock, OtherSpansAndTheStartTime)
{
    engine::VirtualClock clock(2500000);
    clock.advance(0.05); // three frames
    clock.advance(0.0012345);
    // The second span is 1234.5 microseconds and counts as 1235, so the total of 2551235 splits
    // into 2 seconds and 551235.
    EXPECT_EQ(clock.microseconds(), 2500000 + 50000 + 1235);
    std::int64_t seconds = 0, micros = 0;
    clock.timeOfDay(seconds, micros);
    EXPECT_EQ(seconds, 2);
    EXPECT_EQ(micros, 551235);
}

TEST(SystemClock, NeverGoesBack)
{
    engine::SystemClock clock;
    std::int64_t seconds = 0, micros = 0;
    clock.timeOfDay(seconds, micros);
    EXPECT_GE(micros, 0);
    EXPECT_LT(micros, 1000000);
    std::int64_t previous = seconds * 1000000 + micros;
    for (int i = 0; i < 1000; ++i) {
        clock.timeOfDay(seconds, micros);
        const std::int64_t now = seconds * 1000000 + micros;
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
