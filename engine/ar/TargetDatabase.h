#pragma once
// The printed images an AR session looks for: a name, the reference picture (a content path,
// or a picture already decoded) and the printed width in metres. Decoding pictures is a
// backend's business, so the app hands in the decoder.
//
// File form (a content JSON file, e.g. "AR/Targets.json"):
//   { "targets": [ {"name": "World", "image": "AR/WorldPoster.png", "width": 0.84} ] }

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ar/Tracker.h"

namespace orv {

class Resources;

// Decodes the picture file at a path; nullopt (having logged why) when it cannot.
using TargetImageLoader = std::function<std::optional<CameraFrame>(const std::filesystem::path& file)>;

class TargetDatabase {
public:
    struct Entry {
        TargetDefinition definition;
        std::string imagePath;  // content path; empty when the picture came decoded
    };

    // False (logged) for an empty or repeated name or a width that is not positive.
    bool Add(TargetDefinition target);
    bool Add(std::string name, std::string imagePath, double widthMetres);
    // Adds every target of a database file; false (logged, nothing added) when it is missing
    // or malformed.
    bool Load(Resources& resources, std::string_view path);

    void SetImageLoader(TargetImageLoader loader) { loader_ = std::move(loader); }

    // Every target with its picture: pictures named by path are decoded now through the image
    // loader (one that fails is logged and left empty; without a loader they stay empty, which
    // suits trackers that do not look at pictures, such as the scripted one).
    std::vector<TargetDefinition> Definitions(Resources& resources) const;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    TargetImageLoader loader_;
};

}  // namespace orv
