#pragma once
// The content mode switcher of the main scene: shows one of the menu, the AR poster and the
// puzzle at a time, publishes PosterOn for the poster's hotspots, shows the one-time camera
// notice, asks for the camera permission, changes the language (back through "Loading") and
// creates the scene's sound manager.
//
// Modes (not stored; a mode is what is shown plus two flags):
//   menu:   Menu shown,  Puzzle hidden, Posterband unchanged, PosterOn false, _isJigsaw false
//   poster: Menu hidden, Puzzle hidden, Posterband shown,     PosterOn true,  _isJigsaw unchanged
//   puzzle: Menu hidden, Puzzle shown,  Posterband hidden,    PosterOn false, _isJigsaw true

#include <string>

#include "app/common/ContentModes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class SceneObject;
class World;

class ContentCtrl : public Component, public ContentModeSwitch {
public:
    static void Reflect(TypeBuilder<ContentCtrl>& type);
    static ContentCtrl* GetInstance(const World& world);
    static ContentCtrl* GetInstance();  // in the latest world

    void Awake() override;
    void Start() override;

    void SetMenu();
    void SetPoster();
    void SetPuzzle();
    // Bound to the language buttons, which pass "Korean" or "English".
    void ChangeLanguage(std::string s);
    void CamAndSoundSetting();
    bool PosterShown() const override { return PosterOn; }

    Ref<SceneObject> NoticePanel;
    Ref<SceneObject> Menu;
    Ref<SceneObject> Puzzle;
    Ref<SceneObject> PosterContent;  // hidden on the first frame when PosterCanvas shows
    Ref<SceneObject> PosterCanvas;
    Ref<SceneObject> Posterband;
    bool PosterOn = false;  // true only in poster mode; hotspots do nothing while it is false
    // The object of the puzzle's piece game: entering puzzle mode sends it "AllInitialize",
    // which resets the board (no receiver is needed while the puzzle has none).
    Ref<SceneObject> puz_ctrl;

private:
    void TakeInstanceSlots();

    bool soundCtrlOn_ = false;
};

}  // namespace orv
