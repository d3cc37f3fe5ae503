#pragma once
// A country's drop zone: a trigger on a child of the country's hotspot. When the dragged flag
// (a collider whose object name contains "UI_Flag") touches the zone of the asked country, the
// country is revealed (its black cover gives way to the full-colour art, which fades in over
// about 2 s) and the quiz takes the answer at once, before the finger lifts. Other contacts and
// wrong countries are ignored.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;

class QuizBoxCollider : public Component {
public:
    static void Reflect(TypeBuilder<QuizBoxCollider>& type);

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(BoxCollider& other) override;
    // Hides the black cover, shows the full-colour art and fades it in.
    void Reveal();
    void StopFade();  // the art stays at the alpha it has

    Ref<SceneObject> BlackBand;  // the country's black cover
    Ref<SceneObject> OriBand;    // the country's full-colour art, with a canvas group

private:
    int ZoneCountry() const;  // the parent hotspot's PuzzleNum; 0 without a hotspot
    Routine FadeIn(Ref<SceneObject> _obj);
    Routine Raise(Ref<SceneObject> _obj);  // from the art's alpha now to 1

    bool fading_ = false;  // the art is still fading in, even while the zone's routines are stopped
};

}  // namespace orv
