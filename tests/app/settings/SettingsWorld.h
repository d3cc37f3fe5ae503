/*
 * Builds a test world on the content folder named by the environment and lets a test drive it by
 * object path. The touch and key helpers only queue an event for the coming frame, so the world
 * must be stepped afterwards, with Seconds() or t.Step(), before anything reacts. HoldBothPads()
 * shows the full order: find the centres, press, let time pass, release, step again.
 */
#pragma once
// The real "Settings" scene from the build's content folder, on a preference file of its own, with
// fingers that hold screen objects down.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

inline std::filesystem::path BuiltContentFolder() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : "";
}

struct SettingsWorld {
    // The order of these three members matters: each is built from the one before, and the world
    // is destroyed before its folder.
    TempDir dir;
    std::filesystem::path preferences = dir.path() / "prefs.json";
    TestWorld t{BuiltContentFolder(), preferences};

    bool Start() { return t->scenes().LoadNow("Settings"); }

    // A missing object fails the test but yields a zero point, so the run goes on.
    Vec2 Centre(std::string_view path) {
        SceneObject* object = t->Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return {};
        const Rect area = object->GetComponent<RectTransform>()->screenRect();
        return (area.min + area.max) * 0.5f;
    }
    void Down(int finger, Vec2 at) {
        t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchDown, finger, at));
    }
    void Move(int finger, Vec2 at) {
        t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchMove, finger, at));
    }
    void Up(int finger, Vec2 at) {
        t.script().At(t->time().frameCount + 1, InputEvent::Touch(InputEventKind::TouchUp, finger, at));
    }
    void KeyDown(const std::string& key) {
        t.script().At(t->time().frameCount + 1, InputEvent::Key(InputEventKind::KeyDown, key));
    }
    void KeyUp(const std::string& key) {
        t.script().At(t->time().frameCount + 1, InputEvent::Key(InputEventKind::KeyUp, key));
    }
    // Adding 0.5 rounds to the nearest frame, as the cast alone would cut 191.99 down to 191.
    void Seconds(float seconds) { t.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool Shown(std::string_view path) {
        const SceneObject* object = t->Find(path);
        return object && object->activeInHierarchy();
    }
};

// Holds both pads of the gate for `seconds`, then lets go.
inline void HoldBothPads(SettingsWorld& w, float seconds) {
    const Vec2 left = w.Centre("Canvas/GateBand/LeftPad"), right = w.Centre("Canvas/GateBand/RightPad");
    w.Down(1, left);
    w.Down(2, right);
    w.Seconds(seconds);
    w.Up(1, left);
    w.Up(2, right);
    w.t.Step(2);
}

}  // namespace orv::test
