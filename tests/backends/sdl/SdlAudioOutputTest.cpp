// The audio device on SDL's dummy driver (pulled in real time like a sound card), and the
// silent fallback when no driver opens.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "backends/sdl/SdlAudioOutput.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    // Drops the driver override, which would otherwise carry over into later tests in this
    // process.
    void TearDown() override { SDL_ResetHints(); }
};

TEST_F(SdlAudioOutputTest, PullsStereoFramesFromTheCallback) {
    // Set before the output is built, as the driver is chosen when audio opens. Override priority
    // also beats an SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Atomics, because SDL runs the callback on its own audio thread while the test reads these.
    std::atomic<int> calls{0};
    std::atomic<int> frames{0};
    std::atomic<bool> zeroed{true};
    {
        SdlAudioOutput output([&](float* samples, int count) {
            for (int i = 0; i < count * SdlAudioOutput::kChannels; ++i) zeroed = zeroed && samples[i] == 0.0f;
            // The non-zero fill also makes samples left over from an earlier pull show up in the
            // check above.
            for (int i = 0; i < count * SdlAudioOutput::kChannels; ++i) samples[i] = 0.25f;  // writable
            frames = count;
            ++calls;
        });
        ASSERT_TRUE(output.IsOpen());
        // Waits at most 400 x 5 ms, about 2 seconds, and stops early at the third pull.
        for (int i = 0; i < 400 && calls < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(calls, 3);
        EXPECT_EQ(frames, output.BufferFrames());
    }
    EXPECT_TRUE(zeroed) << "each buffer starts silent, whatever the last one held";
    // The output was destroyed at the end of the block above, so the count must now stand still.
    const int afterClose = calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(calls, afterClose) << "closing stops the pulls";
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(SdlAudioOutputTest, WithoutADeviceItRunsSilentWithOneLogLine) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    bool called = false;
    SdlAudioOutput output([&](float*, int) { called = true; });
    EXPECT_FALSE(output.IsOpen());
    EXPECT_FALSE(called);
    // The line may be a warning or an error, but there must be exactly one.
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("running silent"));
}

}  // namespace
}  // namespace orv
