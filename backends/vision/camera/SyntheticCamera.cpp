/*
 * Renders a flat or curled print into camera frames and reports the geometry behind each one. The
 * constructor checks the settings and prepares what the frames share: the path, the halved copies
 * of the print, the backdrop and the intrinsics. For each frame the pose becomes a homography, the
 * print and then the hand are drawn over the backdrop in 8 bits, and light, glare, blur, rolling
 * shutter and noise follow in float. The outline and the masks made on the way feed the truth.
 * Render changes no member, so frames can be made in any order; Read is what advances the stream.
 */
#include "backends/vision/camera/SyntheticCamera.h"

#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/diag/Log.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace orv::vision {
namespace {

constexpr double kDeg = CV_PI / 180.0;
// Length asked of the random path when frameCount is 0; it sizes the path and does not end the
// stream.
constexpr int kEndlessPathFrames = 100000;

// Rodrigues reads the angle from the length of the vector, so `axis` must have unit length.
cv::Matx33d AxisRotation(cv::Vec3d axis, double radians) {
    cv::Matx33d r;
    cv::Rodrigues(axis * radians, r);
    return r;
}

// Applies a homography and divides by the third coordinate, which must not be zero.
cv::Point2d Project(const cv::Matx33d& h, cv::Point2d p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1.0);
    return {q[0] / q[2], q[1] / q[2]};
}

// Projects a polygon given on the print (metres from its centre); false if any point is
// behind or too near the camera.
bool ProjectPolygon(const cv::Matx33d& metresToFrame, const std::vector<cv::Point2d>& polygon,
                    std::vector<cv::Point>& out) {
    // Cleared first, so a caller can reuse one buffer for several polygons; after a false return
    // it holds only the points before the rejected one.
    out.clear();
    for (const cv::Point2d& p : polygon) {
        const cv::Vec3d q = metresToFrame * cv::Vec3d(p.x, p.y, 1.0);
        // The map from print metres keeps its scale, so q[2] is the depth in metres and the limit
        // is 5 cm in front of the camera.
        if (q[2] < 0.05) return false;
        out.emplace_back(cvRound(q[0] / q[2] * 16.0), cvRound(q[1] / q[2] * 16.0));  // 4 fraction bits
    }
    return true;
}

// The corners of a print of `size` pixels: TL, TR, BR, BL.
std::array<cv::Point2d, 4> CornersOf(cv::Size size) {
    const double w = size.width, h = size.height;
    return {cv::Point2d(0, 0), {w, 0}, {w, h}, {0, h}};
}

// A 24-sided polygon; `along` must have unit length, since it scales rx and its perpendicular
// scales ry.
std::vector<cv::Point2d> Ellipse(cv::Point2d centre, double rx, double ry, cv::Point2d along) {
    std::vector<cv::Point2d> points;
    const cv::Point2d across(-along.y, along.x);
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2.0 * CV_PI / 24.0;
        points.push_back(centre + along * (rx * std::cos(a)) + across * (ry * std::sin(a)));
    }
    return points;
}

std::vector<cv::Point2d> Bar(cv::Point2d from, cv::Point2d to, double halfWidth) {
    cv::Point2d d = to - from;
    // The floor on the length avoids a division by zero when both ends coincide; the bar then
    // collapses to a point.
    d *= 1.0 / std::max(1e-9, std::hypot(d.x, d.y));
    const cv::Point2d n(-d.y * halfWidth, d.x * halfWidth);
    return {from + n, to + n, to - n, from - n};
}

// Grows from 0.25 to 0.70 of the print's width as handCover goes from 0 to 1: on a 0.6 m print,
// from 15 cm to 42 cm.
double PalmRadius(const HandPose& pose, double printW) {
    return (0.25 + 0.45 * std::clamp(pose.handCover, 0.0, 1.0)) * printW;
}

// Where the palm's centre is on the print (metres from the print's centre).
cv::Point2d PalmCentre(const HandPose& pose, double printW, double printH) {
    const double halfDiagonal = 0.5 * std::hypot(printW, printH);
    const double cover = std::clamp(pose.handCover, 0.0, 1.0);
    const cv::Point2d out(std::cos(pose.handSide * kDeg), std::sin(pose.handSide * kDeg));
    // At cover 0 the palm only touches the circle through the print's corners from outside, and at
    // cover 1 it sits on the print's centre. Between them the distance shrinks while the palm
    // grows, so both raise the covered share.
    return out * ((1.0 - cover) * (halfDiagonal + PalmRadius(pose, printW)));
}

