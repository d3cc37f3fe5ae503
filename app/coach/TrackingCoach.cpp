/*
 * Runs a small state machine in Update: time without a found target builds up in unseen_, and past
 * the delay the latest frame's condition is turned into a hint name. That one name selects the
 * picture, the words and the voice clip. An empty shown_ means the card is hidden, and pending_
 * holds a different hint that is waiting out its settling time. Finding a target, losing the
 * camera session or switching the component on or off hides the card.
 */
#include "app/coach/TrackingCoach.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/audio/CaptionTrack.h"
#include "app/audio/SoundManager.h"
#include "app/common/LanguagePreference.h"
#include "app/common/Visibility.h"
#include "engine/ar/ArSession.h"
#include "engine/audio/AudioClips.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kBobSeconds = 1.6f;  // one swell of the picture
// The picture's scale swings between 0.94 and 1.06.
constexpr float kBobScale = 0.06f;

bool AnyFound(const ArSession& session, std::string_view prefix) {
    const std::shared_ptr<const TrackedFrame>& latest = session.latest();
    return latest && std::any_of(latest->result.targets.begin(), latest->result.targets.end(),
                                 [prefix](const TargetObservation& t) { return t.found && t.name.starts_with(prefix); });
}

}  // namespace

void TrackingCoach::Reflect(TypeBuilder<TrackingCoach>& type) {
    type.Field("Card", &TrackingCoach::Card)
        .Field("Fade", &TrackingCoach::Fade)
        .Field("Picture", &TrackingCoach::Picture)
        .Field("Words", &TrackingCoach::Words)
        .Field("Bob", &TrackingCoach::Bob)
        .Field("Language", &TrackingCoach::Language)
        .Field("GeneralHint", &TrackingCoach::GeneralHint)
        .Field("Targets", &TrackingCoach::Targets)
        .Field("Delay", &TrackingCoach::Delay)
        .Field("Settle", &TrackingCoach::Settle);
}

void TrackingCoach::Start() {
    // The scene's own language wins, then the stored preference, then Korean.
    if (IsKnownLanguage(Language)) language_ = Language;
    else language_ = StoredLanguage(world().preferences()).value_or(std::string(kKorean));
    HideCard();
}

void TrackingCoach::OnEnable() {
    // Time counted before the component was switched off is dropped, so the full delay runs again.
    unseen_ = 0.0f;
    HideCard();
}

void TrackingCoach::OnDisable() { HideCard(); }

// Returns a reference, which stays valid because it names either a static string or the
// GeneralHint member.
const std::string& TrackingCoach::HintFor(FrameCondition condition) const {
    static const std::string kDark = "CoachDark", kBlur = "CoachBlur", kGlare = "CoachGlare", kFar = "CoachFar",
                             kSteep = "CoachSteep";
    switch (condition) {
        case FrameCondition::Dark: return kDark;
        case FrameCondition::Blurred: return kBlur;
        case FrameCondition::Glare: return kGlare;
        case FrameCondition::Far: return kFar;
        case FrameCondition::Steep: return kSteep;
        case FrameCondition::Unmeasured:
        case FrameCondition::Clear: break;
    }
    return GeneralHint;
}

void TrackingCoach::Update() {
    const ArSession* session = world().findSystem<ArSession>();
    if (!session || !session->running() || AnyFound(*session, Targets)) {
        unseen_ = 0.0f;
        HideCard();
        return;
    }
    const float dt = world().time().deltaTime;
    unseen_ += dt;
    // The count is not reset when the card appears, so this test keeps passing until a target is
    // found or the session stops.
    if (unseen_ < Delay) return;
    const std::shared_ptr<const TrackedFrame>& latest = session->latest();
    const std::string& measured = HintFor(latest ? latest->result.quality.condition : FrameCondition::Unmeasured);
    // The first hint goes up at once; settling applies only to replacing a card already shown.
    if (shown_.empty()) {
        ShowHint(measured);
    } else if (measured == shown_) {
        // A return to the shown hint cancels the candidate. With Settle at 1 s, a glare measured
        // for 0.6 s and then interrupted has to start again from zero.
        pending_.clear();
    } else {
        if (measured != pending_) {
            pending_ = measured;
            pendingFor_ = 0.0f;
        }
        pendingFor_ += dt;
        if (pendingFor_ >= Settle) ShowHint(measured);
    }
    shownFor_ += dt;
    Animate();
}

// The hint must not be a reference to pending_, because clearing pending_ would empty it before
// the paths are built.
void TrackingCoach::ShowHint(const std::string& hint) {
    shown_ = hint;
    pending_.clear();
    shownFor_ = 0.0f;
    if (Picture) Picture->sprite = "Textures/UI/" + hint + ".png";
    if (Words) {
        // When no text can be read the words are left blank, and the picture and the voice still
        // go ahead.
        std::string words = world()
                                .resources()
                                .ReadText("Captions/" + language_ + "/" + hint + ".txt", CaptionTrack::kMaxTextBytes)
                                .value_or("");
        while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) words.pop_back();
        Words->text = words;
    }
    Show(Card);
    // The hint is marked as spoken before the sound manager is looked up, so it counts even if
    // nothing could be played. HideCard leaves this set alone, so a card that comes back stays
    // silent.
    if (!spoken_.insert(hint).second) return;
    Log::Info("Coach hint: ", hint);
    SoundManager* sounds = SoundManager::GetInstance(world());
    if (!sounds || !sounds->Voice) return;  // a scene without narration: the card alone
    if (AudioClipRef clip = LoadAudioClip(world().resources(), "Audio/Voice/" + language_ + "/" + hint + ".ogg")) {
        sounds->Voice->SetClip(clip);
        sounds->Voice->Play();
    }
}

void TrackingCoach::HideCard() {
    shown_.clear();
    pending_.clear();
    Hide(Card);
}

void TrackingCoach::Animate() {
    if (Fade) Fade->alpha = std::min(1.0f, shownFor_ / kFadeSeconds);
    if (Bob) {
        // The swell starts at scale 1, reaches 1.06 after 0.4 s, a quarter of the period, and 0.94
        // after 1.2 s.
        const float s = 1.0f + kBobScale * std::sin(2.0f * std::numbers::pi_v<float> * shownFor_ / kBobSeconds);
        Bob->transform().SetLocalScale({s, s, 1.0f});
    }
}

}  // namespace orv
