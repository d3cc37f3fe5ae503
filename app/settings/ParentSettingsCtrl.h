#pragma once
// The parents' settings page behind the gate: music and narration levels, captions on or off,
// the play time after which a gentle reminder appears, and clearing the passport. Every change
// is stored at once in the preference store and, where a sound manager is in the scene, heard
// at once. Labels carry both languages, as the home menu's do.

#include "app/common/ParentSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class Slider;
class Text;

class ParentSettingsCtrl : public Component {
public:
    static void Reflect(TypeBuilder<ParentSettingsCtrl>& type);

    void Start() override;

    // Bound to the page's controls.
    void SetMusicVolume(float level);
    void SetNarrationVolume(float level);
    void SetReminderStep(float step);  // an index into kReminderChoices
    void ToggleCaptions();
    void ClearPassport();
    void Home();

    const ParentSettings& settings() const { return settings_; }

    Ref<Slider> MusicSlider;
    Ref<Slider> NarrationSlider;
    Ref<Slider> ReminderSlider;
    Ref<Text> ReminderLabel;
    Ref<SceneObject> CaptionsOnMark;
    Ref<SceneObject> PassportCleared;

private:
    void Changed();
    void ShowState();

    ParentSettings settings_;
};

}  // namespace orv
