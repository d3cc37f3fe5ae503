/*
 * Shows one country's explanation band at a time and restarts the animation on this object with
 * it. View is the single entry for this, called from code or by its bound name.
 */
#include "app/quiz/ExplainBandCtrl.h"

#include "app/common/Visibility.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"

namespace orv {

ExplainBandCtrl* ExplainBandCtrl::GetInstance(const World& world) { return world.FindInstance<ExplainBandCtrl>(); }
ExplainBandCtrl* ExplainBandCtrl::GetInstance() { return InstanceInLatestWorld<ExplainBandCtrl>(); }

void ExplainBandCtrl::Awake() { world().SetInstance<ExplainBandCtrl>(*this); }

void ExplainBandCtrl::Reflect(TypeBuilder<ExplainBandCtrl>& type) {
    type.Field("Nations", &ExplainBandCtrl::Nations).Method("View", &ExplainBandCtrl::View);
}

void ExplainBandCtrl::View(int i) {
    for (const Ref<SceneObject>& band : Nations) Hide(band);
    // Zero or less just closes the bands. Testing it before the cast also keeps a negative number
    // from becoming a huge index.
    if (i <= 0) return;
    // Bands count from 1, so View(3) shows Nations[2]. A bad number leaves all of them hidden.
    if (static_cast<std::size_t>(i) > Nations.size() || !Nations[static_cast<std::size_t>(i - 1)]) {
        Log::Error("ExplainBandCtrl.View: no explanation band ", i, " (", Nations.size(), " bands)");
        return;
    }
    Show(Nations[static_cast<std::size_t>(i - 1)]);
    LegacyAnimation* animation = sceneObject().GetComponent<LegacyAnimation>();
    if (!animation) return;
    // Stopping and sampling at 0 makes the clip begin again even if the previous band's run has
    // not ended.
    animation->Stop();
    animation->Sample(animation->defaultClip(), 0);
    animation->Play();
}

}  // namespace orv
