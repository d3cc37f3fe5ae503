#pragma once
// Where on the screen (pixels, origin bottom-left) an object is for a finger to press it: the
// centre of a UI element, or where the main camera sees an object of the scene. For the tour
// and for the browser tests' page hooks.

#include <optional>
#include <string_view>

#include "engine/math/Vec.h"

namespace orv {

class World;

// Empty when nothing is at `path` or it is not a UI element.
std::optional<Vec2> UiElementCentre(World& world, std::string_view path);
// Empty when nothing is at `path` or there is no main camera.
std::optional<Vec2> SceneObjectOnScreen(World& world, std::string_view path);

}  // namespace orv
