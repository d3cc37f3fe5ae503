#pragma once
// The evaluation set: seeded clips of the app's own prints filmed the way a child's phone
// films them, one set per hard condition, plus clips of unrelated scenes. Each clip starts with
// a lead-in (the print found in a plain view, or sliding into the view) that is not scored,
// then holds its condition. The set depends only on the pictures, the settings and the seed,
// never on a tracker.

#include "backends/vision/camera/SyntheticCamera.h"
#include "engine/ar/CameraFrame.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <opencv2/core.hpp>

namespace orv::vision {

enum class Condition {
    ExposureJumps,  // auto-exposure steps of 35% up or down between frames (gain 0.5-1.5)
    PaperCurl,      // the print's edges lift 2-4% of its width (more, and no flat pose comes
                    //   within the hit distance of the lifted corners)
    Glare,          // a strong specular spot that wanders over the print
    Hand,           // a hand covers 35-45% of the print
    Shaky,          // fast small turns of the phone (1-2 degrees of tremor, roll wobble)
    MotionBlur,     // fast pans with a long shutter: streaks of 12-26 px
    LowLight,       // a dim room (20-35% light) with the sensor gain and noise that brings
    Small,          // the print fills 5-10% of the frame
    Steep,          // views 60-70 degrees off the print's normal
    Jpeg,           // every frame through JPEG at quality 15-45
    Unrelated,      // scenes without any of the prints
    // Coloring pages coloured all over (ColouredPageSet.h) and the same clips of the blank
    // pages, in uneven, tinted and changing light, slightly blurred, through JPEG at 15-45:
    // by the generator the tracker is tuned on, and by the one it is only measured on.
    PagesColouredTuning,
    PagesBlankTuning,
    PagesColouredHeldOut,
    PagesBlankHeldOut,
    // Picture sets added later; after the others so that the others keep their seeds.
    CutOut,          // a cut-out with a picture of its own (a toy, a book, a patterned sleeve)
                     //   held over 30-50% of the print
    CurvedBlur,      // the phone swings in tight curves with a long shutter: streaks of 12-26 px
                     //   that bend by 25-70 degrees
    RollingShutter,  // fast jerky pans read out row by row: the bottom row up to 45 px off the top
                     //   (12 or more but where the pan turns back)
};

std::string_view ConditionName(Condition condition);
// What the condition's own measure is called in a report ("exposure step", "covered", ...).
std::string_view ConditionMeasure(Condition condition);

struct EvaluationPicture {
    std::string name;
    cv::Mat picture;  // BGR
    double widthMetres = 0.0;
};

struct EvaluationClip {
    Condition condition = Condition::Unrelated;
    int picture = -1;  // index of the filmed EvaluationPicture; -1 for an unrelated scene
    cv::Mat print;     // what is filmed
    SyntheticCameraSettings camera;
    int leadIn = 0;       // frames before the condition holds; not scored
    std::uint32_t seed = 0;  // for the clip's own per-frame choices (JPEG quality)
};

struct EvaluationSettings {
    std::uint32_t seed = 20260101;
    int clipsPerPicture = 1;   // per condition; the first picture (the poster) gets one more
    int conditionFrames = 60;  // scored frames per clip
    int leadInFrames = 20;     // at least 1
    int unrelatedFrames = 300;  // in clips of 50
};

// A clip of `picture` (index `pictureIndex`) under `condition`: a lead-in that finds the print
// in a plain view (even `serial`) or sees it slide in (odd), then the condition.
EvaluationClip MakePictureClip(Condition condition, int pictureIndex, const EvaluationPicture& picture, int serial,
                               const EvaluationSettings& settings);

// Every condition up to the unrelated scenes in enum order, the later picture sets, then the
// unrelated clips. Pictures must be non-empty with a
// positive width; the first is treated as the main print (the poster).
std::vector<EvaluationClip> MakeEvaluationSet(const std::vector<EvaluationPicture>& pictures,
                                              const EvaluationSettings& settings);

// A frame of a clip as the tracker sees it, with its truth. False at the clip's end.
class EvaluationShot {
public:
    explicit EvaluationShot(const EvaluationClip& clip);
    bool Read(CameraFrame& frame);
    const SyntheticTruth& Truth() const { return camera_.Truth(); }
    bool Scored() const { return index_ >= clip_.leadIn; }
    // The condition's measure for the frame last read (see ConditionMeasure).
    double Measure() const { return measure_; }

private:
    const EvaluationClip& clip_;
    SyntheticCamera camera_;
    int index_ = -1;
    double previousExposure_ = 1.0;
    double measure_ = 0.0;
};

}  // namespace orv::vision
