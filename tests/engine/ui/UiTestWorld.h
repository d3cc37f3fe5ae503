/*
 * Builds UI scenes in code and plays touches into them frame by frame. The world gives its own
 * font to the UiSystem when it is created, so texts can be laid out from the start. Elements are
 * hung under a canvas or under each other, and their references are handed back for further
 * set-up. Taps and drags are made of single touches, each followed by one step of the world, so
 * results can be read as soon as the call returns.
 */
#pragma once
// A TestWorld with a UI: the fake layout font set on the UiSystem, helpers that build canvases
// and elements in code, and a probe component that records the calls bindings make.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/FakeFont.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

// Registered as "UiProbe": records each call as "Method(argument)".
class UiProbe : public Component {
public:
    static void Reflect(TypeBuilder<UiProbe>& type);
    void Ping() { calls.push_back("Ping()"); }
    void TakeInt(int v) { calls.push_back("TakeInt(" + std::to_string(v) + ")"); }
    // std::to_string writes six decimals, so 2.5 is recorded as "TakeFloat(2.500000)".
    void TakeFloat(float v) { calls.push_back("TakeFloat(" + std::to_string(v) + ")"); }
    void TakeBool(bool v) { calls.push_back(std::string("TakeBool(") + (v ? "true" : "false") + ")"); }
    void TakeString(std::string v) { calls.push_back("TakeString(" + v + ")"); }
    std::vector<std::string> calls;
};

// The defaults give a 100 x 100 element centred on its parent, so a test names just what differs.
struct RectShape {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{0, 0};
};

class UiTestWorld : public TestWorld {
public:
    UiTestWorld() { world().system<UiSystem>().SetFont(&font); }

    UiSystem& ui() { return world().system<UiSystem>(); }

    Canvas& AddCanvas(const std::string& name, int sortOrder = 0) {
        SceneObject& object = world().CreateObject(name);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // An object with a RectTransform under `parent`.
    SceneObject& AddRect(const std::string& name, Component& parent, const RectShape& shape = {}) {
        return AddRect(name, parent.sceneObject(), shape);
    }
    SceneObject& AddRect(const std::string& name, SceneObject& parent, const RectShape& shape = {}) {
        SceneObject& object = world().CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = shape.anchorMin;
        rect.anchorMax = shape.anchorMax;
        rect.pivot = shape.pivot;
        rect.sizeDelta = shape.size;
        rect.SetAnchoredPosition(shape.position);
        return object;
    }

    // Feeds one touch event and runs the frame that routes it.
    void Touch(InputEventKind kind, Vec2 at, int touchId = 0) {
        world().input().Push(InputEvent::Touch(kind, touchId, at));
        Step();
    }
    void Tap(Vec2 at) {
        Touch(InputEventKind::TouchDown, at);
        Touch(InputEventKind::TouchUp, at);
    }
    // Takes moves + 2 frames. The moves are evenly spaced and the last lands on `to`: with 4 moves
    // over 100 pixels they come at 25, 50, 75 and 100. With one move the pointer jumps there at
    // once.
    void Drag(Vec2 from, Vec2 to, int moves = 4) {
        Touch(InputEventKind::TouchDown, from);
        for (int i = 1; i <= moves; ++i)
            Touch(InputEventKind::TouchMove, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        Touch(InputEventKind::TouchUp, to);
    }

    template <typename T>
    T& Get(const std::string& path) {
        // A reference cannot be empty, so a missing object or component ends in an exception; a
        // missing object is also reported as a test failure with its path.
        SceneObject* object = world().Find(path);
        if (!object) ADD_FAILURE() << "no object " << path;
        T* found = object ? object->GetComponent<T>() : nullptr;
        if (!found) throw std::runtime_error("no such component on " + path);
        return *found;
    }

    FakeFont font;
};

}  // namespace orv::test
