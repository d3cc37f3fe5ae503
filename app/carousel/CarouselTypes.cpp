/*
 * Makes the card pole and its turn buttons known to the type registry under fixed names.
 */
#include "app/carousel/CarouselTypes.h"

#include "app/carousel/PollCtrl.h"
#include "app/carousel/TouchPoll.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterCarouselTypes(TypeRegistry& registry) {
    RegisterComponent<PollCtrl>(registry, "PollCtrl");
    RegisterComponent<TouchPoll>(registry, "TouchPoll");
}

}  // namespace orv
