// The browser canvas's render scale: down while frames are slow, by as many steps as the pixels
// need, never below one pixel per CSS pixel, back up to the device's ratio once they have room,
// and slower to rise again after a rise that did not hold.

#include <gtest/gtest.h>

#include "cmd/orvanta/RenderScale.h"

namespace orv {
namespace {

// Windows of 30 frames, steps of 0.25, goal 27.8 ms (36 fps), room 20 ms for 8 windows, 16 after
// a rise that was too slow.
void Windows(RenderScale& scale, int windows, double ms, double device) {
    for (int i = 0; i < windows * 30; ++i) scale.AddFrame(ms, device);
}

TEST(RenderScale, ASlowWindowLowersTheRatioAsFarAsItsPixelsNeedButAtLeastAStepAndNeverBelowOne) {
    struct Case {
        double ms;
        double expected;  // after one window on a device of ratio 3
    } const cases[] = {
        {28.5, 2.75},    // just slower than the goal: one step
        {45, 2.25},      // 3 * sqrt(27.8 / 45) = 2.36, down to the step below
        {55.6, 2.0},     // half the goal's rate: half the pixels
        {400, 1.0},      // however slow, one pixel a CSS pixel
        {27.0, 3.0},     // within the goal: kept
    };
    for (const Case& c : cases) {
        RenderScale scale;
        EXPECT_DOUBLE_EQ(scale.Ratio(3), 3) << "the device's ratio at first";
        for (int i = 0; i < 29; ++i) scale.AddFrame(c.ms, 3);
        EXPECT_DOUBLE_EQ(scale.Ratio(3), 3) << "no decision before a whole window";
        scale.AddFrame(c.ms, 3);
        EXPECT_DOUBLE_EQ(scale.Ratio(3), c.expected) << c.ms << " ms a frame";
    }
}

TEST(RenderScale, RoomRaisesTheRatioAStepAtATimeToTheDevicesAndARiseThatFailsWaitsTwiceAsLongNext) {
    RenderScale scale;
    Windows(scale, 20, 45, 3);
    ASSERT_DOUBLE_EQ(scale.Ratio(3), 1);

    Windows(scale, 1, 24, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1) << "between room and goal: kept";
    Windows(scale, 7, 16.7, 3);
    Windows(scale, 1, 24, 3);
    Windows(scale, 7, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1) << "room in 7 windows in a row is not yet enough";
    Windows(scale, 1, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1.25);

    Windows(scale, 1, 30, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1) << "the larger buffer did not hold";
    Windows(scale, 15, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1) << "the next rise waits 16 windows";
    Windows(scale, 1, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1.25);

    Windows(scale, 16 * 20, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 3) << "never above the device's";
}

TEST(RenderScale, ADeviceOfOneOrLessIsDrawnAtItsOwnRatio) {
    for (const double device : {1.0, 0.75}) {
        RenderScale scale;
        Windows(scale, 10, 80, device);
        EXPECT_DOUBLE_EQ(scale.Ratio(device), device);
    }
}

TEST(RenderScale, OneLongFrameInAWindowOfQuickOnesDecidesNothingAlone) {
    RenderScale scale;
    for (int i = 0; i < 29; ++i) scale.AddFrame(20, 2);
    scale.AddFrame(100, 2);  // a scene load: the mean is 22.7 ms, within the goal
    EXPECT_DOUBLE_EQ(scale.Ratio(2), 2);
}

}  // namespace
}  // namespace orv
