#pragma once
// The landmark information of the country the camera flew to (the orbit camera's BuildingInfo):
// its title and picture, and, while the panel is shown, the country's music and landmark
// narration through the sound manager.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Text;
class UiImage;

class GlobeInfoPanel : public Component {
public:
    static void Reflect(TypeBuilder<GlobeInfoPanel>& type);

    void Fill(int country, const std::string& title, const std::string& picture);
    int country() const { return country_; }

    void OnEnable() override;
    void OnDisable() override;

    Ref<Text> Title;
    Ref<UiImage> Picture;

private:
    int country_ = 0;
};

}  // namespace orv
