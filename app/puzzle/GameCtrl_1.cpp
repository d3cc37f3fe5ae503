/*
 * Plays one puzzle board from shuffle to reward. AllInitialize clears the board, then
 * PiecesOrderSetting shuffles and PieceSetting offers the first piece. Each FindPieceOK reveals a
 * board piece and either offers the next one or, at the last, opens the reward popup.
 * FinishPieceCount ties these together: it is both the number of pieces placed and the position in
 * PiecesOrder of the piece on offer.
 */
#include "app/puzzle/GameCtrl_1.h"

#include <charconv>

#include "app/audio/SoundManager.h"
#include "app/common/ContentLinks.h"
#include "app/common/CountryNumber.h"
#include "app/common/Visibility.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace orv {

void GameCtrl_1::Reflect(TypeBuilder<GameCtrl_1>& type) {
    type.Field("NowAniNum", &GameCtrl_1::NowAniNum)
        .Field("FinishPieceCount", &GameCtrl_1::FinishPieceCount)
        .Field("Pieces", &GameCtrl_1::Pieces)
        .Field("SamplePieces", &GameCtrl_1::SamplePieces)
        .Field("PiecesOrder", &GameCtrl_1::PiecesOrder)
        .Field("PieceTurnMove", &GameCtrl_1::PieceTurnMove)
        .Field("Particle", &GameCtrl_1::Particle)
        .Field("FinishParent", &GameCtrl_1::FinishParent)
        .Method("AllInitialize", &GameCtrl_1::AllInitialize)
        .Method("PiecesOrderSetting", &GameCtrl_1::PiecesOrderSetting)
        .Method("PieceSetting", &GameCtrl_1::PieceSetting)
        .Method("FindPieceOK", &GameCtrl_1::FindPieceOK)
        .Method("ReloadBtn", &GameCtrl_1::ReloadBtn)
        .Method("ToMenu", &GameCtrl_1::ToMenu)
        .Method("PuzzleStop", &GameCtrl_1::PuzzleStop);
}

void GameCtrl_1::Awake() {
    // An empty path means a board without a match effect; FindPieceOK then skips the particle and
    // plays on.
    if (Particle.empty()) return;
    particle_ = world().resources().Load(Particle);
    if (!particle_) Log::Error("GameCtrl_1: no match particle template '", Particle, "'");
}

void GameCtrl_1::Start() {
    // A board first shown by a puzzle start has its puzzle already; one shown otherwise plays the first.
    if (NowAniNum == 0) NowAniNum = 1;
    AllInitialize();
}

