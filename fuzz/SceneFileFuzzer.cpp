// Scene and template files: any bytes either fail to parse with a message or build objects
// that run a few frames. The engine's own component types are registered at start, plus one
// type with a field of every codec kind; asset fields resolve against the source content folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/event/Binding.h"

namespace orv {
namespace {

enum class FuzzMode { First, Second };

class EveryFieldKind : public Component {
public:
    static void Reflect(TypeBuilder<EveryFieldKind>& type) {
        type.Field("count", &EveryFieldKind::count)
            .Field("speed", &EveryFieldKind::speed)
            .Field("label", &EveryFieldKind::label)
            .Field("on", &EveryFieldKind::on)
            .Field("size", &EveryFieldKind::size)
            .Field("offset", &EveryFieldKind::offset)
            .Field("turn", &EveryFieldKind::turn)
            .Field("tint", &EveryFieldKind::tint)
            .Field("mode", &EveryFieldKind::mode)
            .Field("target", &EveryFieldKind::target)
            .Field("targets", &EveryFieldKind::targets)
            .Field("peer", &EveryFieldKind::peer)
            .Field("names", &EveryFieldKind::names)
            .Field("calls", &EveryFieldKind::calls);
    }
    int count = 0;
    float speed = 0;
    std::string label;
    bool on = false;
    Vec2 size{};
    Vec3 offset{};
    Quat turn{1, 0, 0, 0};
    Color tint{};
    FuzzMode mode = FuzzMode::First;
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> targets;
    Ref<EveryFieldKind> peer;
    std::vector<std::string> names;
    std::vector<Binding> calls;
};

}  // namespace
}  // namespace orv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::TypeRegistry& registry = orv::TypeRegistry::Get();
    orv::RegisterEngineTypes(registry);
    orv::RegisterComponent<orv::EveryFieldKind>(registry, "EveryFieldKind");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    World world(WorldOptions{ORVANTA_SOURCE_CONTENT_DIR, {}, 1});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParseResult parsed = ParseSceneFile(text, "Scenes/Fuzz.json", &world.resources());
    if (parsed.value) {
        world.Instantiate(*parsed.value);
        for (int frame = 0; frame < 3; ++frame) world.Step(1.0f / 60.0f);
    } else if (parsed.error.empty()) {
        __builtin_trap();  // a failed parse always says why
    }
    Log::Clear();
    return 0;
}
