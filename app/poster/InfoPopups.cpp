#include "app/poster/InfoPopups.h"

#include <algorithm>
#include <string>

#include "app/audio/SoundManager.h"
#include "app/common/CountryNumber.h"
#include "app/common/LanguagePreference.h"
#include "app/common/PassportStamps.h"
#include "app/common/Visibility.h"
#include "app/poster/FinishParentObj.h"
#include "app/poster/MainCtrl.h"
#include "app/poster/PopupControls.h"
#include "app/poster/PosterEvents.h"
#include "app/poster/PosterSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace orv {

void InfoPopups::Awake() {
    world().SetInstance<InfoPopups>(*this);
    world().SetInstance<PuzzleReward>(*this);
    world().SetInstance<CardBandNarration>(*this);
    catalogue_ = Catalogue::Load(world().resources());
}

bool InfoPopups::InPuzzleMode() const { return scene_._isJigsaw; }

int InfoPopups::OpenCountry() const { return scene_.NowCountryNum; }

void InfoPopups::StopFades() {
    if (corSFX) {
        StopRoutine(corSFX);
        corSFX = {};
    }
    if (corBGM) {
        StopRoutine(corBGM);
        corBGM = {};
    }
}

// The popup folder comes from the "Language" preference, which is outside input: only the two
// known languages ever reach a resource path.
std::shared_ptr<const Template> InfoPopups::LoadPopupTemplate(const char* kind, int id) {
    const auto language = StoredLanguage(world().preferences());
    if (!language) {
        Log::Error("MainCtrl: no popup without a known language");
        return nullptr;
    }
    return world().resources().Load("Bundles/Orvanta_" + *language + "/" + kind + std::to_string(id));
}

// A popup of another kind may still be open (a card band when a country is pressed): it goes
// before the new one comes, so it is never left behind.
void InfoPopups::DiscardOpenPopup() {
    if (!InfoPopup) return;
    world().Destroy(*InfoPopup);
    InfoPopup = nullptr;
}

// The country's music replaces what the music source plays, after the source has faded out;
// the source is set to 0.2 at once, so a fade still running goes down from there.
void InfoPopups::StartCountryMusic(int id) {
    SoundManager* manager = PosterSound(world());
    if (!manager) return;
    SoundManager& sound = *manager;
    const std::size_t index = static_cast<std::size_t>(id - 1);
    if (index >= sound.BGMList.size()) {
        Log::Error("SoundManager: no music for country ", id);
        return;
    }
    corBGM = StartRoutine(audioFadeOutAndPlay(sound.BGM, sound.BGMList[index]));
    if (sound.BGM) sound.BGM->SetVolume(0.2f);
}

// The first steps of both information views: the view is open for `id`, with the button sound
// and the ambient music silenced. False (nothing changed) without a sound manager.
bool InfoPopups::BeginInformationView(int id) {
    SoundManager* sound = PosterSound(world());
    if (!sound) return false;
    scene_._isInfoView = true;
    sound->SFX_ButtonOn();
    scene_.NowCountryNum = id;
    sound->SetAmbientVolume(0.0f);
    DiscardOpenPopup();
    return true;
}

void InfoPopups::InfoView(int id) {
    if (!IsCountryNumber(id, "MainCtrl.InfoView")) return;
    const auto popup = LoadPopupTemplate("FinishParent", id);
    if (!popup) return;  // nothing changes for a popup that cannot appear
    if (!BeginInformationView(id)) return;
    InfoPopup = world().Instantiate(*popup, scene_.UICanvas ? &scene_.UICanvas->transform() : nullptr);
    InfoPopup->transform().SetLocalPosition({0, 40, 0});
    StopFades();
    if (auto* parts = InfoPopup->GetComponent<FinishParentObj>()) {
        Hide(parts->People);
        Hide(parts->Building);
        if (parts->Info) StartRoutine(FadeIn(&parts->Info->sceneObject()));
    }
    StartCountryMusic(id);
    world().system<PosterEvents>().boxColliderOnOffEvent.Raise(false);
    MarkPassportTask(world().preferences(), id, PassportTask::Popup);
}

