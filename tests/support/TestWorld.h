#pragma once
// A World for tests: scenes from strings or fixture files, fixed-dt stepping with scripted
// input, and the log ring cleared at the start and readable throughout.

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <string>

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"

namespace orv::test {

// A fresh temporary folder, removed with its contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to path()/relative, creating folders.
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    // contentRoot empty: a temporary content folder that Write() fills.
    explicit TestWorld(std::filesystem::path contentRoot = {}, std::filesystem::path preferences = {},
                       std::uint32_t seed = 1);
    ~TestWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    ScriptedInput& script() { return script_; }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    // Writes a content file under the content root (only with a temporary root).
    void Write(const std::string& relative, const std::string& text);
    // Writes Scenes/<name>.json and loads it at once; false when it fails to load.
    bool LoadScene(const std::string& name, const std::string& json);

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps until `done()` holds or `maxFrames` pass; returns whether it held.
    template <typename Predicate>
    bool StepUntil(Predicate done, int maxFrames = 600, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }

    // Steps, letting real time pass (1 ms a frame), until `done()` holds or `timeout` seconds
    // pass: for work on other threads, such as asynchronous scene loads.
    template <typename Predicate>
    bool StepUntilReal(Predicate done, double timeout = 10.0, float dt = 1.0f / 60.0f) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits, without stepping, until `done()` holds or `timeout` seconds pass: lets work on
    // another thread reach a state before the next frame looks at it.
    template <typename Predicate>
    static bool AwaitReal(Predicate done, double timeout = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path contentRoot_;
    std::unique_ptr<World> world_;
    ScriptedInput script_;
};

}  // namespace orv::test
