#pragma once
// What an image target's content shows once its target is found, so that it can be prepared
// before: the handler's object and each direct child become active then (as a handler shows
// its content); deeper objects show as their own active flags say.

#include <vector>

#include "engine/math/Vec.h"

namespace orv {

class ImageTarget;
class SceneObject;

// The handler's object and the objects below it that show once it is found, parents first.
std::vector<const SceneObject*> ObjectsShownWhenFound(const ImageTarget& handler);

// The view matrix of an AR camera with a vertical field of view of `fieldOfView` degrees on a
// screen of `aspect` (width / height) that sees the handler's print, `widthMetres` wide, straight
// on, spanning `share` of the view's width (1: the whole width).
Mat4 ViewAcrossPrint(const ImageTarget& handler, float widthMetres, float share, float fieldOfView, float aspect);

}  // namespace orv