void InfoPopups::InfoView_3D_Card(int id) {
    if (!IsCountryNumber(id, "MainCtrl.InfoView_3D_Card")) return;
    const auto band = LoadPopupTemplate("Info3DCardBand", id);
    if (!band) return;
    if (!BeginInformationView(id)) return;
    const Ref<SceneObject>& bandParent = scene_.Info3DCardBandParent;
    if (bandParent)
        for (Transform* child : bandParent->transform().children()) world().Destroy(child->sceneObject());
    InfoPopup = world().Instantiate(*band, bandParent ? &bandParent->transform() : nullptr);
    if (corBGM) {
        StopRoutine(corBGM);
        corBGM = {};
    }
    StartCountryMusic(id);
    if (scene_.Canvas2D_obj && scene_.Canvas2D_obj->activeInHierarchy()) Hide(scene_.Cycle_Focus_obj);
    Hide(scene_.ColliderDetector);
}

void InfoPopups::JigsawInfo(int id, SceneObject* /*_obj*/, SceneObject* _parent) {
    if (!IsCountryNumber(id, "MainCtrl.JigsawInfo")) return;
    const auto popup = LoadPopupTemplate("FinishParent", id);
    if (!popup) return;
    SoundManager* manager = PosterSound(world());
    if (!manager) return;
    SoundManager& sound = *manager;
    sound.SetAmbientVolume(0.0f);
    scene_.NowCountryNum = id;
    DiscardOpenPopup();
    InfoPopup = world().Instantiate(*popup, _parent ? &_parent->transform() : nullptr);
    InfoPopup->transform().SetLocalPosition({0, 0, 0});
    ArrangeReward(*InfoPopup);
    StopFades();
    StartCountryMusic(id);
    MarkPassportTask(world().preferences(), id, PassportTask::Puzzle);  // the reward of a finished puzzle
}

// The reward shows the costume picture and the landmark picture together, where the information
// popup shows one of them at a time: each gets half of the place they share, the figure on the
// left. It offers no 3D card band, which stands on the poster that the puzzle hides.
void InfoPopups::ArrangeReward(SceneObject& popup) {
    for (InfoCardBandOpen* cards : popup.GetComponentsInChildren<InfoCardBandOpen>()) Hide(&cards->sceneObject());
    const FinishParentObj* parts = popup.GetComponent<FinishParentObj>();
    RectTransform* people = parts && parts->People ? parts->People->GetComponent<RectTransform>() : nullptr;
    RectTransform* building = parts && parts->Building ? parts->Building->GetComponent<RectTransform>() : nullptr;
    if (!people || !building) return;
    const Vec3 middle = people->transform().localPosition();
    const float half = std::max(people->sizeDelta.x, building->sizeDelta.x) / 2;
    people->transform().SetLocalPosition(middle + Vec3{-half / 2, 0, 0});
    building->transform().SetLocalPosition(middle + Vec3{half / 2, 0, 0});
    people->sizeDelta.x = half;
    building->sizeDelta.x = half;
}

bool InfoPopups::CloseInfoPopup() {
    InfoDestroy();
    scene_.StopEveryRoutine();
    PuzzleSequence* puzzle = scene_._isJigsaw ? world().FindInstance<PuzzleSequence>() : nullptr;
    if (!puzzle) return false;
    puzzle->SetNowPuzzleNum(puzzle->NowPuzzleNum() % 21 + 1);
    puzzle->PuzzleStart();
    return true;
}

