#pragma once
// Where the light on a page comes from, judged from how bright its paper is across the page.
// A lamp to one side lights the near side of the page more than the far one, so the paper's
// brightness rises toward the light; the steeper it rises, the lower the lamp. A page lit
// evenly (a brightness change of a few percent over its width, which vignetting and noise give
// too) is lit from overhead.
//
// The direction is in the target's frame (x to the page's right, y down the page, z into the
// print), toward the light: a light straight above the page is (0, 0, -1).

#include <opencv2/core.hpp>

namespace orv::vision {

// `rise`: the paper's brightness change per page width along x and y, over its brightness
// there (0.5 for a side of the page half again as bright as its middle per width).
cv::Vec3d LightFromRise(cv::Vec2d rise);

// The direction over successive lifts, eased so that a frame's noise does not swing the
// figure's shading: each estimate moves it a share of the way.
class PaperLightDirection {
public:
    static constexpr double kEase = 0.25;  // share of the way each new estimate moves it

    const cv::Vec3d& Update(const cv::Vec3d& estimate);
    void Reset() { seen_ = false; }
    const cv::Vec3d& direction() const { return direction_; }

private:
    cv::Vec3d direction_{0, 0, -1};
    bool seen_ = false;
};

}  // namespace orv::vision
