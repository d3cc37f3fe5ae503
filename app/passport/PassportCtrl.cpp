/*
 * Fills in the stamp count once in Start and leaves the scene through Home, which is registered by
 * name for the scene to call.
 */
#include "app/passport/PassportCtrl.h"

#include <string>

#include "app/audio/SoundManager.h"
#include "app/common/CountryNumber.h"
#include "app/common/PassportStamps.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/platform/TransitionLoader.h"
#include "engine/ui/Text.h"

namespace orv {

void PassportCtrl::Reflect(TypeBuilder<PassportCtrl>& type) {
    type.Field("Count", &PassportCtrl::Count).Method("Home", &PassportCtrl::Home);
}

void PassportCtrl::Start() {
    // Read from the preferences at this moment only; a stamp stored later does not change the text
    // until Start runs again.
    if (Count)
        Count->text = std::to_string(PassportStampCount(world().preferences())) + " / " + std::to_string(kCountryCount);
}

void PassportCtrl::Home() {
    if (SoundManager* sounds = SoundManager::GetInstance(world())) sounds->SFX_ButtonOn();
    world().system<TransitionLoader>().Load("Menu");
}

}  // namespace orv
