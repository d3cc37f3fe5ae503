#pragma once
// The tracking coach: when no print has been found for `Delay` seconds while the camera films,
// a hint card fades in and tells the child what to change, chosen from what the tracker
// measured in the latest frame (too dark, blurred, glare, too far, too steep; otherwise the
// scene's general hint, `GeneralHint`). The card shows the hint's picture
// ("Textures/UI/<hint>.png") and words ("Captions/<language>/<hint>.txt"), and the hint is
// spoken once per scene ("Audio/Voice/<language>/<hint>.ogg" on the sound manager's Voice, so
// the parents' narration level applies). A different condition replaces the card once it has
// been measured for `Settle` seconds. The card hides at once when one of the scene's targets
// (names starting with `Targets`) is found, and while no camera runs. Every graphic of the card lets presses through to the buttons.

#include <set>
#include <string>

#include "engine/ar/FrameQuality.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class CanvasGroup;
class SceneObject;
class Text;
class UiImage;

class TrackingCoach : public Component {
public:
    static void Reflect(TypeBuilder<TrackingCoach>& type);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;  // the scene hid the search (a print found, another mode)
    void Update() override;

    // The hint for a measured condition: "CoachDark", ..., or `GeneralHint` when nothing
    // specific was measured.
    const std::string& HintFor(FrameCondition condition) const;
    // The hint on the card, or empty while it is hidden.
    const std::string& shownHint() const { return shown_; }

    Ref<SceneObject> Card;
    Ref<CanvasGroup> Fade;   // optional: the card fades in
    Ref<UiImage> Picture;
    Ref<Text> Words;
    Ref<SceneObject> Bob;    // optional: the part of the card that bobs while it shows (the picture)
    std::string Language;     // "Korean" or "English"; empty: the "Language" preference
    std::string GeneralHint = "CoachPoster";
    std::string Targets;      // the scene's targets' names start with this; empty: any target
    float Delay = 4.0f;       // seconds without a found print before the card shows
    float Settle = 1.0f;      // seconds a new condition must hold to replace the card's

private:
    void ShowHint(const std::string& hint);
    void HideCard();
    void Animate();

    std::string language_;
    std::string shown_;
    std::string pending_;
    float unseen_ = 0.0f;
    float pendingFor_ = 0.0f;
    float shownFor_ = 0.0f;
    std::set<std::string, std::less<>> spoken_;
};

}  // namespace orv
