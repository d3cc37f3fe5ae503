#pragma once
// The loading scene: asks once for the language, stores it as the "Language" preference and
// loads the main scene of that language behind a progress bar driven by the asynchronous load.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class Text;
class UiImage;

class LoadingCtrl : public Component {
public:
    static void Reflect(TypeBuilder<LoadingCtrl>& type);

    void Start() override;
    // Bound to the two language buttons, which pass "Korean" or "English".
    void ChangeLanguage(std::string s);
    void TargetSceneSetting();

    Ref<UiImage> slider;  // the progress bar; only its fill amount is driven
    Ref<Text> percentage_txt;
    std::string SceneName;  // set by TargetSceneSetting from the stored language
    Ref<SceneObject> LanguageSelectBand;
    Ref<SceneObject> WhiteBackground;
    Ref<UiImage> Title;
    std::string Title_Sprite_Eng;  // content path of the English title picture

private:
    Routine LoadLevel();
};

}  // namespace orv
