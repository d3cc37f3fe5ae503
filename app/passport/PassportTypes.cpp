/*
 * Ties each passport component class to the name the registry knows it by, given as a separate
 * string.
 */
#include "app/passport/PassportTypes.h"

#include "app/passport/PassportCtrl.h"
#include "app/passport/PassportPage.h"
#include "engine/event/Reflect.h"

namespace orv {

void RegisterPassportTypes(TypeRegistry& registry) {
    RegisterComponent<PassportPage>(registry, "PassportPage");
    RegisterComponent<PassportCtrl>(registry, "PassportCtrl");
}

}  // namespace orv
