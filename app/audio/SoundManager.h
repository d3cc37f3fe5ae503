#pragma once
// The app's four audio sources and six clip lists, with its playback operations. Created once
// per main scene from the template "Bundles/Orvanta/SoundManager"; every other component reaches
// it through GetInstance().

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class World;

class SoundManager : public Component {
public:
    static void Reflect(TypeBuilder<SoundManager>& type);
    static SoundManager* GetInstance(const World& world);
    static SoundManager* GetInstance();  // in the latest world

    void Awake() override;

    void SFX_ButtonOn();
    void SFX_Play(int _id);
    void QuizRight();
    void QuizClear();
    void AllStop();
    void BgmVoiceChange(int CountryNum);

    Ref<AudioSource> BGM;     // country music
    Ref<AudioSource> SFX;     // one-shot effects
    Ref<AudioSource> Voice;   // spoken names and narrations
    Ref<AudioSource> AllBGM;  // ambient music under the whole main scene
    std::vector<AudioClipRef> SFXList;
    std::vector<AudioClipRef> BGMList;
    std::vector<AudioClipRef> ClothSFXList;
    std::vector<AudioClipRef> LandmarkSFXList;
    std::vector<AudioClipRef> ShortNameList;
    std::vector<AudioClipRef> QuizList;
    // The English voices. The voice lists above speak the language chosen last with
    // UseLanguage; at wake that is the "Language" preference.
    std::vector<AudioClipRef> ClothSFXList_Eng;
    std::vector<AudioClipRef> LandmarkSFXList_Eng;
    std::vector<AudioClipRef> ShortNameList_Eng;
    // Each country's name in its own language, indexed by country number - 1, spoken after the
    // usual name on a second press. An entry is empty where the synthesiser has no voice for
    // the language or the country's own language is the scene's. Switched with UseLanguage too.
    std::vector<AudioClipRef> NativeNameList;
    std::vector<AudioClipRef> NativeNameList_Eng;

    // The volume of the ambient music under the whole main scene (AllBGM), when it is there.
    void SetAmbientVolume(float volume);
    // Names and narrations in English or in Korean from now on: a main scene calls it with its
    // own language, which may differ from the preference.
    void UseLanguage(bool english);

    // The parent's music level on the music sources (BGM, AllBGM) and narration level on Voice,
    // as factors on top of the volumes the app sets on them. Awake applies the stored ones.
    void ApplyParentVolumes(float music, float narration);

private:
    struct Voices {
        std::vector<AudioClipRef> cloth, landmark, name, native;
    };
    void OneShot(const std::vector<AudioClipRef>& list, int index, const char* listName);

    Voices korean_, english_;

};

}  // namespace orv
