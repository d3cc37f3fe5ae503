#include "backends/web/ContentArrival.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include <emscripten.h>
#include <emscripten/threading.h>

#include "engine/diag/Log.h"
#include "engine/scene/ContentArchive.h"

namespace orv {
namespace {

std::mutex mutex;
std::condition_variable arrived;
bool complete = false;  // guarded by mutex
std::filesystem::path contentRoot;  // set before the first frame, on the main thread

// Whether the first part of the content serves `scene`; asked on the main thread, where the
// loader keeps the list.
EM_JS(int, orv_web_first_scene_on_main, (const char* scene), {
    return (Module.orvantaFirstScenes || []).indexOf(UTF8ToString(scene)) >= 0 ? 1 : 0;
});

int orv_web_first_scene(const char* scene) {
    return emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_II, reinterpret_cast<void*>(orv_web_first_scene_on_main),
                                                      scene);
}

// The first archive's bytes, copied out of the loader into memory of ours (freed by the
// caller), and their count through `size`; null when the loader holds none or there is no
// memory for them.
EM_JS(void*, orv_web_take_first_archive, (int* size), {
    const bytes = Module.orvantaFirstArchive;
    Module.orvantaFirstArchive = null;
    if (!bytes) return 0;
    const at = _malloc(bytes.length);
    if (!at) return 0;
    new Uint8Array(wasmMemory.buffer, at, bytes.length).set(bytes);
    new Int32Array(wasmMemory.buffer)[size >> 2] = bytes.length;
    return at;
});

bool Unpack(std::string_view archive, const std::string& name) {
    std::string why;
    std::size_t written = 0;
    if (!UnpackContentArchive(archive, contentRoot, why, &written)) {
        Log::Error("content: the archive '", name, "' cannot be used: ", why);
        return false;
    }
    Log::Info("content: ", written, " files from '", name, "'");
    return true;
}

}  // namespace

bool UnpackFirstContent(const std::filesystem::path& root) {
    contentRoot = root;
    int size = 0;
    char* bytes = static_cast<char*>(orv_web_take_first_archive(&size));
    if (!bytes) {
        Log::Error("content: the page handed over no first archive, or there was no memory for it");
        return false;
    }
    const bool unpacked = Unpack({bytes, static_cast<std::size_t>(size)}, "first");
    std::free(bytes);
    return unpacked;
}

// The loader's call, on the main thread, with an archive that came after the first frame:
// 1 once its files are in the content folder, 0 (logged) when it is damaged.
extern "C" EMSCRIPTEN_KEEPALIVE int orv_web_unpack_content(const char* bytes, int size, const char* name) {
    return Unpack({bytes, static_cast<std::size_t>(size)}, name) ? 1 : 0;
}

// The loader's call once every archive has been unpacked (or one failed).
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
