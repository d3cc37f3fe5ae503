/*
 * Turns a ring of three cards around fixed place markers. Awake records the starting places, and
 * MoveRight or MoveLeft then starts the Turn routine, which glides the cards, reorders
 * NowCardBends_ and has AudioCheck narrate the new front card. CardBends keeps the starting order
 * throughout and so tells which card is which, while NowCardBends_ tells where each stands. An
 * empty CardBends marks a carousel that failed its setup, and the moves, AudioCheck and ReINI then
 * do nothing.
 */
#include "app/carousel/PollCtrl.h"

#include <string>

#include "app/common/CardBandNarration.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/diag/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"

namespace orv {

namespace {
constexpr float kSpeed = 5.0f;       // the glide's approach factor per second
// Elapsed time grows by 3 per second, so a limit of 3 makes a turn last about one second.
constexpr float kTurnLength = 3.0f;  // the turn ends once 3 x the elapsed time passes this
constexpr int kCards = 3;
}  // namespace

void PollCtrl::Reflect(TypeBuilder<PollCtrl>& type) {
    type.Field("Poll", &PollCtrl::Poll)
        .Field("CardBends", &PollCtrl::CardBends)
        .Field("TurnBox", &PollCtrl::TurnBox)
        .Field("Shadow", &PollCtrl::Shadow)
        .Method("MoveRight", &PollCtrl::MoveRight)
        .Method("MoveLeft", &PollCtrl::MoveLeft)
        .Method("AudioCheck", &PollCtrl::AudioCheck)
        .Method("ReINI", &PollCtrl::ReINI);
}

PollCtrl* PollCtrl::GetInstance(const World& world) { return world.FindInstance<PollCtrl>(); }

void PollCtrl::Awake() {
    world().SetInstance<PollCtrl>(*this);
    if (CardBends.size() != kCards || !Poll) {
        Log::Error("PollCtrl on '", sceneObject().name(), "': needs the pole and exactly 3 cards, has ",
                   CardBends.size(), " cards");
        CardBends.clear();
        return;
    }
    CardPos.assign(kCards, {});
    NowCardBends_.assign(kCards, {});
    // The markers are children of the pole, so they follow it, and they take the cards' positions
    // now, before a turn has moved any card.
    for (int i = 0; i < kCards; ++i) {
        SceneObject& marker = world().CreateObject("Pos" + std::to_string(i), &Poll->transform());
        if (CardBends[i]) marker.transform().SetPosition(CardBends[i]->transform().position());
        CardPos[i] = &marker;
        NowCardBends_[i] = CardBends[i];
    }
    const CardBandNarration* scene = world().FindInstance<CardBandNarration>();
    if (scene && scene->InPuzzleMode()) return;
    if (Transform* first = transform().GetChild(0)) first->sceneObject().SetActive(false);
    if (TurnBox.size() < 2) {
        Log::Error("PollCtrl on '", sceneObject().name(), "': needs 2 turn boxes, has ", TurnBox.size());
        return;
    }
    // On the poster the pole's lower half dips into the print, where the country hotspots stand:
    // each turn button goes beside its side card at mid height and in front of every card, so the
    // arrow drawn on it is seen whole and a press on it reaches it before anything on the print.
    const float side[2] = {-100.0f, 100.0f};
    for (int i = 0; i < 2; ++i) {
        if (!TurnBox[i]) continue;
        TurnBox[i]->transform().SetLocalScale({40, 40, 1});
        TurnBox[i]->transform().SetLocalPosition({side[i], 0, -30});
    }
}

void PollCtrl::SetTurnBoxes(bool enabled) {
    for (const Ref<BoxCollider>& box : TurnBox)
        if (box) box->SetEnabled(enabled);
}

void PollCtrl::MoveRight() {
    if (CardBends.empty()) return;
    SetTurnBoxes(false);
    StartRoutine("MoveRight_Detail", MoveRight_Detail());
}

void PollCtrl::MoveLeft() {
    if (CardBends.empty()) return;
    SetTurnBoxes(false);
    StartRoutine("MoveLeft_Detail", MoveLeft_Detail());
}

// The front card goes to place 2, place 1's card to the front and place 2's card to place 1. The
// arriving index must be the one whose destination is 0.
Routine PollCtrl::MoveRight_Detail() { return Turn(1, {2, 0, 1}, "Right Turn End."); }

Routine PollCtrl::MoveLeft_Detail() { return Turn(2, {1, 2, 0}, "Left Turn End."); }

// The destinations are taken by value because the routine outlives the call that starts it, and a
// reference to the caller's temporary list would dangle after the first wait.
Routine PollCtrl::Turn(int arriving, std::vector<int> destination, const char* endLine) {
    float elapsed = 0.0f;
    if (SceneObject* card = NowCardBends_[arriving].get()) {
        if (LegacyAnimation* animation = card->GetComponentInChildren<LegacyAnimation>()) animation->Play();
        // The shadow is raised first and the card second, which leaves the shadow directly below
        // the arriving card.
        if (Shadow) Shadow->transform().SetAsLastSibling();
        card->transform().SetAsLastSibling();
    }
    while (elapsed <= kTurnLength) {
        const float dt = world().time().deltaTime;
        elapsed += dt * 3.0f;
        for (int i = 0; i < kCards; ++i) {
            SceneObject* card = NowCardBends_[i].get();
            SceneObject* place = CardPos[destination[i]].get();
            if (!card || !place) continue;
            // Each frame covers a share of the distance still left: at 60 frames a second 5/60, or
            // one twelfth, so about half a percent remains after a second. The markers are the
            // goal in each turn, so these remainders do not add up. The cap matters for frames
            // longer than 0.2 s, where the share would pass 1.
            card->transform().SetPosition(
                Lerp(card->transform().position(), place->transform().position(), std::min(kSpeed * dt, 1.0f)));
        }
        co_await EndOfFrame{};
    }
    // Built in a second list because writing in place would overwrite entries still to be moved.
    // With destinations 2, 0, 1 the cards A, B, C become B, C, A.
    std::vector<Ref<SceneObject>> order(kCards);
    for (int i = 0; i < kCards; ++i) order[destination[i]] = NowCardBends_[i];
    NowCardBends_ = order;
    SetTurnBoxes(true);
    // Must follow the reordering, since it judges the front card by NowCardBends_[0].
    AudioCheck();
    Log::Info(endLine);
}

void PollCtrl::AudioCheck() {
    if (CardBends.empty()) return;
    CardBandNarration* scene = world().FindInstance<CardBandNarration>();
    if (!scene) {
        Log::Error("PollCtrl: no scene controller to narrate the front card");
        return;
    }
    if (NowCardBends_[0] == CardBends[2])
        scene->SetInfoCloth_3D_Card();
    else
        scene->SetInfoBuilding_3D_Card();
}

void PollCtrl::ReINI() {
    if (CardBends.empty()) return;
    Poll->SetActive(true);
    for (int i = 0; i < kCards; ++i) {
        NowCardBends_[i] = CardBends[i];
        // Local positions match only when card and marker have the same parent, and the markers'
        // parent is the pole.
        if (CardBends[i] && CardPos[i]) CardBends[i]->transform().SetLocalPosition(CardPos[i]->transform().localPosition());
    }
    if (Shadow) Shadow->transform().SetAsLastSibling();
    if (NowCardBends_[0]) NowCardBends_[0]->transform().SetAsLastSibling();
    AudioCheck();
}

}  // namespace orv
