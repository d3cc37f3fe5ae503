/*
 * Plays music, narration and effects on separate sources from clip lists filled by the scene's
 * data. Awake takes the Korean and English voice lists into private sets, and UseLanguage copies
 * one set back into the public lists, so code reading those lists needs no language test. Awake
 * has to run before UseLanguage, because the private sets are empty until then. Effects and quiz
 * sounds pass through OneShot, which checks the index, while country music and narration replace
 * the clip on their source.
 */
#include "app/audio/SoundManager.h"

#include <utility>

#include "engine/audio/AudioClips.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/event/Reflect.h"
#include "app/common/CountryNumber.h"
#include "app/common/ParentSettings.h"

namespace orv {

SoundManager* SoundManager::GetInstance(const World& world) { return world.FindInstance<SoundManager>(); }
SoundManager* SoundManager::GetInstance() { return InstanceInLatestWorld<SoundManager>(); }

void SoundManager::Reflect(TypeBuilder<SoundManager>& type) {
    type.Field("BGM", &SoundManager::BGM)
        .Field("SFX", &SoundManager::SFX)
        .Field("Voice", &SoundManager::Voice)
        .Field("AllBGM", &SoundManager::AllBGM)
        .Field("SFXList", &SoundManager::SFXList)
        .Field("BGMList", &SoundManager::BGMList)
        .Field("ClothSFXList", &SoundManager::ClothSFXList)
        .Field("LandmarkSFXList", &SoundManager::LandmarkSFXList)
        .Field("ShortNameList", &SoundManager::ShortNameList)
        .Field("QuizList", &SoundManager::QuizList)
        .Field("ClothSFXList_Eng", &SoundManager::ClothSFXList_Eng)
        .Field("LandmarkSFXList_Eng", &SoundManager::LandmarkSFXList_Eng)
        .Field("ShortNameList_Eng", &SoundManager::ShortNameList_Eng)
        .Field("NativeNameList", &SoundManager::NativeNameList)
        .Field("NativeNameList_Eng", &SoundManager::NativeNameList_Eng)
        .Method("SFX_ButtonOn", &SoundManager::SFX_ButtonOn)
        .Method("SFX_Play", &SoundManager::SFX_Play)
        .Method("QuizRight", &SoundManager::QuizRight)
        .Method("QuizClear", &SoundManager::QuizClear)
        .Method("AllStop", &SoundManager::AllStop)
        .Method("BgmVoiceChange", &SoundManager::BgmVoiceChange);
}

void SoundManager::Awake() {
    world().SetInstance<SoundManager>(*this);
    const std::pair<const char*, const Ref<AudioSource>*> sources[] = {
        {"BGM", &BGM}, {"SFX", &SFX}, {"Voice", &Voice}, {"AllBGM", &AllBGM}};
    // A missing source is only logged here; the playback and volume methods test their source
    // before use, so the others keep working.
    for (const auto& [field, source] : sources)
        if (!*source) Log::Error("SoundManager: no '", field, "' audio source; what it would play stays silent");
    // The unsuffixed lists arrive holding the Korean voices and must be saved before UseLanguage
    // overwrites them.
    korean_ = {ClothSFXList, LandmarkSFXList, ShortNameList, NativeNameList};
    english_ = {std::move(ClothSFXList_Eng), std::move(LandmarkSFXList_Eng), std::move(ShortNameList_Eng),
                std::move(NativeNameList_Eng)};
    // A moved-from vector has no guaranteed content, so the public English lists are emptied
    // explicitly.
    ClothSFXList_Eng.clear();
    LandmarkSFXList_Eng.clear();
    ShortNameList_Eng.clear();
    NativeNameList_Eng.clear();
    // Exactly "English" selects the English voices; a missing or different value selects the
    // Korean ones.
    UseLanguage(world().preferences().GetString("Language", "") == "English");
    const ParentSettings settings = LoadParentSettings(world().preferences());
    ApplyParentVolumes(settings.musicVolume, settings.narrationVolume);
}

// Copies rather than moves, so the language can be switched back and forth. The Voice source is
// not touched here, and the effect, music and quiz lists have no language variant.
void SoundManager::UseLanguage(bool english) {
    const Voices& voices = english ? english_ : korean_;
    ClothSFXList = voices.cloth;
    LandmarkSFXList = voices.landmark;
    ShortNameList = voices.name;
    NativeNameList = voices.native;
}

// An index outside a list is a fault of the caller's data: it is logged and plays nothing.
void SoundManager::OneShot(const std::vector<AudioClipRef>& list, int index, const char* listName) {
    // The negative test has to come before the conversion to size_t, where -1 would become a huge
    // index.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Error("SoundManager: ", listName, "[", index, "] does not exist (", list.size(), " clips)");
        return;
    }
    if (SFX) SFX->PlayOneShot(list[static_cast<std::size_t>(index)]);
}

void SoundManager::SFX_ButtonOn() { OneShot(SFXList, 0, "SFXList"); }

void SoundManager::SFX_Play(int _id) { OneShot(SFXList, _id, "SFXList"); }

void SoundManager::QuizRight() { OneShot(QuizList, world().random().Range(0, 6), "QuizList"); }

// Entry 6 is the clear sound, so the list needs at least seven clips; with fewer, OneShot logs the
// index and plays nothing.
void SoundManager::QuizClear() { OneShot(QuizList, 6, "QuizList"); }

// Ambient music and one-shot effects are left running.
void SoundManager::AllStop() {
    if (BGM) BGM->Stop();
    if (Voice) Voice->Stop();
}

// Starts a country's music and its narration together, the narration in the language selected
// last.
void SoundManager::BgmVoiceChange(int CountryNum) {
    if (!IsCountryNumber(CountryNum, "SoundManager.BgmVoiceChange")) return;
    // Country numbers start at 1 and the lists at 0, so country 1 uses entry 0 of both lists.
    const std::size_t index = static_cast<std::size_t>(CountryNum - 1);
    // Both lists are checked before either source changes, so a short list leaves the current
    // music and voice as they were.
    if (index >= BGMList.size() || index >= LandmarkSFXList.size()) {
        Log::Error("SoundManager.BgmVoiceChange: no music or narration for country ", CountryNum);
        return;
    }
    if (BGM) {
        BGM->SetClip(BGMList[index]);
        BGM->Play();
    }
    if (Voice) {
        Voice->SetClip(LandmarkSFXList[index]);
        Voice->Play();
    }
}

void SoundManager::SetAmbientVolume(float volume) {
    if (AllBGM) AllBGM->SetVolume(volume);
}

// The SFX source takes no factor here, so neither parent level changes the effects.
void SoundManager::ApplyParentVolumes(float music, float narration) {
    if (BGM) BGM->SetMasterVolume(music);
    if (AllBGM) AllBGM->SetMasterVolume(music);
    if (Voice) Voice->SetMasterVolume(narration);
}

}  // namespace orv
