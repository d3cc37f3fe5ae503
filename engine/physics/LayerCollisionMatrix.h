#pragma once
// Which pairs of layers (0..31) report contacts. Symmetric; every pair collides at first.
// Callers check the layer range; see Physics::IgnoreLayerCollision.

#include <array>
#include <cstdint>

namespace orv {

class LayerCollisionMatrix {
public:
    static constexpr int kLayers = 32;

    bool Collide(int a, int b) const { return (rows_[a] >> b) & 1u; }
    void SetIgnore(int a, int b, bool ignore) {
        if (ignore) {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        } else {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        }
    }

private:
    std::array<std::uint32_t, kLayers> rows_ = [] {
        std::array<std::uint32_t, kLayers> all{};
        all.fill(~0u);
        return all;
    }();
};

}  // namespace orv
