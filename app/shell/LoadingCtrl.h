#pragma once
// The loading scene: asks once for the language, stores it as the "Language" preference and
// loads the main scene of that language behind a progress bar driven by the asynchronous load.
// A main scene that fails to load (the scene manager logs the file and the reason) shows
// `FailBand` with the message of the chosen language and a way back to the menu.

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
    // Bound to the ways back (the language band's back button, the failure band's button).
    void BackToMenu();

    Ref<UiImage> slider;  // the progress bar; only its fill amount is driven
    Ref<Text> percentage_txt;
    std::string SceneName;  // set by TargetSceneSetting from the stored language
    Ref<SceneObject> LanguageSelectBand;
    Ref<SceneObject> WhiteBackground;
    Ref<UiImage> Title;
    std::string Title_Sprite_Eng;  // content path of the English title picture
    Ref<SceneObject> FailBand;     // shown when the main scene fails to load
    Ref<Text> FailText;
    std::string FailMessage;       // Korean
    std::string FailMessage_Eng;

private:
    Routine LoadLevel();
    void ShowFailure();
};

}  // namespace orv
