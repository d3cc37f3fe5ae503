// The offscreen run's feed: one camera frame read and tracked every few AR steps, in order and
// none skipped, however slow the machine; a frame the tracker fails on keeps the last result.

#include "engine/ar/PacedTrackingFeed.h"
#include "engine/ar/ScriptedCamera.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace orv {
namespace {

// Tracks every frame but `failing`, on which it throws as a vision library may.
class CountingTracker : public Tracker {
public:
    explicit CountingTracker(std::int64_t failing) : failing_(failing) {}
    int AddTarget(const TargetDefinition&) override { return 0; }
    TrackingResult Process(const CameraFrame& frame) override {
        if (frame.index == failing_) throw std::runtime_error("no features");
        TrackingResult result;
        result.frameIndex = frame.index;
        return result;
    }
    void Reset() override {}

private:
    std::int64_t failing_;
};

TEST(PacedTrackingFeedTest, AFrameEveryFewStepsInOrderUntilTheCameraEnds) {
    Log::SetEcho(false);
    Log::Clear();
    ScriptedCameraSettings camera;
    camera.frames = 4;
    camera.interval = std::chrono::microseconds(0);
    PacedTrackingFeed feed(std::make_unique<ScriptedCamera>(camera), std::make_unique<CountingTracker>(2), 3);
    std::vector<std::int64_t> seen;
    for (int step = 0; step < 15; ++step) {
        feed.AtArStep();
        seen.push_back(feed.Latest() ? feed.Latest()->result.frameIndex : -1);
    }
    // Frames 0, 1, 3 are tracked at steps 0, 3, 9; frame 2 fails at step 6; the camera ends at 12.
    const std::vector<std::int64_t> expected{0, 0, 0, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(feed.Finished());
    EXPECT_TRUE(Log::Contains("no features"));
    Log::SetEcho(true);
}

TEST(PacedTrackingFeedTest, ACameraThatIsNotOpenFinishesTheFeedAtOnce) {
    Log::SetEcho(false);
    Log::Clear();
    PacedTrackingFeed feed(nullptr, std::make_unique<CountingTracker>(-1), 2);
    feed.AtArStep();
    EXPECT_TRUE(feed.Finished());
    EXPECT_EQ(feed.Latest(), nullptr);
    EXPECT_TRUE(Log::Contains("tracking needs a camera and a tracker"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace orv
