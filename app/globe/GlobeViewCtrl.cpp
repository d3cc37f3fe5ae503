/*
 * Polls the keyboard in Update and offers HomeBtn by name through reflection, so the scene can
 * call it. The sound is optional: without a SoundManager the change to the menu still happens.
 */
#include "app/globe/GlobeViewCtrl.h"

#include "app/audio/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/input/Input.h"
#include "engine/platform/TransitionLoader.h"

namespace orv {

void GlobeViewCtrl::Reflect(TypeBuilder<GlobeViewCtrl>& type) {
    type.Field("DebugOverlay", &GlobeViewCtrl::DebugOverlay).Method("HomeBtn", &GlobeViewCtrl::HomeBtn);
}

void GlobeViewCtrl::Update() {
    if (DebugOverlay && world().input().GetKeyDown("F3")) DebugOverlay->SetActive(!DebugOverlay->activeSelf());
}

void GlobeViewCtrl::HomeBtn() {
    if (SoundManager* sounds = SoundManager::GetInstance(world())) sounds->SFX_ButtonOn();
    world().system<TransitionLoader>().Load("Menu");
}

}  // namespace orv
