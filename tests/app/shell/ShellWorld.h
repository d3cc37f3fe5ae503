#pragma once
// Scripted runs of the app shell: a world on a content folder that holds the shell's real scene
// files, with its own preference file, and the means to press what a user presses (a button by
// its object path, the back key).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

// The build's content folder (ORVANTA_CONTENT_DIR).
std::filesystem::path BuiltContent();

// A temporary content folder: copies of the shell's scenes from the build's content folder,
// plus whatever a test writes into it.
class ShellContent {
public:
    ShellContent();
    const std::filesystem::path& path() const { return dir_.path(); }
    void Write(const std::string& relative, const std::string& text) const { dir_.Write(relative, text); }
    // Copies a file from the build's content folder.
    void CopyFromBuild(const std::string& relative) const;

private:
    TempDir dir_;
};

// Content for runs that reach the main scenes: the build's own content folder once it holds
// "Main_Combine_Plane" and "Main_Combine_Plane_Eng"; until then a ShellContent with stand-ins
// (one object named after the scene).
class FlowContent {
public:
    FlowContent();
    const std::filesystem::path& path() const { return standIn_ ? standIn_->path() : built_; }

private:
    std::filesystem::path built_;
    std::unique_ptr<ShellContent> standIn_;
};

class ShellWorld {
public:
    ShellWorld(const std::filesystem::path& content, const std::filesystem::path& preferences);

    World* operator->() { return &t_.world(); }
    TestWorld& test() { return t_; }

    bool Start(const std::string& scene);
    // Taps the centre of the object's rectangle and steps until the release has been handled.
    void Press(std::string_view path);
    void Back();
    void Step(int frames = 1) { t_.Step(frames); }
    // Steps (letting real time pass for asynchronous loads) until `scene` is the active scene.
    bool StepUntilScene(const std::string& scene, double timeout = 10.0);
    const std::string& scene();
    // The object at `path` is active in the hierarchy.
    bool Shown(std::string_view path);

private:
    TestWorld t_;
};

// The preference file as the next launch would read it.
PreferenceStore Stored(const std::filesystem::path& preferences);

}  // namespace orv::test
