#pragma once
// The hub of the poster content: start-up state, the poster found and lost, the clothes and
// flags views, the mode flags, the two static events that tie the hotspots together, the
// spoken country name, the fade routines and the information popups.

#include <string>
#include <vector>

#include "app/common/CardBandNarration.h"
#include "app/common/ContentLinks.h"
#include "app/common/ContentModes.h"
#include "app/poster/Catalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace orv {

template <typename T>
class TypeBuilder;
class World;
class AudioSource;
class SoundManager;
class UiImage;
class SceneObject;
struct Template;

class MainCtrl : public Component, public PosterScene, public QuizPoster, public PuzzleReward,
                 public CardBandNarration {
public:
    static void Reflect(TypeBuilder<MainCtrl>& type);
    static MainCtrl* GetInstance(const World& world);
    static MainCtrl* GetInstance();  // in the latest world

    // Every hotspot subscribes its Stop; every touch box its collider switch.
    static Event<> Stop_event;
    static Event<bool> boxColliderOnOffEvent;
    static void AllPartAniStop() { Stop_event.Raise(); }

    void Awake() override;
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

    // Information popups.
    void InfoView(int id);
    void InfoView_3D_Card(int id);
    void JigsawInfo(int id, SceneObject* _obj, SceneObject* _parent) override;
    bool InfoPopupOpen() const override { return InfoPopup != nullptr; }
    // The close of every information popup: in jigsaw mode it goes on to the next puzzle.
    bool CloseInfoPopup() override;
    void SetInfoBuilding();
    void SetInfoCloth();
    void SetInfoBuilding_3D_Card() override;
    void SetInfoCloth_3D_Card() override;
    bool InPuzzleMode() const override { return _isJigsaw; }
    void InfoDestroy();
    void EnterMenu() override;
    void EnterPuzzle() override { _isJigsaw = true; }
    bool& QuizRunning() override { return _isQuiz; }
    bool& FlagsViewShown() override { return flagsShown; }
    void StopAllParts() override { AllPartAniStop(); }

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
    SoundManager* Sound() const;  // the scene's sound manager; nullptr (logged) when it has none
    void ClothesAndFlagsSetting(int i);
    void QuizOffIfRunning();
    void StopFades();
    void StopName();
    std::shared_ptr<const Template> LoadPopupTemplate(const char* kind, int id);
    void DiscardOpenPopup();
    void ArrangeReward(SceneObject& popup);
    bool BeginInformationView(int id);
    void StartCountryMusic(int id);
    void ShowPage(bool clothes);
    void NarratePage(bool clothes);

    Routine audioFadeOutAndPlay(Ref<AudioSource> source, AudioClipRef clip);
    // The name on `voice` after its fade, then `native` (when there is one) once the name has
    // played to its end, unless something else took the voice meanwhile.
    Routine SpeakName(Ref<AudioSource> voice, AudioClipRef name, AudioClipRef native);
    Routine FadeIn(Ref<SceneObject> obj);


    bool _isStart = false;
    Ref<SceneObject> InfoPopup;
    RoutineHandle corBGM;
    RoutineHandle corSFX;
    // The spoken name: apart from corSFX so that the popup its press opens does not cut it.
    RoutineHandle corName;
    int pressedCountry_ = 0;  // the country last pressed, while its name is the current one
    int nativeFor_ = 0;       // pressed again: its native name follows its name, until it has come
    Catalogue catalogue_;  // FlagInfoString, ClothInfoString and their _Eng twins
};

}  // namespace orv
