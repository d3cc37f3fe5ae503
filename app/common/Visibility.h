#pragma once
// Components switch an object only after testing its state: show it if hidden, hide it if shown.
// An unset reference is skipped.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace orv {

inline void Show(const Ref<SceneObject>& object) {
    if (object && !object->activeSelf()) object->SetActive(true);
}

inline void Hide(const Ref<SceneObject>& object) {
    if (object && object->activeSelf()) object->SetActive(false);
}

}  // namespace orv
