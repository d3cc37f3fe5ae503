#pragma once
// The coloured-page sets: every line-art print (the coloring pages) coloured all over by one of
// the two colouring generators (ChildColouring.h), each clip filmed once coloured and once
// blank along the same path in the same light, so the two recalls differ only by the colour.
// The light is the room's: a colour cast and a fall-off over the page (the same for both
// twins), dimming and coming back while the clip runs. A page's first clip sees it slide in,
// the next finds it in a plain view, in turn.

#include "backends/vision/evaluation/EvaluationSet.h"

#include <vector>

namespace orv::vision {

// The clips of the four sets, PagesColouredTuning to PagesBlankHeldOut, for the line-art
// pictures among `pictures` (none when there are none).
std::vector<EvaluationClip> MakeColouredPageSets(const std::vector<EvaluationPicture>& pictures,
                                                 const EvaluationSettings& settings);

// Whether a set is one of those four.
bool IsColouredPageSet(Condition condition);

// `page` (BGR) as a room's light shows it: a colour cast (a white balance a little off) and a
// linear fall-off towards one side, both drawn from `seed`.
cv::Mat InRoomLight(const cv::Mat& page, std::uint32_t seed);

// `page` (BGR) under a light from one side: tinted by `tint` (B, G, R), its brightness falling
// off linearly by `drop` across the page towards `towards` (radians on the page: 0 its right,
// pi / 2 down it), from the bright side opposite.
cv::Mat SideLit(const cv::Mat& page, double drop, double towards, cv::Vec3d tint = {1, 1, 1});

}  // namespace orv::vision
