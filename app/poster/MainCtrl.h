#pragma once
// The hub of the poster content: start-up state, the poster found and lost, the clothes and
// flags views, the mode flags and the spoken country name. Its information popups are a
// component of their own (InfoPopups), which it adds to its object as it wakes; the operations
// here that scenes and bindings call hand over to it. The events that tie the hotspots together
// are the world's (PosterEvents).

#include <string>
#include <vector>

#include "app/common/ContentLinks.h"
#include "app/common/ContentModes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class World;
class AudioSource;
class UiImage;
class SceneObject;
class InfoPopups;

class MainCtrl : public Component, public PosterScene, public QuizPoster {
public:
    static void Reflect(TypeBuilder<MainCtrl>& type);
    static MainCtrl* GetInstance(const World& world);
    static MainCtrl* GetInstance();  // in the latest world

    void Awake() override;
    void OnDestroy() override;
    void Start() override { FirstINI(); }

    void FirstINI();
    void ClothesAndFlagesChange() override;
    void TargetFound();
    void TargetLost();
    void ShortSound(int id) override;
    // A press on country `id`'s hotspot (0: a press that names no country, or one in the quiz).
    // Pressed again while its name is still the current one (no other country was named since),
    // its next name is followed by its name in its own language, once the usual name has ended.
    void NoteCountryPress(int id);
    void HomeBtn();

    // Stops the spoken name, and the native name it still owes.
    void StopName();
    // Stops every routine of the controller, its popups' fades included.
    void StopEveryRoutine();

    // Information popups (InfoPopups).
    void InfoView(int id);
    void InfoView_3D_Card(int id);
    void JigsawInfo(int id, SceneObject* _obj, SceneObject* _parent);
    bool InfoPopupOpen() const;
    void SetInfoBuilding();
    void SetInfoCloth();
    void SetInfoBuilding_3D_Card();
    void SetInfoCloth_3D_Card();
    void InfoDestroy();

    void EnterMenu() override;
    void EnterPuzzle() override { _isJigsaw = true; }
    bool QuizRunning() const override { return _isQuiz; }
    void SetQuizRunning(bool running) override { _isQuiz = running; }
    bool& FlagsViewShown() override { return flagsShown; }
    void StopAllParts() override;

    Ref<SceneObject> Canvas2D_obj;
    Ref<SceneObject> TartgetSearchMarkerBend_obj;
    Ref<SceneObject> ARCam_obj;
    Ref<SceneObject> Earth_Focus_obj;
    Ref<SceneObject> Cycle_Focus_obj;
    std::vector<Ref<SceneObject>> ClothesAndFlags;
    Ref<UiImage> FlagBtn;
    std::vector<std::string> ClothesAndFlags_Sprites;  // content paths of the mode button's two pictures
    int NowCountryNum = 0;
    Ref<SceneObject> Info3DCardBandParent;
    Ref<SceneObject> QuizBtn;
    Ref<SceneObject> QuizBand;
    Ref<SceneObject> ColliderDetector;
    bool flagsShown = false;  // "_Flag" in scene files: the flags view is shown, not the clothes
    bool _isQuiz = false;
    bool _isInfoView = false;
    bool _isJigsaw = false;
    bool inEnglish = false;
    Ref<SceneObject> UICanvas;

private:
    void ClothesAndFlagsSetting(int i);
    void QuizOffIfRunning();

    // The name on `voice` after its fade, then `native` (when there is one) once the name has
    // played to its end, unless something else took the voice meanwhile.
    Routine SpeakName(Ref<AudioSource> voice, AudioClipRef name, AudioClipRef native);

    bool _isStart = false;
    Ref<InfoPopups> popups_;
    // The spoken name: apart from the popups' narration so that the popup its press opens does
    // not cut it.
    RoutineHandle corName;
    int pressedCountry_ = 0;  // the country last pressed, while its name is the current one
    int nativeFor_ = 0;       // pressed again: its native name follows its name, until it has come
};

}  // namespace orv
