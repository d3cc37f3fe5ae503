#pragma once
// The back key (Escape on a desktop, the phone's back button). With a popup open under one of
// `Popups` (the parents popups open under), it presses that popup's "Close" button, the last
// opened popup first. Otherwise it presses the first of `Buttons` that is on screen and
// interactable, so it does exactly what that button does. A scene lists its buttons by
// priority: the menu lists the close band's "no" before the close button (back asks to close,
// and a second back declines); other scenes list the buttons that go back one screen. With
// none on screen the key does nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Button;
class SceneObject;

class BackKeyCtrl : public Component {
public:
    static void Reflect(TypeBuilder<BackKeyCtrl>& type);

    void Update() override;

    std::vector<Ref<Button>> Buttons;
    std::vector<Ref<SceneObject>> Popups;

private:
    bool CloseOpenPopup();
};

}  // namespace orv
