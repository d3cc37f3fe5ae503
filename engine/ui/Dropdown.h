#pragma once
// A choice among a list of option strings. Clicking the dropdown shows the list of options
// under it, on top of its canvas; clicking an option selects it and closes the list, and
// clicking anywhere else closes it. The caption text shows the selected option. A change of
// value calls the onValueChanged bindings (those without a fixed argument get the new index
// as an int), then the listeners of `valueChanged`. An index outside the options is logged
// and ignored.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/Binding.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace orv {

class Dropdown : public Selectable {
public:
    static void Reflect(TypeBuilder<Dropdown>& type);

    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    const std::vector<std::string>& options() const { return options_; }
    void AddOptions(const std::vector<std::string>& options);
    // Removes every option; the value becomes 0.
    void ClearOptions();

    void Show();
    void Hide();
    bool isShown() const { return static_cast<bool>(list_); }

    void Awake() override;
    void OnDisable() override;
    bool WantsPress() const override { return true; }
    void OnUiClick() override;

    Ref<Text> captionText;
    float itemHeight = 40;  // canvas units
    std::vector<Binding> onValueChanged;
    Event<int> valueChanged;

private:
    bool Set(int index, bool notify);
    void RefreshShownValue();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<SceneObject> list_;  // the shown list's root
};

}  // namespace orv
