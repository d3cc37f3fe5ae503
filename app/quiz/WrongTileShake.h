#pragma once
// A country's quiz tile saying "no": pressed when the quiz asks for another country, it shakes
// from side to side, tinted red, with its "No" mark shown, and then stands still again. It runs
// on its own, so nothing the quiz does next (a new question, another press) cuts it short; a
// second press starts it again from its rest place.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace orv {

template <typename T>
class TypeBuilder;

class WrongTileShake : public Component {
public:
    static void Reflect(TypeBuilder<WrongTileShake>& type);

    void OnDisable() override;
    void Shake();
    bool shaking() const { return shaking_; }

    static constexpr float kSeconds = 0.7f;

private:
    Routine ShakeRoutine();
    void Rest();

    bool shaking_ = false;
    Vec3 rest_{};  // the tile's own local position, kept while it shakes
};

}  // namespace orv
