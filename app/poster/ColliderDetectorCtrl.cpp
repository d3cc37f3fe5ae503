/*
 * Plays a hotspot by aim alone: a ray that hits a new hotspot stops the poster, then sends that
 * hotspot Play. StartTime paces the casts, and lastestForm keeps a steady aim from restarting the
 * same hotspot. During the quiz the casts go on but play nothing.
 */
#include "app/poster/ColliderDetectorCtrl.h"

#include "app/poster/MainCtrl.h"
#include "app/poster/PosterEvents.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace orv {

void ColliderDetectorCtrl::Reflect(TypeBuilder<ColliderDetectorCtrl>& type) {
    type.Field("cam", &ColliderDetectorCtrl::cam).Field("Dealy", &ColliderDetectorCtrl::Dealy);
}

void ColliderDetectorCtrl::Update() {
    if (!cam) return;
    const Ray ray{cam->transform().position(), cam->transform().forward()};
    const double now = world().time().time;
    if (!(now - StartTime > Dealy)) return;
    // Set before the cast, so a miss uses up the delay too: with 0.5 and a cast at 10.0, the next
    // comes after 10.5.
    StartTime = now;
    Physics& physics = world().system<Physics>();
    // The mask 1 << 1 picks layer 1 alone, where Hotspot2D::Stop puts touch boxes.
    const auto hit = physics.Raycast(ray, 80000.0f, 1 << 1);
    if (!hit) return;
    physics.IgnoreLayerCollision(0, 4, true);
    Transform* parent = hit->collider->transform().parent();
    if (!parent) return;
    SceneObject* hotspot = &parent->sceneObject();
    if (hotspot == lastestForm.get() || MainCtrl::GetInstance(world())->_isQuiz) return;
    world().system<PosterEvents>().AllPartAniStop();
    hotspot->SendMessage("Play");
    lastestForm = hotspot;
}

void ColliderDetectorCtrl::OnTriggerEnter(BoxCollider&) { StartTime = world().time().time; }

}  // namespace orv
