/*
 * Connects the popup's small controls to the scene's InfoPopups. Each control looks it up at the
 * moment of use, so none holds a reference that could outlive it, and without one a press does
 * nothing beyond a possible log entry. The 3D card stands apart: it turns itself each frame and
 * uses no popup.
 */
#include "app/poster/PopupControls.h"

#include <string>

#include "app/audio/SoundManager.h"
#include "app/poster/InfoPopups.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/Button.h"

namespace orv {

void InfoAddButton::Start() {
    Button* button = sceneObject().GetComponent<Button>();
    const std::string& name = sceneObject().name();
    if (!button) {
        Log::Error("InfoAddButton on '", name, "' has no button");
        return;
    }
    // "Cloth" is tested first, so a name with both words opens the clothes page. A name with
    // neither leaves the button unsubscribed.
    if (name.find("Cloth") != std::string::npos) {
        clothes_ = true;
    } else if (name.find("Building") == std::string::npos) {
        return;
    }
    // Set only when subscribing, so OnDestroy unsubscribes exactly what Start subscribed.
    button_ = button;
    button_->clicked.Subscribe<&InfoAddButton::OnClick>(this);
}

void InfoAddButton::OnDestroy() {
    if (button_) button_->clicked.Unsubscribe<&InfoAddButton::OnClick>(this);
}

void InfoAddButton::OnClick() {
    InfoPopups* popups = world().FindInstance<InfoPopups>();
    if (!popups) return;
    if (clothes_) popups->SetInfoCloth();
    else popups->SetInfoBuilding();
}

void InfoCardBandOpen::Reflect(TypeBuilder<InfoCardBandOpen>& type) { type.Method("Open", &InfoCardBandOpen::Open); }

void InfoCardBandOpen::Open() {
    InfoPopups* popups = world().FindInstance<InfoPopups>();
    if (!popups) {
        Log::Error("InfoCardBandOpen: the scene has no MainCtrl to open the card band");
        return;
    }
    if (SoundManager* sound = SoundManager::GetInstance(world())) sound->SFX_ButtonOn();
    popups->InfoView_3D_Card(popups->OpenCountry());
}

void FinishParentClose::Reflect(TypeBuilder<FinishParentClose>& type) {
    type.Method("Finish", &FinishParentClose::Finish);
}

void FinishParentClose::Finish() {
    Log::Info("aaa");
    InfoPopups* popups = world().FindInstance<InfoPopups>();
    if (!popups) {
        Log::Error("FinishParentClose: the scene has no MainCtrl to close the popup");
        return;
    }
    popups->CloseInfoPopup();
}

void LookAt_3DCard::Reflect(TypeBuilder<LookAt_3DCard>& type) { type.Field("Target", &LookAt_3DCard::Target); }

void LookAt_3DCard::Update() {
    if (!Target) return;
    transform().LookAt(Target->transform().position());
    // LookAt may also tilt the card; keeping only the local y angle turns (20, 135, 5) into (0,
    // 135, 0), upright relative to its parent.
    transform().SetLocalEulerAngles({0, transform().localEulerAngles().y, 0});
}

}  // namespace orv
