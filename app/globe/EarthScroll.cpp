/*
 * Derives three scales from one slider value at every fixed step, so other code only has to move
 * the slider. Without a slider the scales are left as they are.
 */
#include "app/globe/EarthScroll.h"

#include "app/audio/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/event/Reflect.h"
#include "engine/ui/Slider.h"

namespace orv {
namespace {

void ScaleTo(const Ref<SceneObject>& object, float scale) {
    if (object) object->transform().SetLocalScale(Vec3{scale, scale, scale});
}

}  // namespace

void EarthScroll::Reflect(TypeBuilder<EarthScroll>& type) {
    type.Field("Scroll", &EarthScroll::Scroll)
        .Field("Earth", &EarthScroll::Earth)
        .Field("Handle", &EarthScroll::Handle)
        .Field("Shadow", &EarthScroll::Shadow)
        .Field("MaxSize", &EarthScroll::MaxSize)
        .Field("MinSize", &EarthScroll::MinSize)
        .Method("ScrollReset", &EarthScroll::ScrollReset);
}

void EarthScroll::Start() {
    if (Scroll) Scroll->SetValue(0);
}

void EarthScroll::FixedUpdate() {
    if (!Scroll) return;
    const float v = Scroll->value();
    // With MinSize 1, MaxSize 3 and v 0.5, Earth gets 2, the handle 1.5 and the shadow 3; at v 0
    // all three equal MinSize.
    ScaleTo(Earth, MinSize + (MaxSize - MinSize) * v);
    ScaleTo(Handle, MinSize + (MaxSize - 1 - MinSize) * v);
    ScaleTo(Shadow, MinSize + (MaxSize + 2 - MinSize) * v);
}

void EarthScroll::ScrollReset() {
    // The objects shrink at the next fixed step, not within this call.
    if (Scroll) Scroll->SetValue(0);
    if (SoundManager* sounds = SoundManager::GetInstance(world())) sounds->SFX_ButtonOn();
}

}  // namespace orv
