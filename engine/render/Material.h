#pragma once
// A material that mesh renderers share: the renderers whose `material` names it draw its main
// texture and colour, so setting the main texture here changes every one of them at once. With
// `luminance` set the texture is drawn in grey (its luminance), keeping its alpha.
//
// The material names its texture by content path only; the renderer's texture cache owns the
// pixels, so two materials with one picture share one texture.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace orv {

template <typename T>
class TypeBuilder;

class Material : public Component {
public:
    static void Reflect(TypeBuilder<Material>& type);

    void SetMainTexture(std::string path) { mainTexture = std::move(path); }

    std::string mainTexture;  // content path; empty: plain colour
    Color color{};
    bool luminance = false;
};

}  // namespace orv
