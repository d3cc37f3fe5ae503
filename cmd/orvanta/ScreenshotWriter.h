#pragma once
// Writes every Nth frame as <folder>/frame-NNNNNN.png (the frame number, from 1). The folder is
// made on the first write; when it cannot be made or a file cannot be written, the reason is
// logged once and no further screenshots are tried.

#include <filesystem>

#include "engine/render/RenderDevice.h"

namespace orv {

class ScreenshotWriter {
public:
    // every: frames between screenshots; 0 writes none.
    ScreenshotWriter(std::filesystem::path folder, int every) : folder_(std::move(folder)), every_(every) {}

    // Call after the frame's Submit.
    void AfterFrame(RenderDevice& device, int frame);

    int written() const { return written_; }
    static std::filesystem::path FileFor(const std::filesystem::path& folder, int frame);

private:
    std::filesystem::path folder_;
    int every_;
    int written_ = 0;
    bool failed_ = false;
};

}  // namespace orv
