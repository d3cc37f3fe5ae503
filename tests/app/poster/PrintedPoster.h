#pragma once
// The print itself, where the tracked poster lies: what the camera picture would show under the
// scene's content in a screenshot test.

#include "engine/core/World.h"
#include "engine/math/Maths.h"
#include "engine/render/MeshRenderer.h"

namespace orv::test {

inline void AddPrintedPoster(World& world) {
    SceneObject& print = world.CreateObject("Print");
    print.transform().SetLocalRotation(Euler(90, 0, 0));
    print.transform().SetLocalScale({0.594f, 0.594f * 1448 / 2048, 1});
    print.AddComponent<MeshRenderer>().texture = "Textures/Poster/Poster.png";
}

}  // namespace orv::test
