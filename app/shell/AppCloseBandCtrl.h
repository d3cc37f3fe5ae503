#pragma once
// The close-app confirmation: the close button brings it up, its "yes" quits the app and its
// "no" brings the close button back (the band itself is hidden by the "no" button's binding).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class UiImage;

class AppCloseBandCtrl : public Component {
public:
    static void Reflect(TypeBuilder<AppCloseBandCtrl>& type);

    void Start() override;

    void RequestClose();
    void NoClose();
    void AppClose();

    Ref<SceneObject> cam;       // the confirmation view
    Ref<SceneObject> CloseObj;  // hidden while the confirmation is up; may be unset
    Ref<UiImage> Background;
    std::string Background_Eng;  // content path of the English background picture
};

}  // namespace orv
