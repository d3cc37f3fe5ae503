#include "app/shell/SceneLanguageText.h"

#include "app/common/LanguagePreference.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/Text.h"

namespace orv {

void SceneLanguageText::Reflect(TypeBuilder<SceneLanguageText>& type) {
    type.Field("English", &SceneLanguageText::English);
}

void SceneLanguageText::Awake() {
    if (StoredLanguage(world().preferences()) != kEnglish) return;
    Text* label = sceneObject().GetComponent<Text>();
    if (!label) {
        Log::Error("SceneLanguageText on '", sceneObject().name(), "': the object has no Text");
        return;
    }
    label->text = English;
}

}  // namespace orv
