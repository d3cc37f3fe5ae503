#pragma once
// The information popups of the poster's scene controller: a country's popup on the UI canvas,
// its 3D card band and the puzzle's reward popup, their two pages with narration and the
// country's music, and closing them. MainCtrl adds this component to its own object as it wakes
// and keeps its popup operations as the entry points that scenes and bindings call; the scene
// references and the popup flags (NowCountryNum, _isInfoView, inEnglish) stay its fields.

#include <memory>

#include "app/common/CardBandNarration.h"
#include "app/common/ContentLinks.h"
#include "app/poster/Catalogue.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

class MainCtrl;
class SceneObject;
struct Template;

class InfoPopups : public Component, public PuzzleReward, public CardBandNarration {
public:
    explicit InfoPopups(MainCtrl& scene) : scene_(scene) {}

    void Awake() override;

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
    bool InPuzzleMode() const override;
    void InfoDestroy();

    int OpenCountry() const;  // the country of the open (or last) popup
    // Stops the narration and music fades, where they still run.
    void StopFades();

private:
    std::shared_ptr<const Template> LoadPopupTemplate(const char* kind, int id);
    void DiscardOpenPopup();
    void ArrangeReward(SceneObject& popup);
    bool BeginInformationView(int id);
    void StartCountryMusic(int id);
    void ShowPage(bool clothes);
    void NarratePage(bool clothes);
    Routine FadeIn(Ref<SceneObject> obj);

    MainCtrl& scene_;  // the controller on the same object, which owns this component
    Ref<SceneObject> InfoPopup;
    RoutineHandle corBGM;
    RoutineHandle corSFX;
    Catalogue catalogue_;  // FlagInfoString, ClothInfoString and their _Eng twins
};

}  // namespace orv
