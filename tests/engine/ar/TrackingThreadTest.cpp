// The tracking thread's edge: what a camera or a tracker throws is logged there and never ends
// the program.

#include "engine/ar/ScriptedCamera.h"
#include "engine/ar/TrackingThread.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace orv {
namespace {

// Throws from the frame `failFrom` on, as a vision library does on a frame it cannot take.
class FailingTracker : public Tracker {
public:
    // The counter belongs to the test and is held by reference, because the tracker itself is
    // moved into the thread. It must outlive the tracker.
    FailingTracker(std::int64_t failFrom, int& resets) : failFrom_(failFrom), resets_(resets) {}
    int AddTarget(const TargetDefinition&) override { return 0; }
    TrackingResult Process(const CameraFrame& frame) override {
        if (frame.index >= failFrom_) throw std::runtime_error("resize: zero scale");
        TrackingResult result;
        result.frameIndex = frame.index;
        return result;
    }
    void Reset() override { ++resets_; }

private:
    std::int64_t failFrom_;
    int& resets_;
};

class ThrowingCamera : public CameraSource {
public:
    bool IsOpen() const override { return true; }
    // An int is not a std::exception, so only a catch-all handler stops it, and there is no
    // message text to log.
    bool Read(CameraFrame&) override { throw 42; }
    std::string Describe() const override { return "throwing"; }
};

// Polls with no time limit, so the camera given to the thread must run out of frames or fail.
void AwaitFinished(const TrackingThread& thread) {
    while (!thread.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class TrackingThreadTest : public ::testing::Test {
protected:
    // The log is shared by all tests, so it is emptied here for the exact error count below.
    // TearDown turns echo back on even when an ASSERT leaves a test early.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(TrackingThreadTest, FramesTheTrackerThrowsOnAreSkippedAndLoggedOnce) {
    int resets = 0;
    ScriptedCameraSettings camera;
    // Frames 0 to 5: 0 and 1 are tracked, 2 to 5 throw. That makes four resets but a single error
    // line, and frame 1 stays the latest result.
    camera.frames = 6;
    camera.interval = std::chrono::microseconds(0);
    TrackingThread thread(std::make_unique<ScriptedCamera>(camera), std::make_unique<FailingTracker>(2, resets));
    AwaitFinished(thread);
    ASSERT_TRUE(thread.Latest());
    EXPECT_EQ(thread.Latest()->result.frameIndex, 1) << "frames that failed are not published";
    EXPECT_EQ(resets, 4) << "the tracker starts again after each failed frame";
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("resize: zero scale"));
}

TEST_F(TrackingThreadTest, ACameraThatThrowsEndsTheFeed) {
    int resets = 0;
    // The camera throws on its first read, so no frame reaches the tracker and nothing is ever
    // published.
    TrackingThread thread(std::make_unique<ThrowingCamera>(), std::make_unique<FailingTracker>(0, resets));
    AwaitFinished(thread);
    EXPECT_EQ(thread.Latest(), nullptr);
    EXPECT_TRUE(Log::Contains("camera throwing failed (an unknown exception)"));
}

}  // namespace
}  // namespace orv
