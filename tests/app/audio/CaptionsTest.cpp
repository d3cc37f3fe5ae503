// Narration captions: the caption file's sentences follow the voice through the clip, names show
// nothing, a stopped voice hides the plate, and the parents' setting switches them off.

#include <gtest/gtest.h>

#include <vector>

#include "app/audio/CaptionTrack.h"
#include "app/audio/NarrationCaptions.h"
#include "app/audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

TEST(CaptionTrack, CutsAtSentenceEndsAndTimesEachLineByItsLength) {
    // The doubled space and the trailing newline must not reach the lines. The capital after
    // "Ben," starts no new sentence, since a comma does not end one.
    const CaptionTrack track("Big Ben, It is a clock.  It rings loudly every hour! Is it old? Yes.\n");
    ASSERT_EQ(track.lines(), (std::vector<std::string>{"Big Ben, It is a clock.", "It rings loudly every hour!",
                                                       "Is it old?", "Yes."}));
    // 23 + 27 + 10 + 4 = 64 characters over a 6.4 s clip: 0.1 s a character.
    const struct {
        // Each line's share of 6.4 s is its share of the 64 characters, so the changes fall at
        // 2.3, 5.0 and 6.0 s. The probes at 2.2 and 2.4 sit on either side of the first, and 9.0,
        // past the clip's end, still gives the last line.
        double seconds;
        const char* line;
    } at[] = {{0.0, "Big Ben, It is a clock."}, {2.2, "Big Ben, It is a clock."}, {2.4, "It rings loudly every hour!"},
              {5.1, "Is it old?"}, {6.1, "Yes."}, {9.0, "Yes."}};
    for (const auto& c : at) EXPECT_EQ(track.LineAt(c.seconds, 6.4), c.line) << c.seconds;

    const CaptionTrack korean("시드니 오페라 하우스는 공연장이에요. 지붕은 하얀 타일로 덮여 있어요.");
    // The sentences have 20 and 18 characters, so over 4 s the line changes at about 2.1 s,
    // between the two probes below.
    ASSERT_EQ(korean.lines().size(), 2u);
    EXPECT_EQ(korean.LineAt(1.0, 4.0), korean.lines()[0]) << "Korean is timed by characters, not bytes";
    EXPECT_EQ(korean.LineAt(2.5, 4.0), korean.lines()[1]);
    EXPECT_TRUE(CaptionTrack("  \n").empty());
    // A track without lines answers with an empty string, even when asked for a time inside the
    // clip.
    EXPECT_EQ(CaptionTrack().LineAt(1, 2), "");

    EXPECT_EQ(CaptionTrack::CaptionPathOf("Audio/Voice/English/Landmark_07.ogg"), "Captions/English/Landmark_07.txt");
    EXPECT_EQ(CaptionTrack::CaptionPathOf("Audio/Music/Country_07.ogg"), "");
}