void InfoPopups::ShowPage(bool clothes) {
    const int country = scene_.NowCountryNum;
    if (!IsCountryNumber(country, clothes ? "MainCtrl.SetInfoCloth" : "MainCtrl.SetInfoBuilding")) return;
    FinishParentObj* parts = InfoPopup ? InfoPopup->GetComponent<FinishParentObj>() : nullptr;
    if (!parts || !parts->Info) {
        Log::Error("MainCtrl: no open information popup to show a page in");
        return;
    }
    Text& info = *parts->Info;
    if (!clothes) Log::Info(Utf16Length(info.text));
    if (SoundManager* manager = PosterSound(world())) manager->SFX_ButtonOn();
    if (clothes) {
        Show(parts->People);
        Hide(parts->Building);
    } else {
        Hide(parts->People);
        Show(parts->Building);
    }
    const std::size_t index = static_cast<std::size_t>(country - 1);
    const bool english = scene_.inEnglish;
    const auto& table = clothes ? (english ? catalogue_.ClothInfoString_Eng : catalogue_.ClothInfoString)
                                : (english ? catalogue_.FlagInfoString_Eng : catalogue_.FlagInfoString);
    info.text = table[index];
    const int length = Utf16Length(table[index]);
    NarratePage(clothes);
    StartRoutine(FadeIn(&info.sceneObject()));
    StartRoutine(FadeIn(clothes ? parts->People : parts->Building));
    Transform* area = info.transform().parent();
    if (area && area->sceneObject().name().find("Content") != std::string::npos) {
        if (auto* rect = area->sceneObject().GetComponent<RectTransform>())
            rect->sizeDelta = {0.0f, static_cast<float>(length - 240) * 0.55f + 190.0f};
        area->SetLocalPosition({0, 0, 0});
    }
}

void InfoPopups::NarratePage(bool clothes) {
    SoundManager* manager = PosterSound(world());
    if (!manager) return;
    SoundManager& sound = *manager;
    const auto& list = clothes ? sound.ClothSFXList : sound.LandmarkSFXList;
    const int country = scene_.NowCountryNum;
    const std::size_t index = static_cast<std::size_t>(country - 1);
    if (index >= list.size()) {
        Log::Error("SoundManager: no narration for country ", country);
        return;
    }
    scene_.StopName();  // the narration takes the voice from a name still fading in or waiting for its native name
    corSFX = StartRoutine(audioFadeOutAndPlay(sound.Voice, list[index]));
}

void InfoPopups::SetInfoBuilding() { ShowPage(false); }

void InfoPopups::SetInfoCloth() { ShowPage(true); }

void InfoPopups::SetInfoBuilding_3D_Card() {
    if (!IsCountryNumber(scene_.NowCountryNum, "MainCtrl.SetInfoBuilding_3D_Card")) return;
    if (SoundManager* manager = PosterSound(world())) manager->SFX_ButtonOn();
    NarratePage(false);
}

void InfoPopups::SetInfoCloth_3D_Card() {
    if (!IsCountryNumber(scene_.NowCountryNum, "MainCtrl.SetInfoCloth_3D_Card")) return;
    if (SoundManager* manager = PosterSound(world())) manager->SFX_ButtonOn();
    NarratePage(true);
}

void InfoPopups::InfoDestroy() {
    scene_._isInfoView = false;
    if (InfoPopup) {
        world().Destroy(*InfoPopup);
        InfoPopup = nullptr;
        if (scene_.Canvas2D_obj && scene_.Canvas2D_obj->activeInHierarchy()) Show(scene_.Cycle_Focus_obj);
        Show(scene_.ColliderDetector);
    }
    Show(scene_.QuizBtn);
    if (scene_.FlagBtn) Show(&scene_.FlagBtn->sceneObject());
    world().system<PosterEvents>().boxColliderOnOffEvent.Raise(true);
    StopFades();
    scene_.StopName();
    SoundManager* sound = PosterSound(world());
    if (!sound) return;
    sound->AllStop();
    sound->SetAmbientVolume(0.1f);
}

Routine InfoPopups::FadeIn(Ref<SceneObject> obj) {
    CanvasGroup* group = obj ? obj->GetComponent<CanvasGroup>() : nullptr;
    if (!group) co_return;
    Ref<CanvasGroup> fading = group;
    fading->alpha = 0.0f;
    if (!obj->activeSelf()) co_return;
    while (fading && fading->alpha < 1.0f) {
        fading->alpha += world().time().deltaTime;
        co_await NextFrame{};
    }
}

}  // namespace orv
