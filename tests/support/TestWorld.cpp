/*
 * Builds a World over a content folder, the caller's or a temporary one that lives as long as the
 * test world, and steps it with scripted input. Scenes given as strings go through that folder as
 * files before loading.
 */
#include "tests/support/TestWorld.h"

#include <atomic>
#include <fstream>
#include <random>

#include <unistd.h>

#include "engine/scene/SceneManager.h"

namespace orv::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("orvanta-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TestWorld::TestWorld(std::filesystem::path contentRoot, std::filesystem::path preferences, std::uint32_t seed) {
    Log::SetEcho(false);
    Log::Clear();
    if (contentRoot.empty()) {
        temp_ = std::make_unique<TempDir>();
        contentRoot = temp_->path();
    }
    contentRoot_ = contentRoot;
    world_ = std::make_unique<World>(WorldOptions{contentRoot_, std::move(preferences), seed});
    world_->input().AddSource(&script_);
}

// script_ is declared after world_ and would be destroyed first, while the world had been given
// its address.
TestWorld::~TestWorld() { world_.reset(); }

void TestWorld::Write(const std::string& relative, const std::string& text) {
    // With a caller's root this writes nothing, so LoadScene then ignores its json and loads by
    // name from that root.
    if (temp_) temp_->Write(relative, text);
}

bool TestWorld::LoadScene(const std::string& name, const std::string& json) {
    Write("Scenes/" + name + ".json", json);
    return world_->scenes().LoadNow(name);
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Step(dt);
}

}  // namespace orv::test
