#pragma once
// The coloring scene's controller: the content band appears at the first touch (or held pointer
// button) in place of the menu band; a found coloring page hides the search marker and plays its
// country's music and landmark narration from the start; a lost page stops them and shows the
// marker; the home button goes back to "Menu". The pages' found and lost notifications are bound
// to TargetFound / TargetLost in the scene, each page passing its country number. The search line
// at the foot of the screen asks for a page: it hides while a page is tracked (the search marker
// hidden) and while a narration's caption shows there.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class World;

class ColoringCtrl : public Component {
public:
    static void Reflect(TypeBuilder<ColoringCtrl>& type);
    static ColoringCtrl* GetInstance(const World& world);
    static ColoringCtrl* GetInstance();  // in the latest world

    void Awake() override;
    void Start() override;
    void Update() override;

    void MainBtn();
    // A number outside 1..21 (a scene's binding gone wrong) is logged and changes nothing.
    void TargetFound(int CountryNum);
    void TargetLost();

    bool _isStart = false;
    Ref<SceneObject> TargetSearchMark;
    Ref<SceneObject> ContentBand;
    Ref<SceneObject> MenuBand;
    Ref<SceneObject> SearchLine;
};

}  // namespace orv
