/*
 * Writes two scene values into debug texts. Start looks the plane up once by name and Update reads
 * through that reference, so a plane created later is not picked up.
 */
#include "app/globe/TestFarClip.h"

#include <sstream>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace orv {
namespace {

// Default stream formatting keeps six significant digits: 0.5 gives "0.5" and 1234.567 gives
// "1234.57".
std::string Decimal(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void TestFarClip::Reflect(TypeBuilder<TestFarClip>& type) {
    type.Field("far", &TestFarClip::far).Field("back", &TestFarClip::back).Field("cam", &TestFarClip::cam);
}

void TestFarClip::Start() {
    BG = world().Find("BackgroundPlane");
    if (!BG) Log::Error("TestFarClip: no scene object named BackgroundPlane");
}

void TestFarClip::Update() {
    if (far && cam) far->text = "FarClip : " + Decimal(cam->farClipPlane);
    if (back && BG) back->text = "BG : " + Decimal(BG->transform().position().z);
}

}  // namespace orv
