#pragma once
// The handler on the poster's image target: turns the target's content on when the poster is
// found and, 0.3 s after it is lost (unless found again meanwhile), off; tells MainCtrl both.

#include "engine/ar/ImageTarget.h"

namespace orv {

template <typename T>
class TypeBuilder;

class Target_World : public ImageTarget {
public:
    static void Reflect(TypeBuilder<Target_World>& type) { ImageTarget::ReflectBase(type); }
    void OnLost() override;
    void OnFound() override;

private:
    Routine DelayLost_cor();
    void SetContentActive(bool active);
};

}  // namespace orv
