// orvanta-rate: scores a picture 0..100 as a tracking target and says how to improve it.
//
//   orvanta-rate PICTURE
//
// The first line is "score N"; the next lines give the measures, then one "hint: ..." line
// per problem found.

#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/TargetModel.h"
#include "backends/vision/track/TargetRating.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanta-rate PICTURE\n");
        return 2;
    }
    const cv::Mat picture = orv::vision::LoadPicture(argv[1]);
    if (picture.empty()) return 1;
    if (!orv::vision::IsTrackableAspect(picture.size())) {
        std::fprintf(stderr, "orvanta-rate: %s is refused: the picture, %s\n", argv[1],
                     orv::vision::UntrackableAspectReason(picture.size()).c_str());
        return 1;
    }
    const orv::vision::TargetRating rating = orv::vision::RateTarget(picture);
    std::printf("score %d\n", rating.score);
    std::printf("features %d\nspread %.2f\nunique %.2f\ncontrast %.2f\n", rating.features, rating.spread,
                rating.unique, rating.contrast);
    for (const std::string& hint : rating.hints) std::printf("hint: %s\n", hint.c_str());
    return 0;
}
