/*
 * Fills a dropdown with the languages of the localization system and passes the user's selection
 * back to it. The option index doubles as the index into languages(), so options must keep that
 * list's order with none placed ahead of them. Start builds the list and subscribes,
 * OnLanguageSelected applies a choice, and OnDestroy ends the subscription.
 */
#include "app/shell/LocalizationDropdown.h"

#include <string>
#include <vector>

#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Dropdown.h"

namespace orv {

void LocalizationDropdown::Reflect(TypeBuilder<LocalizationDropdown>& type) {
    type.Field("m_Languages", &LocalizationDropdown::m_Languages);
}

void LocalizationDropdown::Start() {
    dropdown_ = sceneObject().GetComponent<Dropdown>();
    if (!dropdown_) {
        Log::Error("LocalizationDropdown on '", sceneObject().name(), "': the object has no Dropdown");
        return;
    }
    Localization& localization = world().system<Localization>();
    std::vector<std::string> names;
    // Shows the display name that m_Languages holds for each code, one option per language, so
    // positions stay aligned.
    for (const Language& language : localization.languages()) names.push_back(m_Languages.Get(language.code));
    dropdown_->AddOptions(names);
    dropdown_->valueChanged.Subscribe<&LocalizationDropdown::OnLanguageSelected>(this);
    // May fire the handler, which then sets the language that is already current.
    const int current = localization.IndexOf(localization.currentLanguage());
    // A negative index means the current language is not in the list; the dropdown then keeps its
    // own selection.
    if (current >= 0) dropdown_->SetValue(current);
}

void LocalizationDropdown::OnDestroy() {
    // The subscription holds this component's pointer, so it must not outlive it. dropdown_ is
    // null when Start found no Dropdown.
    if (dropdown_) dropdown_->valueChanged.Unsubscribe<&LocalizationDropdown::OnLanguageSelected>(this);
}

void LocalizationDropdown::OnLanguageSelected(int index) {
    Localization& localization = world().system<Localization>();
    // With two languages, 0 and 1 pass; -1 and 2 are logged and the language stays as it is.
    if (index < 0 || index >= static_cast<int>(localization.languages().size())) {
        Log::Error("LocalizationDropdown on '", sceneObject().name(), "': no language at index ", index);
        return;
    }
    localization.SetCurrentLanguage(localization.languages()[static_cast<std::size_t>(index)].code);
}

}  // namespace orv
