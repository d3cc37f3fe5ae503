#pragma once
// A call that a UI control makes when it fires, or an image target when it is found or lost: a
// registered method of the components of a target object, with an optional fixed argument.
// Scene files write a list of them:
//
//   "onClick": [ { "target": 12, "method": "SceneChange", "argument": "Menu" } ]
//
// "target" is the id of an object in the same file; "argument" (int, float, bool or string) is
// optional. A binding without a fixed argument passes the control's own value when it has one
// (a slider's value, a dropdown's index). Invoking it sends the method as a required message:
// a target without that method, or one already destroyed, is a logged error.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/FieldCodec.h"
#include "engine/event/Value.h"

namespace orv {

struct Binding {
    Ref<SceneObject> target;
    std::string method;
    Value argument;  // std::monostate: none fixed

    // `dynamic` is the control's value, used when no argument is fixed.
    void Invoke(const Value& dynamic = {}) const;
};

// Invokes every binding in order. A list that its own calls lead back to (a button whose binding
// clicks it) is not run again: the repeat is logged and skipped.
void InvokeAll(const std::vector<Binding>& bindings, const Value& dynamic = {});

template <>
struct FieldCodec<Binding> {
    static Setter<Binding> Prepare(const nlohmann::json& json, LoadContext& ctx);
    static Setter<Binding> Copy(const Binding& value, CopyContext& ctx);
};

}  // namespace orv
