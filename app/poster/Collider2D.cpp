#include "app/poster/Collider2D.h"

#include "app/poster/HotspotMotion.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Reflect.h"

namespace orv {
namespace {

// Grows to 2.0, turns its landmark almost at once, rests at 0.8 (also from the moment it wakes),
// is silent in the quiz and keeps its touch box where the focus detector finds it.
constexpr Hotspot2D::Kind kSingle{.growSpeed = 1.8f, .growTarget = 2.0f, .popUpSeconds = 0.01f, .restScale = 0.8f,
                                  .restsAsItWakes = true, .speaksInQuiz = false, .touchBoxDetectable = true};

}  // namespace

void Collider2D::Reflect(TypeBuilder<Collider2D>& type) {
    type.Field("CanBig", &Collider2D::CanBig)
        .Field("PuzzleNum", &Collider2D::PuzzleNum)
        .Field("Import3D", &Collider2D::Import3D)
        .Field("Anim3D", &Collider2D::Anim3D)
        .Field("AniBand", &Collider2D::AniBand)
        .Method("Play", &Collider2D::Play)
        .Method("Stop", &Collider2D::Stop);
}

Collider2D::Collider2D() : Hotspot2D(kSingle) {}

void Collider2D::SetBandAction(int action) {
    for (const Ref<SceneObject>& band : AniBand)
        if (band) SetAction(*band, action);
}

}  // namespace orv
