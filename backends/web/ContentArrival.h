#pragma once
// The content the page's loader fetches, packed in content archives (engine/scene/ContentArchive.h)
// that this unpacks into the content folder: the first archive (what the first scenes need)
// before the app starts, the others while it runs (the main scenes' pictures, the sounds, the
// coloring pages). The scenes the first archive serves (the site's content-list.json names
// them) never wait; for any other scene AwaitContent blocks its caller, a worker thread, until
// the loader has handed over the last archive, or given up (the files that never came are
// then reported as missing by whatever reads them). Never call it on the page's main thread,
// which unpacks the archives.

#include <filesystem>
#include <string>

namespace orv {

// Unpacks the first archive, which the loader holds, into `root`, where the later ones go too.
// False, with the reason logged, when it is missing or damaged.
bool UnpackFirstContent(const std::filesystem::path& root);

void AwaitContent(const std::string& scene);

}  // namespace orv
