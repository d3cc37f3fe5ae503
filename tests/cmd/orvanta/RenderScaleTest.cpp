// The browser canvas's render scale: down by steps while frames are slow, never below one pixel
// per CSS pixel, back up to the device's ratio once they have room.

#include <gtest/gtest.h>

#include "cmd/orvanta/RenderScale.h"

namespace orv {
namespace {

void Frames(RenderScale& scale, int count, double ms, double device) {
    for (int i = 0; i < count; ++i) scale.AddFrame(ms, device);
}

TEST(RenderScale, SlowFramesLowerTheRatioByStepsToOneAndRoomRaisesItBackToTheDevices) {
    RenderScale scale;  // windows of 30 frames, steps of 0.25, goal 33.3 ms, room 22.2 ms for 8 windows
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 3) << "the device's ratio at first";
    Frames(scale, 29, 45, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 3) << "no decision before a whole window";
    Frames(scale, 1, 45, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 2.75);
    Frames(scale, 30 * 20, 45, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1) << "never below one pixel per CSS pixel";

    Frames(scale, 30, 28, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1) << "between room and goal: kept";
    Frames(scale, 30 * 7, 16.7, 3);
    Frames(scale, 30, 28, 3);
    Frames(scale, 30 * 7, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1) << "room in 7 windows in a row is not yet enough";
    Frames(scale, 30, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 1.25);
    Frames(scale, 30 * 8 * 20, 16.7, 3);
    EXPECT_DOUBLE_EQ(scale.Ratio(3), 3) << "never above the device's";
}

TEST(RenderScale, ADeviceOfOneOrLessIsDrawnAtItsOwnRatio) {
    for (const double device : {1.0, 0.75}) {
        RenderScale scale;
        Frames(scale, 300, 80, device);
        EXPECT_DOUBLE_EQ(scale.Ratio(device), device);
    }
}

TEST(RenderScale, OneLongFrameInAWindowOfQuickOnesDecidesNothingAlone) {
    RenderScale scale;
    Frames(scale, 29, 30, 2);
    Frames(scale, 1, 100, 2);  // a scene load: the mean is 32.3 ms, under the goal
    EXPECT_DOUBLE_EQ(scale.Ratio(2), 2);
}

}  // namespace
}  // namespace orv
