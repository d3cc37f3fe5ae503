// Parsing and activating a 2,000-object scene (budget: under 50 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/SceneManager.h"

namespace orv {
namespace {

// Writes a scene file once, then times building a World on its folder and loading that scene.
// Payload gives the loader a number, a string and an object reference to fill; the field names in
// Reflect and in the JSON from WriteScene must stay the same.
class Payload : public Component {
public:
    static void Reflect(TypeBuilder<Payload>& type) {
        type.Field("count", &Payload::count).Field("label", &Payload::label).Field("peer", &Payload::peer);
    }
    int count = 0;
    std::string label;
    Ref<SceneObject> peer;
};
}  // namespace

// Outside the unnamed namespace so that another source file can call it. The name given here is
// the "type" in the scene JSON.
void RegisterSceneLoadBenchTypes(TypeRegistry& registry) {
    RegisterComponent<Payload>(registry, "Payload");
}

namespace {

std::filesystem::path WriteScene() {
    const auto root = std::filesystem::temp_directory_path() / "orvanta-bench-scene";
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream out(root / "Scenes" / "Big.json");
    out << R"({"objects": [)";
    for (int group = 0; group < 200; ++group) {
        // A group takes a multiple of 10 as its id and its nine children the next nine, so ids
        // stay unique: group 3 is 30, its items are 31 to 39, each with peer 30.
        out << (group ? "," : "") << R"({"id": )" << group * 10 << R"(, "name": "group)" << group
            << R"(", "position": [1, 2, 3], "children": [)";
        for (int i = 1; i < 10; ++i)
            out << (i > 1 ? "," : "") << R"({"id": )" << group * 10 + i << R"(, "name": "item)" << i
                << R"(", "rotation": [0, 45, 0], "components": [{"type": "Payload", "fields": {"count": )" << i
                << R"(, "label": "country", "peer": )" << group * 10 << "}}]}";
        out << "]}";
    }
    out << "]}";
    // Returning destroys the stream, which flushes and closes the file before the load reads it.
    return root;
}

void BM_Load2000ObjectScene(benchmark::State& state) {
    Log::SetEcho(false);
    const auto root = WriteScene();
    for (auto _ : state) {
        auto world = std::make_unique<World>(WorldOptions{root, {}, 1});
        if (!world->scenes().LoadNow("Big")) state.SkipWithError("the scene did not load");
        benchmark::DoNotOptimize(world->objectCount());
        state.PauseTiming();  // tearing the world down is not part of the load
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load2000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
