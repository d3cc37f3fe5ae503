/*
 * Registers the base's three fields through the helper that derived handlers share.
 */
#include "engine/ar/ImageTarget.h"

#include "engine/event/Reflect.h"

namespace orv {

void ImageTarget::Reflect(TypeBuilder<ImageTarget>& type) { ReflectBase(type); }

}  // namespace orv