// A palm, four fingers and an arm reaching over the print from `pose.handSide`.
std::vector<std::vector<cv::Point2d>> HandOnPrint(const HandPose& pose, double printW, double printH) {
    const double palm = PalmRadius(pose, printW);
    const cv::Point2d out(std::cos(pose.handSide * kDeg), std::sin(pose.handSide * kDeg));
    const cv::Point2d centre = PalmCentre(pose, printW, printH);
    std::vector<std::vector<cv::Point2d>> parts;
    parts.push_back(Ellipse(centre, palm, palm * 0.85, out));
    // The arm runs three print widths outwards from the palm, so its end normally lies well off
    // the print.
    parts.push_back(Bar(centre, centre + out * (3.0 * printW), palm * 0.7));
    for (int finger = 0; finger < 4; ++finger) {
        // Spreads of -27, -9, 9 and 27 degrees around the direction opposite to `out`: the fingers
        // point inwards, away from the arm.
        const double spread = (-27.0 + 18.0 * finger) * kDeg;
        const cv::Point2d dir(-(out.x * std::cos(spread) - out.y * std::sin(spread)),
                              -(out.x * std::sin(spread) + out.y * std::cos(spread)));
        parts.push_back(Bar(centre, centre + dir * (palm * 1.7), palm * 0.14));
    }
    return parts;
}

// The smear of a streak `length` pixels long whose direction turns from `heading - turn / 2`
// to `heading + turn / 2` (radians) along it, centred on its middle: the arc drawn smooth.
cv::Mat ArcStreakKernel(double length, double heading, double turn) {
    // At least 8 pieces, so that a short streak still bends smoothly; longer ones get about one
    // piece per pixel.
    const int pieces = std::max(8, static_cast<int>(length));
    std::vector<cv::Point2d> arc{{0, 0}};
    for (int i = 0; i < pieces; ++i) {
        // Each piece takes the heading at its own middle. With 8 pieces the first is at heading -
        // 0.4375 * turn and the last at heading + 0.4375 * turn, symmetric about the heading.
        const double angle = heading + turn * ((i + 0.5) / pieces - 0.5);
        arc.push_back(arc.back() + cv::Point2d(std::cos(angle), std::sin(angle)) * (length / pieces));
    }
    const cv::Point2d middle = arc[arc.size() / 2];
    double reach = 0.0;
    for (const cv::Point2d& p : arc) reach = std::max({reach, std::abs(p.x - middle.x), std::abs(p.y - middle.y)});
    // The extra pixel leaves room for the antialiased edge, and the size 2 * half + 1 is odd, so
    // the arc's middle falls on the kernel's centre and the blur does not shift the picture.
    const int half = static_cast<int>(std::ceil(reach)) + 1;
    std::vector<cv::Point> line;
    for (const cv::Point2d& p : arc)
        line.emplace_back(cvRound((p.x - middle.x + half) * 16.0), cvRound((p.y - middle.y + half) * 16.0));
    cv::Mat kernel = cv::Mat::zeros(2 * half + 1, 2 * half + 1, CV_32F);
    cv::polylines(kernel, line, false, 1.0, 1, cv::LINE_AA, 4);
    // Weights that sum to 1 keep the picture's brightness; the floor guards the division.
    return kernel / std::max(1e-6, cv::sum(kernel)[0]);
}

}  // namespace

// Fills every part of the hand into one mask and counts its pixels, so places where palm, arm and
// fingers overlap count once. What reaches past the print is clipped by the mask's edge. A cover
// of 0 means no hand at all, as in DrawHand, although HandOnPrint would still give fingers.
double HandCoverShare(const HandPose& pose, double printWidth, double printHeight) {
    if (pose.handCover <= 0.0 || printWidth <= 0.0 || printHeight <= 0.0) return 0.0;
    // Rasterised on the print at 4 mm or finer; points are metres from the print's centre.
    const double pixelsPerMetre = 256.0 / printWidth;
    // 256 pixels span the width: a print of 0.6 x 0.9 m gives a 256 x 384 mask with pixels of
    // about 2.3 mm. At least one row is kept for a very low print.
    const cv::Size size(256, std::max(1, cvRound(printHeight * pixelsPerMetre)));
    cv::Mat mask = cv::Mat::zeros(size, CV_8U);
    for (const auto& part : HandOnPrint(pose, printWidth, printHeight)) {
        std::vector<cv::Point> pixels;
        for (const cv::Point2d& p : part)
            pixels.emplace_back(cvRound((p.x * pixelsPerMetre + 0.5 * size.width) * 16.0),
                                cvRound((p.y * pixelsPerMetre + 0.5 * size.height) * 16.0));
        cv::fillConvexPoly(mask, pixels, 255, cv::LINE_8, 4);
    }
    return static_cast<double>(cv::countNonZero(mask)) / size.area();
}

