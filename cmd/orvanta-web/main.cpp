// orvanta-web: the app in a browser page. The page's loader (site/loader.js) fetches the
// content, mounts the storage and then runs this; the browser calls one frame per animation
// frame. The page's address may choose the camera and the language:
// index.html?camera=synthetic&lang=English.

#include <cstdlib>
#include <memory>
#include <string>

#include <emscripten.h>

#include "cmd/orvanta-web/PageHooks.h"
#include "cmd/orvanta-web/WebHost.h"
#include "cmd/orvanta/ProgramTypes.h"
#include "engine/diag/Log.h"
#include "engine/event/TypeRegistry.h"

namespace {

// The value of `name` in the page address's query, or empty.
EM_JS(char*, orv_web_query, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

std::string Query(const char* name) {
    char* text = orv_web_query(name);
    std::string value = text;
    std::free(text);
    return value;
}

std::unique_ptr<orv::WebHost> host;
double lastFrame = 0;

void Frame() {
    const double now = emscripten_get_now();
    // A hidden tab gets no frames: after a pause the world moves one frame on, not the whole gap.
    const double seconds = lastFrame > 0 ? (now - lastFrame) / 1000.0 : 1.0 / 60.0;
    lastFrame = now;
    host->Step(static_cast<float>(seconds > 0.1 ? 0.1 : seconds));
}

}  // namespace

int main() {
    using namespace orv;
    RegisterProgramTypes(TypeRegistry::Get());
    WebSettings settings;
    settings.camera = Query("camera");
    settings.language = Query("lang");
    host = WebHost::Create(settings);
    if (!host) {
        Log::Error("orvanta: the app could not start in this browser");
        return 1;
    }
    SetPageHooksHost(host.get());
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
