#pragma once
// The small components that go with the popups: a page button, the close control, the button
// that opens the country's 3D card band and the upright-facing 3D card.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class Button;

// On a page button: its object's name decides the page ("Cloth" or "Building").
class InfoAddButton : public Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    Ref<Button> button_;
    bool clothes_ = false;
};

// On the popup's cards button: opens the 3D card band of the popup's country in its place.
class InfoCardBandOpen : public Component {
public:
    static void Reflect(TypeBuilder<InfoCardBandOpen>& type);
    void Open();
};

// On the popup's close control, which has a collider.
class FinishParentClose : public Component {
public:
    static void Reflect(TypeBuilder<FinishParentClose>& type);
    void OnPointerDown() override { Finish(); }
    void Finish();
};

// Keeps a 3D card upright, turned about the vertical axis towards Target.
class LookAt_3DCard : public Component {
public:
    static void Reflect(TypeBuilder<LookAt_3DCard>& type);
    void Update() override;
    Ref<SceneObject> Target;
};

}  // namespace orv
