#pragma once
// Binds the dropdown of its object to the localization service: the options are the service's
// languages, named by m_Languages, and choosing one makes it the service's current language.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/LocalizedText.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Dropdown;

class LocalizationDropdown : public Component {
public:
    static void Reflect(TypeBuilder<LocalizationDropdown>& type);

    void Start() override;
    void OnDestroy() override;

    LocalizedText m_Languages;  // each language's display name

private:
    void OnLanguageSelected(int index);

    Ref<Dropdown> dropdown_;
};

}  // namespace orv
