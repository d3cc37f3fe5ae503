/*
 * Makes the probe usable from bindings: registers the component under its type name and lists its
 * recording methods by the names a binding calls them with.
 */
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
void RegisterUiProbeTypes(TypeRegistry& registry) {
    RegisterComponent<UiProbe>(registry, "UiProbe");
}

}  // namespace orv::test
