#include "app/poster/Collider2D_Russia.h"

#include "app/poster/Collider2D.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/event/Reflect.h"

namespace orv {
namespace {

// Grows to 1.5 more slowly, lets its landmark stand a second before it turns, rests at 1.0 (and
// wakes at the scale the scene gives it), speaks in the quiz too, and leaves layers alone.
constexpr Hotspot2D::Kind kGroup{.growSpeed = 1.3f, .growTarget = 1.5f, .popUpSeconds = 1.0f, .restScale = 1.0f,
                                 .restsAsItWakes = false, .speaksInQuiz = true, .touchBoxDetectable = false};

}  // namespace

void Collider2D_Russia::Reflect(TypeBuilder<Collider2D_Russia>& type) {
    type.Field("CanBig", &Collider2D_Russia::CanBig)
        .Field("Togather", &Collider2D_Russia::Togather)
        .Field("PuzzleNum", &Collider2D_Russia::PuzzleNum)
        .Field("Import3D", &Collider2D_Russia::Import3D)
        .Field("Anim3D", &Collider2D_Russia::Anim3D)
        .Method("Play", &Collider2D_Russia::Play)
        .Method("Stop", &Collider2D_Russia::Stop);
}

Collider2D_Russia::Collider2D_Russia() : Hotspot2D(kGroup) {}

void Collider2D_Russia::PlayMembers() {
    for (const Ref<Collider2D>& member : Togather)
        if (member) member->Play();
}

void Collider2D_Russia::StopMembers() {
    for (const Ref<Collider2D>& member : Togather)
        if (member) member->Stop();
}

}  // namespace orv
