/*
 * Keeps the current puzzle number and turns it into a running game. PuzzleStart chooses the
 * layout, sets the picture and hands the number to the GameCtrl_1 beside the chosen camera. Start
 * and ArrowBtn both lead there, while SetNowPuzzleNum only stores a number, so its caller has to
 * start the puzzle afterwards.
 */
#include "app/puzzle/PuzzleCtrl.h"

#include "app/common/CountryNumber.h"
#include "app/common/Visibility.h"
#include "app/puzzle/GameCtrl_1.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace orv {

void PuzzleCtrl::Reflect(TypeBuilder<PuzzleCtrl>& type) {
    type.Field("PuzzleBand", &PuzzleCtrl::PuzzleBand)
        .Field("PuzzleImage", &PuzzleCtrl::PuzzleImage)
        .Field("PuzzleImage_gray", &PuzzleCtrl::PuzzleImage_gray)
        .Field("PuzzleCamera", &PuzzleCtrl::PuzzleCamera)
        .Field("PuzzleCamera_big", &PuzzleCtrl::PuzzleCamera_big)
        .Field("ClickSound", &PuzzleCtrl::ClickSound)
        .Field("PuzzleScale_obj", &PuzzleCtrl::PuzzleScale_obj)
        .Field("JigsawImage", &PuzzleCtrl::JigsawImage)
        .Method("PuzzleStart", &PuzzleCtrl::PuzzleStart)
        .Method("ArrowBtn", &PuzzleCtrl::ArrowBtn);
}

PuzzleCtrl* PuzzleCtrl::GetInstance(const World& world) { return world.FindInstance<PuzzleCtrl>(); }

void PuzzleCtrl::Awake() {
    world().SetInstance<PuzzleCtrl>(*this);
    // The second registration lets code that knows only the PuzzleSequence interface find this
    // object.
    world().SetInstance<PuzzleSequence>(*this);
}

void PuzzleCtrl::Start() { StartRoutine(FirstFrame()); }

Routine PuzzleCtrl::FirstFrame() {
    PuzzleStart();
    co_await NextFrame{};
}

void PuzzleCtrl::SetNowPuzzleNum(int number) {
    if (!IsCountryNumber(number, "PuzzleCtrl.SetNowPuzzleNum")) return;
    NowPuzzleNum_ = number;
}

void PuzzleCtrl::ArrowBtn(int num) {
    // Only the sign of num counts, and 0 steps forward. From puzzle 21 a forward step gives 1;
    // from 1 a backward step gives 21.
    if (num >= 0) NowPuzzleNum_ = NowPuzzleNum_ == kCountryCount ? 1 : NowPuzzleNum_ + 1;
    else NowPuzzleNum_ = NowPuzzleNum_ == 1 ? kCountryCount : NowPuzzleNum_ - 1;
    PuzzleStart();
}

void PuzzleCtrl::PuzzleStart() {
    // Must come first: it sets scaleIsBig_, which picks the camera below.
    ScaleSetting();
    const std::size_t index = static_cast<std::size_t>(NowPuzzleNum_ - 1);
    if (index < JigsawImage.size()) {
        if (PuzzleImage) PuzzleImage->SetMainTexture(JigsawImage[index]);
        if (PuzzleImage_gray) PuzzleImage_gray->SetMainTexture(JigsawImage[index]);
    } else {
        // The materials keep their former picture here, yet the game below still starts with the
        // new number.
        Log::Error("PuzzleCtrl: no picture for puzzle ", NowPuzzleNum_, " (", JigsawImage.size(), " pictures)");
    }
    const Ref<Camera>& camera = scaleIsBig_ ? PuzzleCamera_big : PuzzleCamera;
    if (GameCtrl_1* game = camera ? camera->sceneObject().GetComponent<GameCtrl_1>() : nullptr) {
        // Set before AllInitialize, so the number is in place when the game initializes.
        game->NowAniNum = NowPuzzleNum_;
        game->AllInitialize();
    }
    if (ClickSound && ClickSound->isActiveAndEnabled()) ClickSound->Play();
    Show(PuzzleBand);
}

void PuzzleCtrl::ScaleSetting() {
    const Screen& screen = world().screen();
    // The casts keep the fraction: 1024 x 768 gives 1.33, the normal layout, and 1920 x 1080 gives
    // 1.78, the big one.
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (PuzzleScale_obj.size() < 2) return;
    if (ratio < 1.5f) {
        Hide(PuzzleScale_obj[1]);
        Show(PuzzleScale_obj[0]);
        scaleIsBig_ = false;
    } else {
        Hide(PuzzleScale_obj[0]);
        Show(PuzzleScale_obj[1]);
        scaleIsBig_ = true;
    }
}

}  // namespace orv
