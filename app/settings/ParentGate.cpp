/*
 * Measures one unbroken hold. Each Update asks the two hold tests, adds the frame time to held_ or
 * sets it back to zero, and redraws the progress. Once held_ reaches HoldSeconds, opened_ is set
 * and later updates return at once, so the switch from Gate to Unlocked happens a single time.
 */
#include "app/settings/ParentGate.h"

#include <algorithm>

#include "app/common/Visibility.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace orv {
namespace {

// The edges count as inside.
bool Inside(const RectTransform& pad, Vec2 point) {
    const Rect shape = pad.screenShape();
    return point.x >= shape.min.x && point.x <= shape.max.x && point.y >= shape.min.y && point.y <= shape.max.y;
}

}  // namespace

void ParentGate::Reflect(TypeBuilder<ParentGate>& type) {
    type.Field("LeftPad", &ParentGate::LeftPad)
        .Field("RightPad", &ParentGate::RightPad)
        .Field("Progress", &ParentGate::Progress)
        .Field("Gate", &ParentGate::Gate)
        .Field("Unlocked", &ParentGate::Unlocked)
        .Field("HoldSeconds", &ParentGate::HoldSeconds)
        .Field("DesktopKey", &ParentGate::DesktopKey);
}

// One finger cannot hold both pads: each touch counts for the pad it is on, and the pads are apart.
bool ParentGate::BothPadsHeld() const {
    if (!LeftPad || !RightPad || !LeftPad->sceneObject().activeInHierarchy()) return false;
    bool left = false, right = false;
    for (const Touch& touch : world().input().touches()) {
        // A touch that ends in this frame can still be listed, but it no longer holds a pad.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        if (Inside(*LeftPad, touch.position)) left = true;
        else if (Inside(*RightPad, touch.position)) right = true;
    }
    return left && right;
}

bool ParentGate::PadAndKeyHeld() const {
    const Input& input = world().input();
    if (!LeftPad || !RightPad || !LeftPad->sceneObject().activeInHierarchy()) return false;
    // The size is tested first, so front() is not called on an empty list.
    if (input.keysHeld().size() != 1 || input.keysHeld().front() != DesktopKey) return false;
    for (const Touch& touch : input.touches()) {
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        if (Inside(*LeftPad, touch.position) || Inside(*RightPad, touch.position)) return true;
    }
    return false;
}

void ParentGate::Update() {
    if (opened_) return;
    held_ = BothPadsHeld() || PadAndKeyHeld() ? held_ + world().time().deltaTime : 0.0f;
    // With HoldSeconds at 3, a hold of 1.5 s fills half the image. The lower bound of 0.1 keeps a
    // zero setting from dividing by zero.
    if (Progress) Progress->SetFillAmount(std::clamp(held_ / std::max(HoldSeconds, 0.1f), 0.0f, 1.0f));
    if (held_ < HoldSeconds) return;
    opened_ = true;
    Log::Info("ParentGate: opened");
    Hide(Gate);
    Show(Unlocked);
}

}  // namespace orv
