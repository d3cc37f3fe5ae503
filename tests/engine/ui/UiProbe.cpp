#include "engine/event/Reflect.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace orv::test {

void UiProbe::Reflect(TypeBuilder<UiProbe>& type) {
    type.Method("Ping", &UiProbe::Ping)
        .Method("TakeInt", &UiProbe::TakeInt)
        .Method("TakeFloat", &UiProbe::TakeFloat)
        .Method("TakeBool", &UiProbe::TakeBool)
        .Method("TakeString", &UiProbe::TakeString);
}
ORV_REGISTER_COMPONENT(UiProbe);

}  // namespace orv::test