// Any early return leaves open_ false, and Render and Read then refuse to work. The checks come
// first because later steps divide by the rate, the print width and the frame size.
SyntheticCamera::SyntheticCamera(const cv::Mat& print, SyntheticCameraSettings settings)
    : settings_(std::move(settings)) {
    if (print.empty()) {
        Log::Error("synthetic camera: no picture to film");
        return;
    }
    if (settings_.frameSize.width <= 0 || settings_.frameSize.height <= 0 || settings_.fps <= 0.0 ||
        settings_.printWidthMetres <= 0.0) {
        Log::Error("synthetic camera: invalid frame size, rate or print width");
        return;
    }
    // A given path wins over the seed's random one; the seed still drives the backdrop, the shake
    // and the noise.
    path_ = settings_.path ? *settings_.path
                           : HandPath::Random(settings_.seed, settings_.frameCount > 0 ? settings_.frameCount
                                                                                       : kEndlessPathFrames);
    printLevels_.push_back(BgrOf(print));
    // Taken before level 0 may be released: all print geometry is in full-size pixels, whichever
    // level is drawn.
    printSize_ = printLevels_[0].size();
    // Halves until a copy is at most 64 pixels wide or there are six levels: a width of 1000 gives
    // 1000, 500, 250, 125 and 63.
    while (printLevels_.back().cols > 64 && printLevels_.size() < 6) {
        cv::Mat down;
        cv::pyrDown(printLevels_.back(), down);
        printLevels_.push_back(down);
    }
    // A print too narrow to have been halved keeps its only level, so there is always one to draw
    // from.
    if (!settings_.keepFullPrint && printLevels_.size() > 1) printLevels_[0].release();
    backdrop_ = MakeBackdrop(settings_.seed, settings_.frameSize);
    if (settings_.occluderTexture != 0) {
        // The seed also picks the style: 3 gives Texture, 4 Shapes and 5 Stripes.
        const UnrelatedStyle styles[] = {UnrelatedStyle::Texture, UnrelatedStyle::Shapes, UnrelatedStyle::Stripes};
        occluder_ = MakeUnrelatedPicture(settings_.occluderTexture, styles[settings_.occluderTexture % 3], {512, 512});
    }
    const CameraIntrinsics k = CameraIntrinsics::Guess(settings_.frameSize.width, settings_.frameSize.height);
    intrinsics_ = cv::Matx33d(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    open_ = true;
}

std::string SyntheticCamera::Describe() const { return "synthetic:" + std::to_string(settings_.seed); }

// Builds the homography from print pixels to the frame, read right to left: pixels to metres about
// the print's centre, rotation and position in front of the camera, shake of the phone,
// intrinsics. It depends only on the pose, the index and constant members, so Motion can rebuild
// the previous frame's placement exactly.
SyntheticCamera::Placement SyntheticCamera::Place(const HandPose& pose, int index) const {
    const double w = printSize_.width, h = printSize_.height;
    const double metresPerPixel = settings_.printWidthMetres / w;
    const cv::Matx33d pixelsToMetres(metresPerPixel, 0, -0.5 * w * metresPerPixel, 0, metresPerPixel,
                                     -0.5 * h * metresPerPixel, 0, 0, 1);

    const cv::Vec3d tiltAxis(std::cos(pose.tiltAxis * kDeg), std::sin(pose.tiltAxis * kDeg), 0.0);
    // The tilt about an axis in the print's plane is applied first and the roll about the viewing
    // axis second; swapped, the roll would turn the tilt axis with it.
    const cv::Matx33d rotation = AxisRotation({0, 0, 1}, pose.roll * kDeg) * AxisRotation(tiltAxis, pose.tilt * kDeg);
    // Offsets are shares of the frame, turned into metres at the print's depth. An offsetX of 0.1
    // in a 640 pixel frame puts the centre 64 pixels right of the principal point, at any
    // distance, before the shake.
    const cv::Vec3d centre(pose.offsetX * settings_.frameSize.width / intrinsics_(0, 0) * pose.distance,
                           pose.offsetY * settings_.frameSize.height / intrinsics_(1, 1) * pose.distance,
                           pose.distance);
    // Hand shake: a small turn of the phone, from a few incommensurate waves.
    const double phase = settings_.seed * 0.61803;
    // Each sum of waves stays within 1.5, so the turn about an axis is at most 1.5 times `tremor`
    // degrees.
    const double shakeX = pose.tremor * kDeg * (std::sin(index * 0.73 + phase) + 0.5 * std::sin(index * 1.91 + 2 * phase));
    const double shakeY = pose.tremor * kDeg * (std::sin(index * 0.57 + 3 * phase) + 0.5 * std::sin(index * 2.33 + phase));
    const cv::Matx33d shake = AxisRotation({1, 0, 0}, shakeX) * AxisRotation({0, 1, 0}, shakeY);

    // Points of the flat print have z = 0, so the rotation's third column drops out and the
    // position takes its place.
    const cv::Matx33d placed(rotation(0, 0), rotation(0, 1), centre[0], rotation(1, 0), rotation(1, 1), centre[1],
                             rotation(2, 0), rotation(2, 1), centre[2]);
    // The print's z axis points away from the camera: lifting is along its negative.
    const cv::Vec3d towardsCamera(-rotation(0, 2), -rotation(1, 2), -rotation(2, 2));
    // The lift is a direction, so it takes the rotation and shake but no position. Both results
    // share one homogeneous scale, which lets ProjectCurled add them.
    return {intrinsics_ * shake * placed * pixelsToMetres, intrinsics_ * shake * towardsCamera};
}

// Bends the print into a parabola across its width: the middle column stays put and both sides
// rise towards the camera. With curl 0.1 and a 0.6 m print the edges rise 6 cm and the quarter
// points 1.5 cm. The height is added before the division, so the perspective is right for the
// lifted point.
cv::Point2d SyntheticCamera::ProjectCurled(const Placement& placement, double curl, cv::Point2d onPrint) const {
    const double w = printSize_.width;
    const double across = 2.0 * onPrint.x / w - 1.0;
    const double height = curl * settings_.printWidthMetres * across * across;
    const cv::Vec3d q = placement.printToFrame * cv::Vec3d(onPrint.x, onPrint.y, 1.0) + placement.lift * height;
    return {q[0] / q[2], q[1] / q[2]};
}

// Works backwards from each frame pixel to the print, since remap needs a source position for
// every target pixel. `image` must already hold the background, which stays wherever the print is
// not.
void SyntheticCamera::WarpCurled(const Placement& placement, double curl, int level, cv::Mat& image,
                                 cv::Mat& mask) const {
    const cv::Size size = settings_.frameSize;
    const double w = printSize_.width, h = printSize_.height;
    const double down = 1.0 / (1 << level);
    const cv::Matx33d toPrint = placement.printToFrame.inv();
    cv::Mat mapX(size, CV_32F), mapY(size, CV_32F);
    mask = cv::Mat::zeros(size, CV_8U);
    for (int y = 0; y < size.height; ++y) {
        float* mx = mapX.ptr<float>(y);
        float* my = mapY.ptr<float>(y);
        unsigned char* m = mask.ptr<unsigned char>(y);
        for (int x = 0; x < size.width; ++x) {
            // Fixed point: the flat print's point that, lifted, lands on this pixel.
            cv::Point2d p = Project(toPrint, {double(x), double(y)});
            // Each step measures how far the curl shifts the current guess in the frame and looks
            // up the flat print at the pixel less that shift. With no curl the shift is zero and
            // the first guess stands.
            for (int step = 0; step < 4; ++step) {
                const cv::Point2d parallax = ProjectCurled(placement, curl, p) - Project(placement.printToFrame, p);
                p = Project(toPrint, cv::Point2d(x, y) - parallax);
            }
            const bool onPrint = p.x >= 0 && p.y >= 0 && p.x < w && p.y < h;
            // Positions are found in full-size pixels and scaled to the level drawn: at level 2, x
            // = 400 reads column 100. The -1 lies outside the picture, and BORDER_TRANSPARENT
            // leaves such pixels of `image` alone.
            mx[x] = onPrint ? static_cast<float>(p.x * down) : -1.0f;
            my[x] = onPrint ? static_cast<float>(p.y * down) : -1.0f;
            m[x] = onPrint ? 255 : 0;
        }
    }
    cv::remap(printLevels_[static_cast<std::size_t>(level)], image, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
}

// Runs the steps in a fixed order, each using what the earlier ones left. Outline writes the true
// corners before AddRollingShutter moves them, and the hand is drawn after the print so that it
// hides it. The shares are measured on the masks before blur and shutter.
bool SyntheticCamera::Render(int index, CameraFrame& frame, SyntheticTruth& truth) const {
    if (!open_) return false;
    const HandPose pose = path_.At(index);
    const Placement placement = Place(pose, index);
    truth.pose = pose;
    const std::vector<cv::Point2f> quad = Outline(placement, pose.curl, truth);
    const double quadArea = std::abs(cv::contourArea(quad));
    const cv::Matx33d metresToFrame = MetresToFrame(placement);
    truth.viewAngle = ViewAngle(metresToFrame);

    cv::Mat image = backdrop_.clone();
    cv::Mat printMask = DrawPrint(placement, pose.curl, quad, quadArea, image);
    cv::Mat handMask = DrawHand(pose, metresToFrame, image);
    cv::Mat seen, under;
    cv::bitwise_and(printMask, ~handMask, seen);
    cv::bitwise_and(printMask, handMask, under);
    // Divided by the area of the whole outline, including what lies outside the frame, so a print
    // half out of view with no hand over it has about 0.5 visible.
    truth.visible = quadArea > 0.0 ? cv::countNonZero(seen) / quadArea : 0.0;
    truth.covered = quadArea > 0.0 ? cv::countNonZero(under) / quadArea : 0.0;

    // Light and exposure. The 8-bit picture and the masks other than the seen part go first:
    // the float picture and its blur are the largest buffers of a frame.
    cv::Mat light;
    // Float values may pass 255 here and are clipped only when the bytes are written, so the blur
    // spreads the full strength of a highlight.
    image.convertTo(light, CV_32FC3, pose.exposure * pose.light);
    image.release();
    printMask.release();
    handMask.release();
    under.release();
    // Glare comes before the blur and the shutter so that it is smeared and skewed with the print;
    // noise comes last because it belongs to the sensor and must stay sharp.
    AddGlare(pose, placement.printToFrame, seen, quadArea, light);
    const cv::Point2d motion = Motion(index, placement.printToFrame);
    truth.blurPixels = AddMotionBlur(pose, motion, light);
    truth.skewPixels = AddRollingShutter(pose, motion, light, truth);
    WriteWithNoise(index, pose, light, frame);
    return true;
}

std::vector<cv::Point2f> SyntheticCamera::Outline(const Placement& placement, double curl, SyntheticTruth& truth) const {
    const cv::Size size = settings_.frameSize;
    const std::array<cv::Point2d, 4> refCorners = CornersOf(printSize_);
    std::vector<cv::Point2f> quad;
    for (std::size_t i = 0; i < 4; ++i) {
        // A curled print is outlined by its four lifted corners joined by straight lines; its mask
        // follows the curve instead.
        const cv::Point2d p = curl != 0.0 ? ProjectCurled(placement, curl, refCorners[i])
                                          : Project(placement.printToFrame, refCorners[i]);
        truth.corners[i] = {static_cast<float>(p.x), static_cast<float>(p.y)};
        quad.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    const std::vector<cv::Point2f> frameRect{{0, 0}, {float(size.width), 0}, {float(size.width), float(size.height)},
                                             {0, float(size.height)}};
    std::vector<cv::Point2f> inside;
    // Only the part inside the frame counts: an overlap of 76800 pixels in a 640 x 480 frame gives
    // 0.25.
    truth.fill = cv::intersectConvexConvex(quad, frameRect, inside) / size.area();
    return quad;
}

// Undoes the pixels-to-metres step of Place. On a print 600 pixels and 0.6 m wide, a point 0.1 m
// right of the centre is pixel 300 + 100 = 400. The hand is laid out in these metres.
cv::Matx33d SyntheticCamera::MetresToFrame(const Placement& placement) const {
    const double w = printSize_.width, h = printSize_.height;
    return placement.printToFrame *
           cv::Matx33d(w / settings_.printWidthMetres, 0, 0.5 * w, 0, w / settings_.printWidthMetres, 0.5 * h, 0, 0, 1);
}

double SyntheticCamera::ViewAngle(const cv::Matx33d& metresToFrame) const {
    // The print's axes and centre in camera space are the columns of K^-1 H (metres).
    const cv::Matx33d placed = intrinsics_.inv() * metresToFrame;
    const cv::Vec3d c1(placed(0, 0), placed(1, 0), placed(2, 0)), c2(placed(0, 1), placed(1, 1), placed(2, 1));
    const cv::Vec3d centre(placed(0, 2), placed(1, 2), placed(2, 2));
    const cv::Vec3d printNormal = cv::normalize(c1.cross(c2));
    // The absolute value makes the normal's sign irrelevant, so the angle runs from 0 (face on) to
    // 90 degrees, and the min keeps rounding from pushing acos out of its domain. Shake turns the
    // ray and the normal together and leaves the angle unchanged.
    return std::acos(std::min(1.0, std::abs(printNormal.dot(cv::normalize(centre))))) / kDeg;
}

// The print is drawn from the pyramid level that matches its size in the frame.
cv::Mat SyntheticCamera::DrawPrint(const Placement& placement, double curl, const std::vector<cv::Point2f>& quad,
                                   double quadArea, cv::Mat& image) const {
    const cv::Size size = settings_.frameSize;
    // Frame pixels per print pixel along a side. The level rises while the next copy would still
    // not be enlarged: at scale 0.3, level 1 is shrunk by 0.6, but level 2 would be stretched by
    // 1.2, so level 1 is drawn.
    const double scale = std::sqrt(quadArea / (static_cast<double>(printSize_.width) * printSize_.height));
    int level = 0;
    while (level + 1 < static_cast<int>(printLevels_.size()) && scale * (1 << (level + 1)) <= 1.0) ++level;
    if (printLevels_[static_cast<std::size_t>(level)].empty()) ++level;  // the full size was let go
    cv::Mat printMask;
    if (curl != 0.0) {
        WarpCurled(placement, curl, level, image, printMask);
        return printMask;
    }
    // Level pixels are scaled up to full-size ones before the homography, so the same placement
    // serves every level.
    const double up = 1 << level;
    cv::warpPerspective(printLevels_[static_cast<std::size_t>(level)], image,
                        cv::Mat(placement.printToFrame * cv::Matx33d(up, 0, 0, 0, up, 0, 0, 0, 1)), size,
                        cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    printMask = cv::Mat::zeros(size, CV_8U);
    std::vector<cv::Point> quadPixels;
    // Coordinates carry 4 fraction bits, matching the shift passed to fillConvexPoly, so the mask
    // follows the outline to a sixteenth of a pixel.
    for (const cv::Point2f& p : quad) quadPixels.emplace_back(cvRound(p.x * 16), cvRound(p.y * 16));
    cv::fillConvexPoly(printMask, quadPixels, 255, cv::LINE_8, 4);
    return printMask;
}

cv::Mat SyntheticCamera::DrawHand(const HandPose& pose, const cv::Matx33d& metresToFrame, cv::Mat& image) const {
    cv::Mat handMask = cv::Mat::zeros(settings_.frameSize, CV_8U);
    // Written as a negated comparison so that a NaN cover also means no hand.
    if (!(pose.handCover > 0.0)) return handMask;
    const double printHeightMetres = settings_.printWidthMetres * printSize_.height / printSize_.width;
    std::vector<cv::Point> pixels;
    // A part with any point too near the camera is left out whole; the others are still drawn.
    for (const auto& part : HandOnPrint(pose, settings_.printWidthMetres, printHeightMetres))
        if (ProjectPolygon(metresToFrame, part, pixels)) cv::fillConvexPoly(handMask, pixels, 255, cv::LINE_AA, 4);
    if (occluder_.empty()) {
        image.setTo(cv::Scalar(105, 145, 200), handMask);
        return handMask;
    }
    // The cut-out's picture spans three print widths around the palm and moves with it.
    const cv::Point2d palm = PalmCentre(pose, settings_.printWidthMetres, printHeightMetres);
    // On a 0.6 m print the 512 columns span 1.8 m, about 3.5 mm each.
    const double metresPerPixel = 3.0 * settings_.printWidthMetres / occluder_.cols;
    const cv::Matx33d pictureToMetres(metresPerPixel, 0, palm.x - 0.5 * occluder_.cols * metresPerPixel, 0,
                                      metresPerPixel, palm.y - 0.5 * occluder_.rows * metresPerPixel, 0, 0, 1);
    cv::Mat cutOut;
    // The arm reaches three print widths from the palm but the picture only one and a half to each
    // side, so reflection textures the rest.
    cv::warpPerspective(occluder_, cutOut, cv::Mat(metresToFrame * pictureToMetres), settings_.frameSize,
                        cv::INTER_LINEAR, cv::BORDER_REFLECT);
    cutOut.copyTo(image, handMask);
    return handMask;
}

// Glare is added where the print is seen, straight into the light: no frame-sized glare buffers.
void SyntheticCamera::AddGlare(const HandPose& pose, const cv::Matx33d& printToFrame, const cv::Mat& seen,
                               double quadArea, cv::Mat& light) const {
    if (!(pose.glare > 0.0)) return;
    const double w = printSize_.width, h = printSize_.height;
    // glareX and glareY are shares of the print measured from its centre: a glareX of 0.25 is
    // three quarters of the way across.
    const cv::Point2d spot = Project(printToFrame, {w * (0.5 + pose.glareX), h * (0.5 + pose.glareY)});
    // The spot scales with the print's size in the frame: an outline of 200 x 200 pixels gives 26.
    // The added 2 keeps sigma above zero for a vanishing print.
    const double sigma = 0.12 * std::sqrt(quadArea) + 2.0;
    for (int y = 0; y < light.rows; ++y) {
        cv::Vec3f* row = light.ptr<cv::Vec3f>(y);
        const unsigned char* onPrint = seen.ptr<unsigned char>(y);
        for (int x = 0; x < light.cols; ++x) {
            if (!onPrint[x]) continue;
            const double d2 = (x - spot.x) * (x - spot.x) + (y - spot.y) * (y - spot.y);
            const float glare = static_cast<float>(255.0 * pose.glare * std::exp(-d2 / (2 * sigma * sigma)));
            row[x] += cv::Vec3f(glare, glare, glare);
        }
    }
}

// Averages how far the four corners of the flat print moved, shake included and curl left out. The
// previous placement is computed afresh rather than remembered, which keeps Render independent of
// the frames made before. The first frame has no predecessor and no motion.
cv::Point2d SyntheticCamera::Motion(int index, const cv::Matx33d& printToFrame) const {
    if (index <= 0) return {0, 0};
    const cv::Matx33d before = PrintToFrame(path_.At(index - 1), index - 1);
    cv::Point2d motion(0, 0);
    for (const cv::Point2d& c : CornersOf(printSize_)) motion += Project(printToFrame, c) - Project(before, c);
    return motion * 0.25;
}

// Motion blur along the print's movement since the previous frame; longer shutter in dim light.
double SyntheticCamera::AddMotionBlur(const HandPose& pose, cv::Point2d motion, cv::Mat& light) const {
    // A shutter set by the pose is capped at one frame interval. Otherwise it follows the light:
    // 0.35 at light 1, 0.7 at 0.5, and the full interval from 0.35 down.
    const double shutter =
        pose.shutter > 0.0 ? std::min(pose.shutter, 1.0) : std::clamp(0.35 / std::max(0.2, pose.light), 0.35, 1.0);
    const double length = std::hypot(motion.x, motion.y) * shutter;
    // A streak under a pixel would hardly show, so the filter is skipped but the length is still
    // reported.
    if (length < 1.0) return length;
    if (pose.blurTurn != 0.0) {
        // The chord from the previous frame heads where the motion headed half a frame ago; by
        // the middle of this exposure it has turned on by half a frame's turn.
        const double turn = pose.blurTurn * kDeg;
        // `turn` spans the exposure, so a whole frame turns by turn / shutter: 20 degrees at
        // shutter 0.5 make 40 per frame, and the heading advances by 20.
        const double heading = std::atan2(motion.y, motion.x) + 0.5 * turn / shutter;
        cv::filter2D(light, light, -1, ArcStreakKernel(length, heading, turn));
        return length;
    }
    // Always odd, so that there is a centre pixel: a streak of 3.5 pixels gets a 5 x 5 kernel.
    const int ksize = 2 * static_cast<int>(std::ceil(length / 2.0)) + 1;
    cv::Mat kernel = cv::Mat::zeros(ksize, ksize, CV_32F);
    const cv::Point2d dir = motion * (1.0 / std::hypot(motion.x, motion.y));
    const cv::Point2d mid(ksize / 2, ksize / 2);
    cv::line(kernel, mid - dir * (length / 2), mid + dir * (length / 2), 1.0, 1, cv::LINE_AA);
    kernel /= std::max(1e-6, cv::sum(kernel)[0]);
    cv::filter2D(light, light, -1, kernel);
    return length;
}

double SyntheticCamera::AddRollingShutter(const HandPose& pose, cv::Point2d motion, cv::Mat& light,
                                          SyntheticTruth& truth) const {
    if (!(pose.readout > 0.0)) return 0.0;
    // Row y is read (y / height - 0.5) * readout frame intervals after the middle row, by when
    // the scene has moved that share of `motion`.
    const cv::Size size = settings_.frameSize;
    // With 24 pixels of motion, a readout of 0.5 and 480 rows this is 0.025 pixels a row: the top
    // row moves 6 pixels back and the bottom one almost 6 forward.
    const cv::Point2d perRow = motion * (pose.readout / size.height);
    const auto delayRows = [&](double y) { return y - 0.5 * size.height; };
    cv::Mat mapX(size, CV_32F), mapY(size, CV_32F);
    for (int y = 0; y < size.height; ++y) {
        const cv::Point2d moved = perRow * delayRows(y);
        float* mx = mapX.ptr<float>(y);
        float* my = mapY.ptr<float>(y);
        for (int x = 0; x < size.width; ++x) {
            // remap asks where each pixel comes from, so moving the content forward means reading
            // from behind it.
            mx[x] = static_cast<float>(x - moved.x);
            my[x] = static_cast<float>(y - moved.y);
        }
    }
    cv::Mat skewed;
    // remap cannot work in place, hence the second picture; replicated edges fill what moves in
    // from outside the frame.
    cv::remap(light, skewed, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    light = skewed;
    // A corner seen at row y' lies where the scene was at y' - delay(y'): y' = y + perRow.y *
    // delay(y'), solved for y'.
    for (ImagePoint& corner : truth.corners) {
        // The row is solved first because the sideways shift depends on when that row is read.
        // With perRow.y = 0.025 and 480 rows, a corner at y = 0 lands at -6 / 0.975, about -6.15.
        const double y = (corner.y - perRow.y * 0.5 * size.height) / (1.0 - perRow.y);
        corner.x = static_cast<float>(corner.x + perRow.x * delayRows(y));
        corner.y = static_cast<float>(y);
    }
    return std::hypot(perRow.x, perRow.y) * size.height;
}

// Sensor noise grows with gain. Drawn and added a strip of rows at a time (the generator runs on
// across strips, so the numbers are those of one frame-sized draw), and the sum is written
// straight into the frame's bytes.
void SyntheticCamera::WriteWithNoise(int index, const HandPose& pose, cv::Mat& light, CameraFrame& frame) const {
    const cv::Size size = settings_.frameSize;
    // Seeded from the camera's seed and the index, so a frame gets the same noise however often
    // and in whatever order it is rendered.
    cv::RNG rng(static_cast<std::uint64_t>(settings_.seed) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index));
    // At exposure 1, full light gives 1.5 grey levels and light 0.5 gives 3.5.
    const double sigma = 1.5 * pose.exposure + 4.0 * std::max(0.0, 1.0 - pose.light);
    frame = CameraFrame{};
    frame.width = size.width;
    frame.height = size.height;
    frame.format = PixelFormat::Bgr8;
    frame.pixels.resize(static_cast<std::size_t>(size.area()) * 3);
    // A view onto the frame's own buffer, which must be sized before this and not resized while
    // the view is in use.
    cv::Mat bytes(size, CV_8UC3, frame.pixels.data());
    constexpr int kNoiseStripRows = 32;
    cv::Mat noise(std::min(kNoiseStripRows, size.height), size.width, CV_32FC3);
    for (int first = 0; first < size.height; first += kNoiseStripRows) {
        const cv::Range rows(first, std::min(first + kNoiseStripRows, size.height));
        // One buffer serves all strips, and the last may use only part of it: 500 rows end with a
        // strip of 20.
        cv::Mat stripNoise = noise.rowRange(0, rows.size());
        rng.fill(stripNoise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(sigma));
        cv::Mat stripLight = light.rowRange(rows);
        stripLight += stripNoise;
        cv::Mat stripBytes = bytes.rowRange(rows);
        // The strip already has the right size and type, so convertTo writes into the frame's
        // bytes without reallocating, rounding and clipping to 0..255.
        stripLight.convertTo(stripBytes, CV_8UC3);
    }
    frame.index = index;
    frame.timeSeconds = index / settings_.fps;
    frame.intrinsics = {intrinsics_(0, 0), intrinsics_(1, 1), intrinsics_(0, 2), intrinsics_(1, 2)};
}

bool SyntheticCamera::Read(CameraFrame& frame) {
    if (!open_) {
        Log::Error("synthetic camera: read from a camera that did not open");
        return false;
    }
    // The end of a finite stream is normal and is not logged; a count of 0 or less never ends.
    if (settings_.frameCount > 0 && next_ >= settings_.frameCount) return false;
    if (settings_.paceRealTime) {
        // The clock starts at the first Read, so time spent before it is not counted. Waiting for
        // absolute times keeps rendering time from adding up: frame 45 at 30 fps is due 1.5 s
        // after the start, however long the others took.
        if (next_ == 0) start_ = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(start_ + std::chrono::duration<double>(next_ / settings_.fps));
    }
    if (!Render(next_, frame, truth_)) return false;
    ++next_;
    return true;
}

}  // namespace orv::vision
