#include "engine/ui/RectMask.h"

#include "engine/event/Reflect.h"

namespace orv {

ORV_REGISTER_COMPONENT(RectMask);

}  // namespace orv
