/*
 * Compares the preference store's write count with the one last seen and starts a copy to browser
 * storage when they differ.
 */
#include "backends/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/prefs/PreferenceStore.h"

namespace orv {
namespace {

// Does nothing when the page has not set the hook.
EM_JS(void, orv_web_storage_sync, (), {
    if (Module.orvantaSyncStorage) Module.orvantaSyncStorage();
});

}  // namespace

void BrowserStorage::AfterFrame(const PreferenceStore& preferences) {
    if (preferences.writes() == synced_) return;
    synced_ = preferences.writes();
    Sync();
}

void BrowserStorage::Sync() { orv_web_storage_sync(); }

}  // namespace orv
