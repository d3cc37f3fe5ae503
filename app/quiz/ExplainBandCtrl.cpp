#include "app/quiz/ExplainBandCtrl.h"

#include "app/poster/Visibility.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/event/Reflect.h"

namespace orv {

Ref<ExplainBandCtrl> ExplainBandCtrl::_instance;

void ExplainBandCtrl::Reflect(TypeBuilder<ExplainBandCtrl>& type) {
    type.Field("Nations", &ExplainBandCtrl::Nations).Method("View", &ExplainBandCtrl::View);
}

void ExplainBandCtrl::View(int i) {
    for (const Ref<SceneObject>& band : Nations) Hide(band);
    if (i <= 0) return;
    if (static_cast<std::size_t>(i) > Nations.size() || !Nations[static_cast<std::size_t>(i - 1)]) {
        Log::Error("ExplainBandCtrl.View: no explanation band ", i, " (", Nations.size(), " bands)");
        return;
    }
    Show(Nations[static_cast<std::size_t>(i - 1)]);
    LegacyAnimation* animation = sceneObject().GetComponent<LegacyAnimation>();
    if (!animation) return;
    animation->Stop();
    animation->Sample(animation->defaultClip(), 0);
    animation->Play();
}

}  // namespace orv
