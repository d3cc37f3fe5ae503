#pragma once
// A small orbit fixture: a globe (id 2) at the origin with one marker (id 3) on its surface
// facing -Z, the orbit camera (id 1) 10 units in front of it, and the information panel (id 4).
// Input helpers script touches one frame at a time.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/globe/OrbitCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

inline std::string OrbitScene(const std::string& cameraFields = "", const std::string& cameraRotation = "[0, 0, 0]",
                              const std::string& extraObjects = "") {
    return R"({"objects": [
      {"id": 1, "name": "Camera", "position": [0, 0, -10], "rotation": )" + cameraRotation + R"(,
       "components": [{"type": "Camera"}, {"type": "OrbitCamera", "fields": {
         "target": 2, "EarthBend": 2, "tmpTarget": 2, "BuildingInfo": 4, "distance": 10,
         "distanceMin": 1, "distanceMax": 3)" + cameraFields + R"(}}]},
      {"id": 2, "name": "Globe", "children": [
        {"id": 3, "name": "Marker", "position": [0, 0, -1], "rotation": [0, 180, 0]}]},
      {"id": 4, "name": "BuildingInfo", "active": false})" + extraObjects + R"(]})";
}

class OrbitWorld {
public:
    explicit OrbitWorld(const std::string& scene = OrbitScene()) {
        EXPECT_TRUE(t.LoadScene("Orbit", scene));
        t.Step();
    }

    OrbitCamera& orbit() { return *t->Find("Camera")->GetComponent<OrbitCamera>(); }
    Transform& camera() { return t->Find("Camera")->transform(); }
    SceneObject& Object(const std::string& name) { return *t->Find(name); }
    int next() { return t->time().frameCount + 1; }

    // Touch `id` at `at` this coming frame (down), then steps.
    void Down(int id, Vec2 at) { Input(InputEventKind::TouchDown, id, at); }
    void Move(int id, Vec2 to) { Input(InputEventKind::TouchMove, id, to); }
    void Up(int id, Vec2 at) { Input(InputEventKind::TouchUp, id, at); }
    void Input(InputEventKind kind, int id, Vec2 at) {
        t.script().At(next(), InputEvent::Touch(kind, id, at));
        t.Step();
    }

    TestWorld t;
};

}  // namespace orv::test
