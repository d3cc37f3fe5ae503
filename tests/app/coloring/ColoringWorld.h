/*
 * Fixture shared by the coloring tests. Open must run before the accessors, because it creates the
 * TestWorld they dereference and loads the scene that holds both controllers. It stores the
 * language before loading, steps one frame and asserts that both exist. Starting a tracking feed
 * is left to each test.
 */
#pragma once
// The real coloring scene loaded from the built content folder, with a hand-driven tracking
// feed for one page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/audio/SoundManager.h"
#include "app/coloring/ColoringCtrl.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

inline std::filesystem::path ColoringContent() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "build/content";
}

inline std::string ClipOf(const AudioSource& source) { return source.clip() ? source.clip()->name : ""; }

class ColoringWorld : public ::testing::Test {
protected:
    void Open(const std::string& language = "Korean") {
        t.emplace(ColoringContent(), prefs.path() / "preferences.json");
        world().preferences().SetString("Language", language);
        ASSERT_TRUE(world().scenes().LoadNow("Coloring"));
        t->Step();
        ASSERT_NE(ColoringCtrl::GetInstance(world()), nullptr);
        ASSERT_NE(SoundManager::GetInstance(world()), nullptr);
    }

    World& world() { return t->world(); }
    ColoringCtrl& ctrl() { return *ColoringCtrl::GetInstance(world()); }
    SoundManager& sound() { return *SoundManager::GetInstance(world()); }
    // Find passes over inactive objects, so a hidden band counts as not shown.
    bool Shows(const std::string& path) { return world().Find(path) != nullptr; }

    // Declared before the world so that the folder is destroyed after it.
    TempDir prefs;
    std::optional<TestWorld> t;
};

}  // namespace orv::test
