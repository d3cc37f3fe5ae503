#pragma once
// Settings shared by everything below an object: alpha multiplies the alpha of every graphic
// below, UI and world renderers alike (nested groups multiply); interactable false makes the selectables below ignore the
// pointer; blocksRaycasts false lets presses pass through the graphics below. A disabled
// group has no effect. Alpha is clamped to 0..1 where it is used.

#include "engine/core/Component.h"
#include "engine/render/AlphaGroup.h"

namespace orv {

template <typename T>
class TypeBuilder;

class CanvasGroup : public Component, public AlphaGroup {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& type);

    float groupAlpha() const override { return alpha; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace orv