// The plate is a child of the object that carries NarrationCaptions, so the plate can be hidden
// while the component's own object stays active.
constexpr const char* kScene = R"({"objects": [
  {"id": 4, "name": "Voice", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]},
  {"name": "SoundManager", "components": [{"type": "SoundManager", "fields": {"Voice": 4}}]},
  {"id": 10, "name": "Captions", "components": [{"type": "NarrationCaptions", "fields": {"Plate": 11, "Label": 12}}],
   "children": [{"id": 11, "name": "Plate", "children": [
     {"id": 12, "name": "Line", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

// The clip's name matters as much as its length: the caption file is found from it, though no such
// sound file exists here.
AudioClipRef Silence(const char* name, double seconds) {
    return MakeAudioClip(name, 1, kMixerRate, std::vector<float>(static_cast<std::size_t>(seconds * kMixerRate), 0.0f));
}

struct CaptionWorld {
    explicit CaptionWorld(const char* captions) {
        // The preference is written before the world is made on the same file; null leaves it
        // unset.
        if (captions) PreferenceStore(dir.path() / "prefs.json").SetString("Captions", captions);
        t = std::make_unique<test::TestWorld>(std::filesystem::path{}, dir.path() / "prefs.json");
        t->Write("Captions/English/Landmark_01.txt", "One two three four five six seven. Eight nine ten.");
        // EXPECT, because gtest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(t->LoadScene("Sounds", kScene));
        sink.Start((*t)->system<Mixer>());
        Frames(1);
    }
    void Say(const char* clip, double seconds) {
        AudioSource& voice = *SoundManager::GetInstance(t->world())->Voice;
        voice.SetClip(Silence(clip, seconds));
        voice.Play();
    }
    // Steps the world and then pulls 800 samples through the mixer, so sound advances with the
    // frames and not with real time. The tests count 60 rounds as one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            t->Step();
            sink.Render(800);
        }
    }
    // Relies on Find giving null for a hidden object.
    bool PlateShown() { return (*t)->Find("Captions/Plate") != nullptr; }
    std::string Line() { return (*t)->FindComponent<NarrationCaptions>()->Label->text; }

    // Members are destroyed in reverse order: the sink goes before the world whose mixer it
    // renders, and the folder goes last.
    test::TempDir dir;
    std::unique_ptr<test::TestWorld> t;
    OfflineAudioSink sink;
};

TEST(NarrationCaptions, FollowTheVoiceLineByLineAndHideForNamesAndSilence) {
    CaptionWorld w("on");
    EXPECT_FALSE(w.PlateShown());
    w.Say("Audio/Voice/English/Landmark_01.ogg", 5.0);  // 34 + 15 characters over 5 s
    // Half a second in; the second line is due at 5 * 34 / 49, about 3.5 s.
    w.Frames(30);
    ASSERT_TRUE(w.PlateShown());
    EXPECT_EQ(w.Line(), "One two three four five six seven.");
    w.Frames(4 * 60);
    EXPECT_EQ(w.Line(), "Eight nine ten.");
    // This makes 5.5 s in all, past the clip's end.
    w.Frames(60);
    EXPECT_FALSE(w.PlateShown()) << "the narration ended";

    // Cleared so that the error check below covers the name clip alone: its lack of a caption file
    // must not be logged as an error.
    Log::Clear();
    w.Say("Audio/Voice/English/Name_01.ogg", 1.0);
    w.Frames(10);
    EXPECT_FALSE(w.PlateShown()) << "a name has no caption";
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());

    w.Say("Audio/Voice/English/Landmark_01.ogg", 5.0);
    w.Frames(10);
    EXPECT_TRUE(w.PlateShown());
    SoundManager::GetInstance(w.t->world())->AllStop();
    w.Frames(2);
    EXPECT_FALSE(w.PlateShown()) << "the popup closed and stopped the voice";
}

TEST(NarrationCaptions, ACaptionFileLongerThanACaptionMayHoldIsRefusedByName) {
    CaptionWorld w("on");
    // One byte over the limit, the smallest text that is refused.
    w.t->Write("Captions/English/Landmark_02.txt", std::string(CaptionTrack::kMaxTextBytes + 1, 'a'));
    Log::Clear();
    w.Say("Audio/Voice/English/Landmark_02.ogg", 5.0);
    w.Frames(10);
    EXPECT_FALSE(w.PlateShown());
    EXPECT_TRUE(Log::Contains("'Captions/English/Landmark_02.txt' is refused"));
}

TEST(NarrationCaptions, StayHiddenWhenTheParentsTurnedThemOff) {
    CaptionWorld w("off");
    // The same clip and frame count show the plate in the first scene test, so only the preference
    // can keep it hidden here.
    w.Say("Audio/Voice/English/Landmark_01.ogg", 5.0);
    w.Frames(30);
    EXPECT_FALSE(w.PlateShown());
}

}  // namespace
}  // namespace orv
