#include "cmd/orvanta-web/PageHooks.h"

#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "cmd/orvanta-web/WebHost.h"
#include "cmd/orvanta/ReachableControls.h"
#include "cmd/orvanta/ScreenPoint.h"
#include "engine/core/SceneObject.h"
#include "engine/diag/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace orv {
namespace {

// Not owned: it has to be cleared or replaced before the host it points to is destroyed.
WebHost* host = nullptr;
std::string answer;  // the last text handed to the page; valid until the next call
float point[2] = {0, 0};

const char* Answer(const nlohmann::json& json) {
    answer = json.dump();
    return answer.c_str();
}

}  // namespace

void SetPageHooksHost(WebHost* running) { host = running; }

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* orv_web_state() {
    if (!host) return Answer({{"started", false}});
    World& world = host->world();
    return Answer({{"started", true},
                   {"scene", world.scenes().activeSceneName()},
                   {"frames", world.time().frameCount},
                   {"objects", world.objectCount()},
                   {"language", world.preferences().GetString("Language", "")},
                   {"frameMeanMs", host->times().Mean()},
                   {"frameP95Ms", host->times().Percentile(95)},
                   {"pixelRatio", host->pixelRatio()}});
}

EMSCRIPTEN_KEEPALIVE int orv_web_shows(const char* path) { return host && host->world().Find(path) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int orv_web_locate(const char* path) {
    if (!host) return 0;
    std::optional<Vec2> at = UiElementCentre(host->world(), path);
    if (!at) at = SceneObjectOnScreen(host->world(), path);
    if (!at) return 0;
    const double ratio = host->pixelRatio();
    // From pixels with y up to CSS units with y down: at height 1200 and ratio 2, (300, 900)
    // becomes (150, 150). A failed lookup returns earlier and leaves the previous point in place.
    point[0] = static_cast<float>(at->x / ratio);
    point[1] = static_cast<float>((host->height() - at->y) / ratio);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const float* orv_web_point() { return point; }

EMSCRIPTEN_KEEPALIVE int orv_web_log_contains(const char* text) { return Log::Contains(text) ? 1 : 0; }

// The text of the Text at `path`; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* orv_web_text(const char* path) {
    const SceneObject* object = host ? host->world().Find(path) : nullptr;
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    answer = text ? text->text : std::string();
    return answer.c_str();
}

// Every control a finger can reach now: its name, its drawn rectangle in CSS pixels from the
// canvas's top-left corner ({left, top, width, height}), and whether a touch at its centre lands
// on it.
EMSCRIPTEN_KEEPALIVE const char* orv_web_controls() {
    nlohmann::json list = nlohmann::json::array();
    if (!host) return Answer(list);
    const double ratio = host->pixelRatio();
    for (const ReachableControl& control : ReachableControls(host->world())) {
        const Rect& r = control.drawn;
        list.push_back({{"name", control.name},
                        {"left", r.min.x / ratio},
                        {"top", (host->height() - r.max.y) / ratio},
                        {"width", (r.max.x - r.min.x) / ratio},
                        {"height", (r.max.y - r.min.y) / ratio},
                        {"takesTouch", control.takesTouch}});
    }
    return Answer(list);
}

}  // extern "C"

}  // namespace orv
