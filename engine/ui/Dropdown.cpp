/*
 * Keeps the index of the chosen option, shows that option in the caption and opens or closes the
 * pop-up that picks it. SetValue and SetValueWithoutNotify both end in Set, and a click on a list
 * item comes back through SetValue. The pop-up's state is list_ alone: Show fills it and Hide
 * destroys the object and empties it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/ui/DropdownList.h"

namespace orv {

void Dropdown::Reflect(TypeBuilder<Dropdown>& type) {
    ReflectSelectable(type);
    type.Field("options", &Dropdown::options_)
        .Field("value", &Dropdown::value_)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

void Dropdown::Awake() {
    if (!options_.empty() && (value_ < 0 || value_ >= static_cast<int>(options_.size()))) {
        Log::Error("Dropdown on '", sceneObject().name(), "': value ", value_, " is not an option index (0..",
                   options_.size() - 1, "); using 0");
        value_ = 0;
    }
    RefreshShownValue();
}

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

bool Dropdown::Set(int index, bool notify) {
    if (index < 0 || index >= static_cast<int>(options_.size())) {
        Log::Error("Dropdown on '", sceneObject().name(), "': value ", index, " is not an option index (",
                   options_.size(), " options); kept ", value_);
        return false;
    }
    // Choosing the current option again is not a change, so no binding or listener runs.
    if (index == value_) return false;
    value_ = index;
    // The value and the caption are already new when the handlers below run.
    RefreshShownValue();
    if (notify) {
        InvokeAll(onValueChanged, value_);
        valueChanged.Raise(value_);
    }
    return true;
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    // With value_ 0 and no options the caption is empty; the first option added here then appears
    // in it.
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Written directly instead of through Set, so clearing notifies nobody.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string{};
}

void Dropdown::OnUiClick() {
    if (!IsInteractable()) return;
    if (isShown()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (isShown() || !isActiveAndEnabled()) return;
    // Without a canvas above, the builder returns nullptr; list_ stays empty and a later click
    // tries again.
    list_ = BuildDropdownList(*this, options_, value_);
}

void Dropdown::Hide() {
    if (SceneObject* list = list_.get()) world().Destroy(*list);
    list_.Reset();
}

void Dropdown::OnDisable() {
    // While the dropdown itself is being destroyed the list may be going in the same teardown;
    // it removes itself once the dropdown is gone.
    if (!sceneObject().destroyed()) Hide();
}

}  // namespace orv
