// orvanta-web: the app in a browser page. The page's loader (site/loader.js) fetches the
// first content archive, mounts the storage and then runs this, which unpacks the archive and
// starts the app; the browser calls one frame per animation frame. When the app cannot start,
// the page says why. The page's address may choose the camera and the language:
// index.html?camera=synthetic&lang=English.

#include <cstdlib>
#include <memory>
#include <string>

#include <emscripten.h>

#include "backends/web/ContentArrival.h"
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

// Tells the page that the app cannot start and why; `damagedContent` lets it drop the copy of
// the content it keeps, so that a reload fetches it again.
EM_JS(void, orv_web_cannot_start, (const char* why, int damagedContent), {
    if (Module.orvantaCannotStart) Module.orvantaCannotStart(UTF8ToString(why), damagedContent !== 0);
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
    if (!UnpackFirstContent(settings.content)) {
        orv_web_cannot_start("its content is damaged; reload the page to fetch it again", 1);
        return 1;
    }
    host = WebHost::Create(settings);
    if (!host) {
        Log::Error("orvanta: the app could not start in this browser");
        orv_web_cannot_start("this browser has no WebGL2, or the first screen failed (the console says which)", 0);
        return 1;
    }
    SetPageHooksHost(host.get());
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
