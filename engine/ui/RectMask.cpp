#include "engine/ui/RectMask.h"

#include "engine/event/Reflect.h"

namespace orv {


}  // namespace orv