void GameCtrl_1::AllInitialize() {
    // Board pieces stay active with only their renderer off, which FindPieceOK turns on again
    // piece by piece. The draggable samples are hidden as whole objects, and PieceSetting shows
    // one of them.
    for (const Ref<SceneObject>& piece : Pieces)
        if (piece)
            if (auto* renderer = piece->GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    for (const Ref<SceneObject>& piece : SamplePieces) Hide(piece);
    Hide(FinishParent);  // a reward still shown belongs to the game before
    FinishPieceCount = 0;
    // The count must be 0 and the order shuffled before PieceSetting, which reads both to pick the
    // first offer.
    PiecesOrderSetting();
    PieceSetting();
}

void GameCtrl_1::PiecesOrderSetting() {
    const int n = static_cast<int>(PiecesOrder.size());
    for (int i = 0; i < n; ++i) PiecesOrder[i] = i;
    // Below two entries there is no partner index from 1 to n-1 to draw.
    if (n < 2) return;
    // With n = 3 and draws 1, 2, 1 the order goes 0 1 2, 1 0 2, 1 2 0, 1 0 2. The first swap moves
    // 0 out of the front, and no later step touches the front again.
    for (int i = 0; i < n; ++i) std::swap(PiecesOrder[i], PiecesOrder[world().random().Range(1, n)]);
}

void GameCtrl_1::PieceSetting() {
    if (PieceTurnMove)
        if (auto* player = PieceTurnMove->GetComponent<LegacyAnimation>()) {
            // Poses the object at the clip's start before playing, so the turn does not begin from
            // wherever the last offer left it.
            player->Sample(player->defaultClip(), 0.0f);
            player->Play();
        }
    const std::size_t position = static_cast<std::size_t>(FinishPieceCount);
    // Past the end of the order there is nothing to offer, which also covers an empty PiecesOrder.
    if (position >= PiecesOrder.size()) return;
    const std::size_t offered = static_cast<std::size_t>(PiecesOrder[position]);
    if (offered >= SamplePieces.size()) {
        Log::Error("GameCtrl_1: the offer order names piece ", offered, " of ", SamplePieces.size());
        return;
    }
    Show(SamplePieces[offered]);
}

void GameCtrl_1::FindPieceOK(std::string s) {
    int k = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), k);
    // The end test refuses trailing characters such as "3a", which from_chars alone would read as
    // 3; empty text fails with an error code.
    if (error != std::errc{} || end != s.data() + s.size() || k < 1 || k > static_cast<int>(Pieces.size())) {
        Log::Error("GameCtrl_1.FindPieceOK: '", s, "' is not a piece number from 1 to ", Pieces.size());
        return;
    }
    // Piece 3 looks for the object "Collider3". If that or the template is absent, only the effect
    // is left out and the placement still counts.
    if (SceneObject* target = world().Find("Collider" + s); target && particle_)
        if (SceneObject* copy = world().Instantiate(*particle_, &target->transform())) copy->SetActive(true);
    sceneObject().SendMessage("StartLeftRightShake", 0.1f);
    if (const Ref<SceneObject>& piece = Pieces[static_cast<std::size_t>(k - 1)])
        if (auto* renderer = piece->GetComponent<MeshRenderer>()) renderer->SetEnabled(true);
    // The count does not yet include this placement: on a board of 9 the last piece arrives with
    // it at 8. It stays there until AllInitialize resets it.
    if (FinishPieceCount + 1 == static_cast<int>(Pieces.size())) {
        Log::Info("Finish");
        if (auto* sound = sceneObject().GetComponent<AudioSource>()) sound->Play();
        PuzzleReward* reward = world().FindInstance<PuzzleReward>();
        // Leaves before FinishParent is shown, so no empty reward parent covers the board.
        if (!reward) {
            Log::Error("GameCtrl_1: the scene has no controller to open the reward popup");
            return;
        }
        Show(FinishParent);
        reward->JigsawInfo(NowAniNum, nullptr, FinishParent.get());
        return;
    }
    ++FinishPieceCount;
    PieceSetting();
}

void GameCtrl_1::ReloadBtn() {
    if (SoundManager* sounds = SoundManager::GetInstance(world())) sounds->SFX_ButtonOn();
    // NowAniNum is kept, so the same puzzle starts again with a new shuffle.
    AllInitialize();
}

void GameCtrl_1::ToMenu() { world().scenes().Load("Menu"); }

void GameCtrl_1::PuzzleStop() {
    // A true result from CloseInfoPopup means the close takes over; on false this method moves on
    // to the next puzzle itself.
    if (PuzzleReward* reward = world().FindInstance<PuzzleReward>(); reward && reward->InfoPopupOpen())
        if (reward->CloseInfoPopup()) return;
    PuzzleSequence* puzzle = world().FindInstance<PuzzleSequence>();
    if (!puzzle) {
        Log::Error("GameCtrl_1.PuzzleStop: the scene has no puzzle controller");
        return;
    }
    // Puzzle numbers run from 1 and wrap: 1 gives 2, and kCountryCount gives 0 + 1 = 1.
    puzzle->SetNowPuzzleNum(puzzle->NowPuzzleNum() % kCountryCount + 1);
    puzzle->PuzzleStart();
}

}  // namespace orv
