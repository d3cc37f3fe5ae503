#pragma once
// The content the page's loader fetches while the app runs (the sounds, the coloring pages).
// The scenes the first part of the content serves (the site's content-list.json names them)
// never wait; for any other scene AwaitContent blocks its caller, a worker thread, until the
// loader has written the last file into the content folder, or given up (the files that never
// came are then reported as missing by whatever reads them). Never call it on the page's main
// thread, which writes the files.

#include <string>

namespace orv {

void AwaitContent(const std::string& scene);

}  // namespace orv
