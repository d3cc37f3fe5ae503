#pragma once
// The content's own targets (its AR/Targets.json: the poster and every coloring page, the pages
// with their colour maps) added to a tracker that lifts the pages' colours, as the app does.

#include "backends/vision/colour/ColourLiftingTracker.h"

#include <string>

#include <opencv2/core.hpp>

namespace orv {
class Resources;
class TargetDatabase;
}  // namespace orv

namespace orv::track {

// Loads the content's AR/Targets.json into `database`, its pictures decoded as BGR; false (logged)
// when it does not load.
bool LoadContentDatabase(Resources& resources, TargetDatabase& database);

// False (logged) when the database or a picture does not load or the tracker refuses one;
// `firstPicture` is the first target's picture (BGR), for the synthetic camera to film.
bool AddContentTargets(const std::string& contentFolder, vision::ColourLiftingTracker& tracker, cv::Mat& firstPicture);

}  // namespace orv::track
