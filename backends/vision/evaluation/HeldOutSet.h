#pragma once
// The held-out evaluation set: made apart from the tuning set (its own camera, HeldOutCamera.h,
// its own seeds and its own kinds of trouble) and never tuned on. It films the content's prints
// and four other prints (a text page, a repeated pattern, a picture with little texture and a
// photograph) in front of walls of real photographs, at frame sizes from 480x360 to 1920x1080,
// under hands of other shapes, objects cut from photographs, curved and rotational blur, rolling
// shutter, defocus, exposure and white-balance drift and sensor noise, and films walls without
// any print for false positives.

#include "backends/vision/evaluation/EvaluationSet.h"
#include "backends/vision/evaluation/HeldOutCamera.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::vision {

enum class HeldOutCategory {
    Fingers,         // a pointing hand: one or two fingers over the print, the palm at its edge
    Sleeve,          // an arm in a patterned sleeve reaching across the print
    TwoHands,        // both hands holding the print's sides, thumbs over it
    PhotoObject,     // objects cut from photographs passing between the camera and the print
    CurvedBlur,      // the phone swung round in circles with a long exposure
    RotationalBlur,  // the phone turned quickly to and fro about its view axis
    RollingShutter,  // fast shaking with rows read out over most of the frame time
    Defocus,         // the lens hunting for focus
    ColourDrift,     // light steps with the auto exposure lagging, and white-balance drift
    SensorNoise,     // a dim room at high gain: shot, read and row noise
    SmallPrint,      // the print 130-200 px across whatever the frame size
    OtherPrints,     // the four other prints, hand-held
    Unrelated,       // walls of photographs without any print
};

std::string_view HeldOutCategoryName(HeldOutCategory category);
std::string_view HeldOutMeasureName(HeldOutCategory category);
bool IsHandCategory(HeldOutCategory category);  // something covers part of the print

// The photographs of the set: BGR, at most 1280 pixels wide. Empty (the missing file named in
// `missing`) when one cannot be read. The files come from a Debian package (see the README's
// credits).
std::vector<cv::Mat> LoadHeldOutPhotos(const std::string& folder, std::string& missing);
std::string_view HeldOutPhotoPackage();

// The four other prints: text page, repeated pattern, little texture, photograph (of `photos`).
std::vector<EvaluationPicture> MakeHeldOutPrints(const std::vector<cv::Mat>& photos);

struct HeldOutSettings {
    std::uint32_t seed = 0x48E1D0u;
    int clipsPerCategory = 5;   // of the content's prints (first the poster); frame sizes rotate
    int clipsPerOtherPrint = 2;
    int leadInFrames = 20;      // a plain view first, not scored
    int scoredFrames = 60;
    int unrelatedClips = 6;     // of 50 frames
};

struct HeldOutClip {
    HeldOutCategory category = HeldOutCategory::Unrelated;
    int picture = -1;  // the filmed target, -1 for none
    HeldOutScene scene;
    int leadIn = 0;
};

// `targets` are every target of the trackers in order; the first `contentPrints` are the
// content's (the poster first), the rest the other prints. Deterministic for the settings.
std::vector<HeldOutClip> MakeHeldOutSet(const std::vector<EvaluationPicture>& targets, int contentPrints,
                                        const std::vector<cv::Mat>& photos, const HeldOutSettings& settings);

// The truth of a held-out frame in the form the scoring reads, and the category's measure.
SyntheticTruth ScoringTruth(const HeldOutTruth& truth);
double HeldOutMeasure(HeldOutCategory category, const HeldOutTruth& truth);

}  // namespace orv::vision
