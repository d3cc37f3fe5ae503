/*
 * Builds the content folders and the scripted input that the shell tests run on. Scene files are
 * copied from the build's folder into a temporary one, so a test can change or damage them without
 * touching the build. ShellWorld turns a press into a tap scheduled for a coming frame and then
 * steps the world, so input takes the same road as a user's.
 */
#include "tests/app/shell/ShellWorld.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace orv::test {

std::filesystem::path BuiltContent() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "";
}

ShellContent::ShellContent() {
    for (const char* scene : {"Intro", "Menu", "Loading", "Menu1", "Main"})
        CopyFromBuild(std::string("Scenes/") + scene + ".json");
}

void ShellContent::CopyFromBuild(const std::string& relative) const {
    // Binary on reading, so that sounds and other non-text files are copied byte for byte.
    std::ifstream in(BuiltContent() / relative, std::ios::binary);
    EXPECT_TRUE(in) << "no " << relative << " in the build's content folder " << BuiltContent();
    std::ostringstream text;
    text << in.rdbuf();
    dir_.Write(relative, text.str());
}

FlowContent::FlowContent() : built_(BuiltContent()) {
    const char* mains[] = {"Main_Combine_Plane", "Main_Combine_Plane_Eng"};
    if (std::filesystem::exists(built_ / "Scenes" / (std::string(mains[0]) + ".json")) &&
        std::filesystem::exists(built_ / "Scenes" / (std::string(mains[1]) + ".json")))
        return;
    standIn_ = std::make_unique<ShellContent>();
    for (const char* main : mains)
        standIn_->Write(std::string("Scenes/") + main + ".json",
                        std::string(R"({"objects": [{"name": ")") + main + R"("}]})");
}

ShellWorld::ShellWorld(const std::filesystem::path& content, const std::filesystem::path& preferences)
    : t_(content, preferences) {}

bool ShellWorld::Start(const std::string& scene) { return t_->scenes().LoadNow(scene); }

void ShellWorld::Press(std::string_view path) {
    SceneObject* object = t_->Find(path);
    // A failed ASSERT leaves only Press, not the test that called it, which goes on with its next
    // line.
    ASSERT_NE(object, nullptr) << "nothing on screen at " << path;
    auto* rect = object->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << path << " has no rectangle";
    const Rect area = rect->screenRect();
    // The tap is set for the next frame, as the current one has already run; the two steps cover
    // press and release. A rectangle from (0, 0) to (4, 2) is tapped at (2, 1).
    const int next = t_->time().frameCount + 1;
    t_.script().Tap(next, (area.min + area.max) * 0.5f);
    t_.Step(2);
}

void ShellWorld::Back() {
    t_.script().Key(t_->time().frameCount + 1, "Escape");
    t_.Step(2);
}

bool ShellWorld::StepUntilScene(const std::string& name, double timeout) {
    // The timeout is in real time, since a load depends on the disk and not on the number of
    // frames.
    return t_.StepUntilReal([&] { return t_->scenes().activeSceneName() == name; }, timeout);
}

const std::string& ShellWorld::scene() { return t_->scenes().activeSceneName(); }

bool ShellWorld::Shown(std::string_view path) {
    const SceneObject* object = t_->Find(path);
    // An object that does not exist counts as not shown, just like one hidden by an inactive
    // parent.
    return object && object->activeInHierarchy();
}

PreferenceStore Stored(const std::filesystem::path& preferences) { return PreferenceStore(preferences); }

}  // namespace orv::test
