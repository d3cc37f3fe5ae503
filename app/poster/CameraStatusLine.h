#pragma once
// A small line at the foot of the poster view for a camera that is not what the user expects:
// the camera permission refused (with how to allow it, in the device's settings or in the
// browser's), or the synthetic camera's practice
// picture in use (no camera opened, or none was asked for). Nothing shows while a real camera
// films with permission, and the line gives way to a narration's caption while one shows. `Plate`
// (the line's backing, the text below it) is shown only with a message.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class Text;

class CameraStatusLine : public Component {
public:
    static void Reflect(TypeBuilder<CameraStatusLine>& type);

    void Update() override;

    Ref<SceneObject> Plate;
    Ref<Text> Line;
    std::string DeniedMessage;           // the permission is refused, allowed again in the device's settings
    std::string DeniedInBrowserMessage;  // the browser refuses the camera to the page
    std::string SimulatedMessage;  // the synthetic camera films
};

}  // namespace orv
