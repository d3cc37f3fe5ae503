#pragma once
// Dresses a coloring page's figure in the colours the child gave it: whenever the tracker has
// lifted new colours for the page `targetName`, they become the picture of the SpriteRenderer
// on this object and of its FigureModel's 3D parts. The lifting happens on the tracking thread; here only a finished picture is
// handed over. The figure keeps its last colours while the page is away, so it comes back
// coloured; before any, it shows its own picture.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class FigureColours : public Component {
public:
    static void Reflect(TypeBuilder<FigureColours>& type);

    void Update() override;

    std::string targetName;

private:
    std::int64_t seenFrame_ = -1;
};

}  // namespace orv
