#pragma once
// The pop-up list of a Dropdown: a full-canvas blocker, made the last child of the dropdown's
// root canvas so it draws and catches presses above everything else there, that closes the
// list when clicked; inside it, the list panel under the dropdown with one item per option.
// The blocker removes itself once its dropdown is gone.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace orv {

class Dropdown;
class SceneObject;

// One option of a shown list: clicking it selects its index.
class DropdownItem : public Selectable {
public:
    bool WantsPress() const override { return true; }
    void OnUiClick() override;

    Ref<Dropdown> owner;
    int index = 0;
};

// Covers the canvas behind a shown list: clicking it closes the list.
class DropdownBlocker : public Selectable {
public:
    bool WantsPress() const override { return true; }
    void OnUiClick() override;
    void Update() override;

    Ref<Dropdown> owner;
};

// Returns the blocker, the root of the list; nullptr (logged) when the dropdown is not under a
// canvas.
SceneObject* BuildDropdownList(Dropdown& dropdown, const std::vector<std::string>& options, int selected);

}  // namespace orv
