#include "app/shell/SceneLanguageText.h"

#include "app/common/LanguagePreference.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"

namespace orv {

void SceneLanguageText::Reflect(TypeBuilder<SceneLanguageText>& type) {
    type.Field("English", &SceneLanguageText::English);
}

void SceneLanguageText::Awake() {
    // Only the known value counts; anything else keeps the Korean-first words (and is reported
    // by whoever asks for the language, not once per label).
    if (world().preferences().GetString(kLanguageKey, "") != kEnglish) return;
    Text* label = sceneObject().GetComponent<Text>();
    if (!label) {
        Log::Error("SceneLanguageText on '", sceneObject().name(), "': the object has no Text");
        return;
    }
    label->text = English;
}

}  // namespace orv
