#pragma once
// The app's folders that outlive the page (preferences, the tracker's target cache) live in
// the browser's IndexedDB. The page's loader mounts them and reads them in before the program
// starts (orvantaMountStorage in the site's loader); a write is copied back by SyncStorage.
// The preference store writes a temporary file and renames it over the old one, and one sync
// carries the folder's changes in a single IndexedDB transaction, so a tab closed or crashed at
// any moment leaves the old preferences or the new, never a mix.

#include <cstdint>

namespace orv {

class PreferenceStore;

class BrowserStorage {
public:
    // Once a frame: copies the folders to IndexedDB when `preferences` wrote since the last
    // call. A sync asked for while one runs follows it.
    void AfterFrame(const PreferenceStore& preferences);
    // Copies them now (when the page is hidden or left).
    static void Sync();

private:
    std::uint64_t synced_ = 0;
};

}  // namespace orv
