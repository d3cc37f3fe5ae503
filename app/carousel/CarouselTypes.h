#pragma once

namespace orv {

class TypeRegistry;

// The card carousel's component types, under the names scene files use.
void RegisterCarouselTypes(TypeRegistry& registry);

}  // namespace orv
