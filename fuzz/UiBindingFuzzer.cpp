// UI binding lists (a control's "onClick" or "onValueChanged" in a scene file): any JSON either
// fails with a message or gives bindings that every control fires, with and without a value of
// its own. Objects 1 to 6 carry a button, a slider, a dropdown, an animator, an audio source
// and a legacy animation, and every control fires the same list, so bindings may call
// controls that call back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/diag/Log.h"
#include "engine/core/World.h"
#include "engine/event/Binding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    Log::SetEcho(false);
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;

    const std::unordered_map<int, std::vector<std::string>> componentsById{
        {1, {"Button"}}, {2, {"Slider"}}, {3, {"Dropdown"}}, {4, {"Animator"}}, {5, {"AudioSource"}},
        {6, {"LegacyAnimation"}}};
    LoadContext ctx;
    ctx.file = "Scenes/Fuzz.json";
    ctx.componentsById = &componentsById;
    const Setter<std::vector<Binding>> prepare = FieldCodec<std::vector<Binding>>::Prepare(json, ctx);
    if (!prepare) {
        if (ctx.error.empty()) __builtin_trap();  // a refused list always says why
        return 0;
    }

    World world;
    ObjectMap objects;
    const auto add = [&](int id, const char* name) -> SceneObject& {
        SceneObject& object = world.CreateObject(name);
        objects.byId[id] = &object;
        return object;
    };
    Button& button = add(1, "Button").AddComponent<Button>();
    Slider& slider = add(2, "Slider").AddComponent<Slider>();
    Dropdown& dropdown = add(3, "Dropdown").AddComponent<Dropdown>();
    dropdown.AddOptions({"Korean", "English"});
    add(4, "Animator").AddComponent<Animator>();
    add(5, "Audio").AddComponent<AudioSource>();
    add(6, "Legacy").AddComponent<LegacyAnimation>();
    prepare(button.onClick, objects);
    prepare(slider.onValueChanged, objects);
    prepare(dropdown.onValueChanged, objects);

    button.Click();
    slider.SetValue(0.5f);
    dropdown.SetValue(1);
    for (const Value& dynamic : {Value{}, Value{3}, Value{-0.5f}, Value{true}, Value{std::string("Menu")}})
        InvokeAll(button.onClick, dynamic);
    world.Step(1.0f / 60.0f);
    Log::Clear();
    return 0;
}
