#include "backends/web/ContentArrival.h"

#include <condition_variable>
#include <mutex>

#include <emscripten.h>
#include <emscripten/threading.h>

namespace orv {
namespace {

std::mutex mutex;
std::condition_variable arrived;
bool complete = false;  // guarded by mutex

// Whether the first part of the content serves `scene`; asked on the main thread, where the
// loader keeps the list.
EM_JS(int, orv_web_first_scene_on_main, (const char* scene), {
    return (Module.orvantaFirstScenes || []).indexOf(UTF8ToString(scene)) >= 0 ? 1 : 0;
});

int orv_web_first_scene(const char* scene) {
    return emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_II, reinterpret_cast<void*>(orv_web_first_scene_on_main),
                                                      scene);
}

}  // namespace

// The loader's call once the content has all been written (or failed).
extern "C" EMSCRIPTEN_KEEPALIVE void orv_web_content_complete() {
    {
        const std::lock_guard lock(mutex);
        complete = true;
    }
    arrived.notify_all();
}

void AwaitContent(const std::string& scene) {
    if (orv_web_first_scene(scene.c_str())) return;
    std::unique_lock lock(mutex);
    arrived.wait(lock, [] { return complete; });
}

}  // namespace orv
