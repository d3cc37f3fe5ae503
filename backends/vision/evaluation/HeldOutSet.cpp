/*
 * Turns a seed, a few photographs and some drawn prints into descriptions of test clips, which
 * HeldOutCamera renders later. MakeHeldOutSet starts each clip from a plain view and plain optics,
 * then Shape overwrites just the fields that make its category hard. Each clip draws from its own
 * Dice, seeded by the settings' seed, the category and a serial number, so it doesn't depend on
 * the clips before it. Within a clip the draws share one stream: adding, removing or reordering
 * one changes the values drawn after it. The functions at the end pick what the scoring needs from
 * the camera's truth.
 */
#include "backends/vision/evaluation/HeldOutSet.h"

#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace orv::vision {
namespace {

constexpr double kDeg = CV_PI / 180.0;
constexpr int kUnrelatedFrames = 50;
constexpr int kMaxPhotoWidth = 1280;
constexpr const char* kPhotoPackage = "lomiri-wallpapers-16.04";
// Photographs of that package, each with its licence (see the README's credits).
constexpr const char* kPhotoFiles[] = {
    "friends_by_Aitzol_Berasategi.jpg",        // CC-BY-4.0
    "life_by_Aitzol_Berasategi.jpg",           // CC-BY-4.0
    "sunset_by_Aitzol_Berasategi.jpg",         // CC-BY-4.0
    "picosdeeuropa_by_Aitzol_Berasategi.jpg",  // CC-BY-4.0
    "aitzgorri_by_Aitzol_Berasategi.jpg",      // CC-BY-4.0
    "Wine_by_Jakkub_Mede.jpg",                 // CC-BY-4.0
    "umang_by_Abhishek_Mudgal.jpg",            // CC-BY-4.0
    "seeding_by_Clements_Engelhardt.jpg",      // CC0-1.0
    "Bridge_by_Sander_Klootwijk.jpg",          // CC-BY-SA-4.0
    "Dragonfly_by_Bolly.jpg",                  // CC-BY-SA-4.0
};
constexpr int kPhotoCount = static_cast<int>(std::size(kPhotoFiles));

// Clips pick a size by position, so reordering or extending this list gives existing clips other
// sizes. The cost goals in the report look for 640x480 and 1280x720 by value.
const cv::Size kFrameSizes[] = {{640, 480}, {1280, 720}, {480, 360}, {960, 540}, {1920, 1080}};

// A seeded random source. The seeds are mixed by seed_seq, so neighbouring serials such as 3 and 4
// still give unrelated streams. The standard fixes the engine's output but not that of the
// distributions, so another standard library may draw other clips from the same seed.
class Dice {
public:
    explicit Dice(std::initializer_list<std::uint32_t> seeds) {
        std::seed_seq seq(seeds);
        engine_.seed(seq);
    }
    double In(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    // Gives 0 to n - 1 and needs n of at least 1. Draws over the photographs rely on
    // MakeHeldOutSet returning early when there are none.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937_64 engine_;
};

// A bar with round ends from `a` to `b`.
std::vector<cv::Point2d> Capsule(cv::Point2d a, cv::Point2d b, double halfWidth) {
    cv::Point2d d = b - a;
    // The lower bound avoids a division by zero when both ends coincide; the axis is then zero and
    // all points fall on that one spot.
    const double length = std::max(1e-9, std::hypot(d.x, d.y));
    d *= 1.0 / length;
    const cv::Point2d n(-d.y, d.x);
    std::vector<cv::Point2d> points;
    // The first arc runs from one side of b over its tip to the other side, and the second goes on
    // from that same side at a, round the back and up to where the outline began. The 18 points
    // thus form one closed convex outline without crossings.
    for (int i = 0; i <= 8; ++i) {  // round end at b
        const double a2 = -CV_PI / 2 + CV_PI * i / 8;
        points.push_back(b + (d * std::cos(a2) + n * -std::sin(a2)) * halfWidth);
    }
    for (int i = 0; i <= 8; ++i) {  // round end at a
        const double a2 = CV_PI / 2 + CV_PI * i / 8;
        points.push_back(a + (d * std::cos(a2) + n * -std::sin(a2)) * halfWidth);
    }
    return points;
}

// `direction` must have unit length, since it carries both radii: `along` is measured on it and
// `across` at right angles to it.
std::vector<cv::Point2d> Oval(cv::Point2d centre, double along, double across, cv::Point2d direction) {
    const cv::Point2d n(-direction.y, direction.x);
    std::vector<cv::Point2d> points;
    for (int i = 0; i < 20; ++i) {
        const double a = 2 * CV_PI * i / 20;
        points.push_back(centre + direction * (along * std::cos(a)) + n * (across * std::sin(a)));
    }
    return points;
}

// A random convex outline round the origin of about `radius`.
std::vector<cv::Point2d> Blob(Dice& dice, double radius, double aspect) {
    std::vector<cv::Point2f> points;
    // Each of the 14 points stays within 0.3 of a step of its even place, so neighbours keep at
    // least 0.4 of a step between them and never swap order.
    for (int i = 0; i < 14; ++i) {
        const double a = 2 * CV_PI * (i + dice.In(-0.3, 0.3)) / 14;
        const double r = radius * dice.In(0.75, 1.0);
        points.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a) * aspect));
    }
    std::vector<cv::Point2f> hull;
    // The uneven radii can leave dents, and occluder parts must be convex, so only the hull is
    // kept. OpenCV's convexHull takes float or int points, hence the way through Point2f and back.
    cv::convexHull(points, hull);
    std::vector<cv::Point2d> out;
    for (const cv::Point2f& p : hull) out.emplace_back(p.x, p.y);
    return out;
}

cv::Point2d Direction(double degrees) { return {std::cos(degrees * kDeg), std::sin(degrees * kDeg)}; }

// Where a point on the print's outline in direction `degrees` from its centre lies (metres).
cv::Point2d EdgePoint(double w, double h, double degrees) {
    const cv::Point2d d = Direction(degrees);
    // The ray leaves the rectangle at whichever side it meets first, so the shorter of the two
    // distances counts. For a print of 0.6 by 0.4 at 45 degrees these are 0.424 and 0.283, which
    // gives the point (0.2, 0.2). The lower bounds cover rays parallel to a side.
    const double reach = std::min(0.5 * w / std::max(1e-9, std::abs(d.x)), 0.5 * h / std::max(1e-9, std::abs(d.y)));
    return d * reach;
}

cv::Vec3d SkinColour(Dice& dice) {
    const cv::Vec3d tones[] = {{150, 180, 225}, {120, 150, 205}, {95, 125, 175}, {65, 90, 135}, {45, 65, 100}};
    const cv::Vec3d& t = tones[dice.Below(5)];
    // One factor for all three channels changes the brightness but not the hue. The brightest
    // value is 225 * 1.1 = 247.5, so no channel passes 255.
    const double light = dice.In(0.85, 1.1);
    return {t[0] * light, t[1] * light, t[2] * light};
}

// A hand whose palm lies outside the print beyond its edge at `degrees`, with `fingers`
// fingers reaching `reach` (metres) over the print towards its centre. `size` is the hand's
// length.
HeldOutOccluder PointingHand(Dice& dice, double w, double h, double degrees, int fingers, double reach, double size) {
    HeldOutOccluder hand;
    hand.colour = SkinColour(dice);
    const cv::Point2d out = Direction(degrees), in = -out;
    const cv::Point2d edge = EdgePoint(w, h, degrees);
    // A longer reach pulls the palm inwards as well as lengthening the fingers. With size 0.4 and
    // reach 0.1 the palm's centre lies 0.03 outside the edge, and the first finger of a
    // single-finger hand is 0.22 long, so its axis ends 0.19 inside the edge, before the round
    // tip. A reach above 0.4 of the size puts the palm's centre over the print.
    const cv::Point2d palm = edge + out * (0.2 * size - 0.5 * reach);
    // A hand is not convex, so it is built from overlapping convex parts.
    hand.parts.push_back(Oval(palm, 0.26 * size, 0.22 * size, out));
    hand.parts.push_back(Capsule(palm, palm + out * (2.0 * size), 0.17 * size));  // wrist and forearm
    const double fingerWidth = dice.In(0.045, 0.06) * size;
    for (int f = 0; f < fingers; ++f) {
        // The factor is centred on zero, so the fan opens evenly to both sides: four fingers get
        // -1.5, -0.5, 0.5 and 1.5 times a fresh draw, and a single finger points straight inwards.
        const double spread = (f - 0.5 * (fingers - 1)) * dice.In(8, 16);
        const cv::Point2d dir = Direction(degrees + 180 + spread);
        const double length = (0.3 * size + reach) * (f == 0 ? 1.0 : dice.In(0.75, 0.95));
        // The finger starts 0.1 of the size from the palm's centre, well inside the palm's oval,
        // so no gap opens between them.
        hand.parts.push_back(Capsule(palm + dir * (0.1 * size), palm + dir * length, fingerWidth));
    }
    // Folded fingers and the thumb, at the palm.
    hand.parts.push_back(Oval(palm + in * (0.2 * size), 0.12 * size, 0.2 * size, out));
    return hand;
}

HeldOutMotion PlainView(Dice& dice, const EvaluationPicture& p, cv::Size frame, double fill) {
    HeldOutMotion m;
    // The focal length in pixels that the distance below is worked out with. The small-print case
    // in Shape repeats the factor 0.9, so both must change together, and the sizes come out right
    // only for a camera with the same focal length.
    const double f = 0.9 * std::max(frame.width, frame.height);
    const double w = p.widthMetres, h = p.widthMetres * p.picture.rows / p.picture.cols;
    m.tilt = dice.In(0, 30);
    m.tiltAxis = dice.In(0, 180);
    m.roll = dice.In(-25, 25);
    // Solves for the distance at which the print covers the share `fill` of the frame, with the
    // tilt's foreshortening taken as its cosine. A flat 0.3 by 0.2 m print at 640x480 and fill
    // 0.28 gives f = 576 and a distance of 0.48 m, where it measures about 359 by 239 pixels.
    // `fill` must be above zero.
    m.distance = std::sqrt(w * h * f * f * std::cos(m.tilt * kDeg) / (frame.area() * fill));
    m.offsetX = dice.In(-0.08, 0.08);
    m.offsetY = dice.In(-0.06, 0.06);
    m.wanderX = dice.In(0.01, 0.04);
    m.wanderY = dice.In(0.01, 0.03);
    m.wanderHz = dice.In(0.1, 0.3);
    m.distanceSwing = dice.In(0.0, 0.1);
    m.shake = dice.In(0.05, 0.2);
    m.shakeHz = dice.In(4, 8);
    m.phase = dice.In(0, 2 * CV_PI);
    return m;
}

// The mild baseline for each clip: some exposure time, some row delay and a little noise are
// present even where the category is about something else. Fields not set here keep their
// defaults, and green stays at 1 so that the balance shifts only blue and red against it.
HeldOutOptics PlainOptics(Dice& dice) {
    HeldOutOptics o;
    o.shutter = dice.In(0.15, 0.35);
    o.readout = dice.In(0.2, 0.4);
    o.whiteBalance = {dice.In(0.92, 1.08), 1.0, dice.In(0.92, 1.08)};
    o.vignette = dice.In(0.1, 0.3);
    o.readNoise = dice.In(0.8, 1.6);
    o.shotNoise = dice.In(0.05, 0.2);
    return o;
}

// Lays the category over a plain view of `picture`.
void Shape(HeldOutCategory category, Dice& dice, const EvaluationPicture& picture, int photos, HeldOutScene& s,
           double startSeconds) {
    const double w = picture.widthMetres, h = picture.widthMetres * picture.picture.rows / picture.picture.cols;
    // Gives 1.5 at 720 rows and 0.75 at 360, so a blur given in pixels is equally strong relative
    // to the picture at each size.
    const double scale = s.frameSize.height / 480.0;  // pixel sizes grow with the frame
    HeldOutMotion& m = s.motion;
    HeldOutOptics& o = s.optics;
    switch (category) {
        case HeldOutCategory::Fingers: {
            // Hand sizes are shares of the print's width, so a large and a small print are covered
            // to a similar extent.
            const double side = dice.In(0, 360), size = w * dice.In(0.55, 0.8);
            HeldOutOccluder hand = PointingHand(dice, w, h, side, 1 + dice.Below(2), dice.In(0.2, 0.45) * w, size);
            hand.swing = Direction(dice.In(0, 360)) * (0.06 * w);  // pressing here and there
            hand.swingHz = dice.In(0.2, 0.6);
            hand.enterFrom = Direction(side) * (1.5 * w);
            // Arriving at the start of the scored frames leaves the print clear for most of the
            // lead-in, so a tracker can find it before it is covered.
            hand.enterSeconds = startSeconds;
            s.occluders.push_back(hand);
            break;
        }
        case HeldOutCategory::Sleeve: {
            const double side = dice.In(0, 360), size = w * dice.In(0.5, 0.7);
            // Bound to the shorter side, so that four fingers coming from any direction don't bury
            // a long, narrow print.
            const double reach = dice.In(0.35, 0.6) * std::min(w, h);
            HeldOutOccluder hand = PointingHand(dice, w, h, side, 4, reach, size);
            const cv::Point2d out = Direction(side);
            // This lies 0.3 of the size beyond the palm's centre, since PointingHand puts that at
            // 0.2 of the size less half the reach. The sleeve starts there, wider than the forearm
            // (at least 0.22 against 0.17) and longer, so it hides the forearm from the wrist
            // outwards.
            const cv::Point2d wrist = EdgePoint(w, h, side) + out * (0.5 * size - 0.5 * reach);
            HeldOutOccluder sleeve;
            sleeve.photo = dice.Below(photos);
            sleeve.parts.push_back(Capsule(wrist, wrist + out * (3.0 * size), dice.In(0.22, 0.3) * size));
            // Hand and sleeve are separate occluders because only the sleeve is textured. They
            // need identical motion, or the arm would come apart.
            for (HeldOutOccluder* o2 : {&hand, &sleeve}) {
                o2->enterFrom = out * (2.0 * w);
                o2->enterSeconds = startSeconds;
                o2->swing = Direction(side + 90) * (0.08 * w);
                o2->swingHz = 0.3;
            }
            sleeve.onPrint = true;
            s.occluders.push_back(hand);
            s.occluders.push_back(sleeve);  // the sleeve in front of the wrist
            break;
        }
        case HeldOutCategory::TwoHands: {
            // Both hands at the print's sides, thumbs over it; now and then one reaches further.
            const double axis = dice.In(-20, 20), size = w * dice.In(0.4, 0.55);
            // The axis stays within 20 degrees of the print's horizontal, so the hands come from
            // its left and right. Each swings along its own direction, in and out over the print.
            for (double side : {axis, axis + 180}) {
                HeldOutOccluder hand = PointingHand(dice, w, h, side, 1 + dice.Below(2), dice.In(0.1, 0.3) * w, size);
                hand.swing = Direction(side) * (0.05 * w);
                hand.swingHz = dice.In(0.2, 0.5);
                hand.enterFrom = Direction(side) * (1.2 * w);
                hand.enterSeconds = startSeconds;
                s.occluders.push_back(hand);
            }
            break;
        }
        case HeldOutCategory::PhotoObject:
            // Cut-outs of photographs swept across the view (a toy, a cup, a sibling's head).
            for (int k = 0; k < 2; ++k) {
                HeldOutOccluder thing;
                thing.onPrint = false;
                thing.photo = dice.Below(photos);
                thing.parts.push_back(Blob(dice, dice.In(0.12, 0.2), s.frameSize.width / double(s.frameSize.height)));
                // The second object moves the opposite way to the first.
                const double speed = dice.In(0.12, 0.3) * (k == 0 ? 1 : -1);
                const double y = dice.In(-0.15, 0.15);
                thing.velocity = {speed, 0.0};
                // It crosses the middle of the view during the scored frames.
                const double crossing = startSeconds + dice.In(0.2, 1.6);
                // Moves the outline back by the way it covers until the crossing: at speed 0.2 and
                // a crossing at 1.5 s it starts at x = -0.3 and reaches 0 just then. A negative
                // speed starts it on the other side.
                for (auto& part : thing.parts)
                    for (cv::Point2d& p : part) p = cv::Point2d(p.x * s.frameSize.height / s.frameSize.width, p.y) +
                                                    cv::Point2d(-speed * crossing, y);
                s.occluders.push_back(thing);
            }
            break;
        case HeldOutCategory::CurvedBlur:
            // With a radius of 0.13, 1.1 turns a second and a shutter of 0.75 at 30 fps and 480
            // rows, the print travels about 10.8 pixels along the circle in one exposure while its
            // heading turns by about 10 degrees. That turn is what bends the blur.
            m.arcRadius = dice.In(0.1, 0.16);
            m.arcHz = dice.In(0.9, 1.4);
            // The drift is switched off so that the circle alone sets the path.
            m.wanderX = m.wanderY = 0.0;
            o.shutter = dice.In(0.6, 0.9);
            break;
        case HeldOutCategory::RotationalBlur:
            m.rollSwing = dice.In(20, 35);
            m.rollHz = dice.In(0.8, 1.3);
            o.shutter = dice.In(0.6, 0.9);
            break;
        case HeldOutCategory::RollingShutter:
            m.shake = dice.In(0.8, 1.5);
            m.shakeHz = dice.In(5, 8);
            m.wanderX = dice.In(0.06, 0.1);
            m.wanderHz = dice.In(0.5, 0.8);
            // At 30 fps a readout of 0.9 puts 30 ms between the first and the last row, so motion
            // bends the print's outline. The short shutter below keeps blur from hiding that
            // effect.
            o.readout = dice.In(0.8, 0.95);
            o.shutter = dice.In(0.08, 0.2);
            break;
        case HeldOutCategory::Defocus:
            o.defocus = dice.In(1.5, 3.5) * scale;
            o.defocusSwing = dice.In(1.0, 2.0) * scale;
            o.defocusHz = dice.In(0.3, 0.7);
            break;
        case HeldOutCategory::ColourDrift: {
            // The first change comes 0.3 s before scoring starts, so with a lag of 0.3 to 0.6 s
            // the exposure is still catching up on the first scored frames. The times only grow,
            // which keeps the steps sorted.
            double t = startSeconds - 0.3;
            for (int k = 0; k < 6; ++k, t += dice.In(0.4, 1.2)) o.lightSteps.emplace_back(t, dice.In(0.45, 1.6));
            o.exposureLag = dice.In(0.3, 0.6);
            o.whiteSwing = {dice.In(0.1, 0.25), dice.In(0.0, 0.08), dice.In(0.1, 0.25)};
            o.whiteHz = dice.In(0.2, 0.5);
            break;
        }
        case HeldOutCategory::SensorNoise:
            // Dim light comes with a longer shutter, as on a phone, so these clips carry more
            // motion blur than plain ones besides the noise.
            o.light = dice.In(0.25, 0.4);
            o.readNoise = dice.In(3, 6);
            o.shotNoise = dice.In(0.6, 1.2);
            o.rowNoise = dice.In(1, 3);
            o.shutter = dice.In(0.4, 0.6);
            break;
        case HeldOutCategory::SmallPrint: {
            // About half the clips keep the span in plain pixels at each frame size; the rest let
            // it grow with the frame, so 150 becomes 225 at 720 rows.
            const double span = dice.In(130, 200) * (dice.Below(2) ? 1.0 : s.frameSize.height / 480.0);
            const double f = 0.9 * std::max(s.frameSize.width, s.frameSize.height);
            // The distance below ignores the tilt. At 20 degrees the foreshortening is about 6%,
            // so the span stays close to the one drawn.
            m.tilt = std::min(m.tilt, 20.0);
            // Places the longer side at the wanted span: f = 576, a 0.3 m side and 150 pixels give
            // 1.15 m. This replaces the distance that PlainView derived from the covered area.
            m.distance = f * std::max(w, h) / span;
            m.distanceSwing = 0.05;
            break;
        }
        case HeldOutCategory::OtherPrints:
            // Little is changed here, because the difficulty of this category is the picture
            // itself.
            m.shake = dice.In(0.2, 0.6);
            break;
        case HeldOutCategory::Unrelated: break;
    }
}

}  // namespace

std::string_view HeldOutCategoryName(HeldOutCategory category) {
    switch (category) {
        case HeldOutCategory::Fingers: return "fingers";
        case HeldOutCategory::Sleeve: return "sleeve";
        case HeldOutCategory::TwoHands: return "two hands";
        case HeldOutCategory::PhotoObject: return "photo objects";
        case HeldOutCategory::CurvedBlur: return "curved blur";
        case HeldOutCategory::RotationalBlur: return "rotational blur";
        case HeldOutCategory::RollingShutter: return "rolling shutter";
        case HeldOutCategory::Defocus: return "defocus";
        case HeldOutCategory::ColourDrift: return "exposure/wb drift";
        case HeldOutCategory::SensorNoise: return "sensor noise";
        case HeldOutCategory::SmallPrint: return "small (130-200px)";
        case HeldOutCategory::OtherPrints: return "other prints";
        case HeldOutCategory::Unrelated: return "photo walls";
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers warn
    // when a new category has no name.
    return "?";
}

// Names the figure that HeldOutMeasure returns for the same category. The two switches must stay
// in step, or the report labels a column with the wrong unit.
std::string_view HeldOutMeasureName(HeldOutCategory category) {
    switch (category) {
        case HeldOutCategory::Fingers:
        case HeldOutCategory::Sleeve:
        case HeldOutCategory::TwoHands:
        case HeldOutCategory::PhotoObject: return "share covered";
        case HeldOutCategory::CurvedBlur:
        case HeldOutCategory::RotationalBlur:
        case HeldOutCategory::RollingShutter: return "blur px";
        case HeldOutCategory::Defocus: return "defocus px";
        case HeldOutCategory::ColourDrift:
        case HeldOutCategory::SensorNoise: return "exposure";
        case HeldOutCategory::SmallPrint:
        case HeldOutCategory::OtherPrints: return "span px";
        case HeldOutCategory::Unrelated: return "-";
    }
    return "?";
}

bool IsHandCategory(HeldOutCategory category) {
    // Photo objects count as well, since the report's goal is about anything that passes over the
    // print.
    return category == HeldOutCategory::Fingers || category == HeldOutCategory::Sleeve ||
           category == HeldOutCategory::TwoHands || category == HeldOutCategory::PhotoObject;
}

std::string_view HeldOutPhotoPackage() { return kPhotoPackage; }

std::vector<cv::Mat> LoadHeldOutPhotos(const std::string& folder, std::string& missing) {
    std::vector<cv::Mat> photos;
    for (const char* name : kPhotoFiles) {
        const std::string path = folder + "/" + name;
        cv::Mat photo = LoadPicture(path);
        // All or nothing: clips refer to photographs by position, so a gap would shift the later
        // ones and change the set. `missing` names the first file that failed and is left
        // untouched on success.
        if (photo.empty()) {
            missing = path;
            return {};
        }
        // A photograph 1920 wide is scaled by 2/3; narrower ones are never enlarged. Area
        // averaging keeps fine detail from aliasing.
        if (photo.cols > kMaxPhotoWidth) {
            const double s = static_cast<double>(kMaxPhotoWidth) / photo.cols;
            cv::resize(photo, photo, {}, s, s, cv::INTER_AREA);
        }
        photos.push_back(BgrOf(photo));
    }
    return photos;
}

std::vector<EvaluationPicture> MakeHeldOutPrints(const std::vector<cv::Mat>& photos) {
    // The seed is fixed, so the prints stay the same when the settings' seed changes.
    Dice dice{0x7E47u};
    std::vector<EvaluationPicture> prints;

    // A page of text: a heading and paragraphs of made-up words in two fonts.
    cv::Mat page(1131, 800, CV_8UC3, cv::Scalar(245, 246, 242));
    cv::putText(page, "Reading Club", {60, 110}, cv::FONT_HERSHEY_TRIPLEX, 2.0, {30, 30, 30}, 3, cv::LINE_AA);
    const char* syllables[] = {"ka", "lo", "mi", "ren", "to", "sa", "vu", "ne", "dor", "pi", "a", "is", "ul", "ba"};
    // The loop passes 27 lines, from y = 190 to 1074, and leaves three of them blank as paragraph
    // breaks.
    for (int line = 0, y = 190; y < 1080; ++line, y += 34) {
        if (line % 9 == 8) continue;  // paragraph break
        std::string text;
        // Whole words are added until the line has at least 42 characters, so lengths vary and the
        // right edge is ragged.
        while (text.size() < 42) {
            for (int n = 0, syll = 1 + dice.Below(3); n < syll; ++n) text += syllables[dice.Below(14)];
            text += ' ';
        }
        cv::putText(page, text, {60, y}, line % 2 ? cv::FONT_HERSHEY_COMPLEX : cv::FONT_HERSHEY_SIMPLEX, 0.85,
                    {40, 40, 40}, 1, cv::LINE_AA);
    }
    // At 0.21 m wide the page's 800 by 1131 pixels make it about 0.297 m high, the size of an A4
    // sheet.
    prints.push_back({"text-page", page, 0.21});

    // A repeated pattern: one flower motif on a grid (gift wrap), with a label band.
    cv::Mat wrap(760, 1000, CV_8UC3, cv::Scalar(200, 230, 250));
    for (int gy = 0; gy < 6; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            // Odd rows are shifted by 60 pixels. The motif itself is identical everywhere, so a
            // local match can fit many places and only the label band tells them apart.
            const cv::Point c(70 + gx * 125 + (gy % 2) * 60, 60 + gy * 125);
            for (int petal = 0; petal < 6; ++petal) {
                const cv::Point p = c + cv::Point(cvRound(26 * std::cos(petal * CV_PI / 3)), cvRound(26 * std::sin(petal * CV_PI / 3)));
                cv::circle(wrap, p, 17, {80, 60, 210}, -1, cv::LINE_AA);
            }
            cv::circle(wrap, c, 13, {40, 200, 250}, -1, cv::LINE_AA);
            cv::line(wrap, c + cv::Point(40, 30), c + cv::Point(60, 55), {60, 150, 60}, 5, cv::LINE_AA);
        }
    // Drawn after the flowers because it has to cover the lower part of the last row, whose
    // centres lie at y = 685.
    cv::rectangle(wrap, cv::Rect(0, 690, 1000, 70), {90, 50, 40}, -1);
    cv::putText(wrap, "SPRING GARDEN 04", {300, 740}, cv::FONT_HERSHEY_DUPLEX, 1.3, {240, 240, 240}, 2, cv::LINE_AA);
    prints.push_back({"pattern", wrap, 0.3});

    // Little texture: a child's picture of large flat shapes.
    cv::Mat plain(700, 1000, CV_8UC3, cv::Scalar(235, 200, 150));
    // The centre lies below the picture's bottom edge at 700, so only the cap above it shows, as a
    // hill that starts at y = 490. Later shapes are painted over it, so the order of these calls
    // matters.
    cv::ellipse(plain, {500, 820}, {700, 330}, 0, 0, 360, {90, 170, 90}, -1, cv::LINE_AA);
    cv::circle(plain, {800, 150}, 90, {60, 210, 250}, -1, cv::LINE_AA);
    cv::rectangle(plain, cv::Rect(200, 300, 220, 200), {70, 70, 190}, -1, cv::LINE_AA);
    std::vector<cv::Point> roof{{180, 300}, {310, 190}, {440, 300}};
    cv::fillConvexPoly(plain, roof, {40, 50, 120}, cv::LINE_AA);
    cv::rectangle(plain, cv::Rect(280, 400, 60, 100), {40, 90, 140}, -1, cv::LINE_AA);
    cv::ellipse(plain, {620, 420}, {60, 110}, 0, 0, 360, {40, 120, 40}, -1, cv::LINE_AA);
    prints.push_back({"little-texture", plain, 0.3});

    if (!photos.empty()) {
        const cv::Mat& source = photos[photos.size() / 2];
        // Brings the photograph to 1000 pixels wide, choosing the filter by whether it shrinks or
        // grows. Without photographs this print is simply left out.
        const double s = 1000.0 / source.cols;
        cv::Mat photo;
        cv::resize(source, photo, {}, s, s, s < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
        prints.push_back({"photo-print", photo, 0.25});
    }
    return prints;
}

std::vector<HeldOutClip> MakeHeldOutSet(const std::vector<EvaluationPicture>& targets, int contentPrints,
                                        const std::vector<cv::Mat>& photos, const HeldOutSettings& settings) {
    std::vector<HeldOutClip> clips;
    if (targets.empty() || photos.empty()) return clips;
    // At least one target counts as content, so target 0 is always the main print. Targets from
    // this index on are used for the other-prints category.
    contentPrints = std::clamp(contentPrints, 1, static_cast<int>(targets.size()));
    const int photoCount = static_cast<int>(photos.size());
    const int frames = settings.leadInFrames + settings.scoredFrames;
    auto clipOf = [&](HeldOutCategory category, int picture, int serial) {
        // Seeding by category and serial lets more clips be added without changing the existing
        // ones. Renumbering the categories would change them.
        Dice dice{settings.seed, static_cast<std::uint32_t>(category), static_cast<std::uint32_t>(serial)};
        HeldOutClip clip;
        clip.category = category;
        clip.picture = picture;
        clip.leadIn = settings.leadInFrames;
        HeldOutScene& s = clip.scene;
        // Copying cv::Mat objects shares their pixels, so each clip holds the photographs cheaply,
        // but drawing into one would change it for all clips.
        s.photos = photos;
        s.wall = dice.Below(photoCount);
        // Adding the category staggers the sizes: serial 4 in category 2 gives 6 % 5 = 1, which is
        // 1280x720. Five serials in a row go through every size.
        s.frameSize = kFrameSizes[(serial + static_cast<int>(category)) % std::size(kFrameSizes)];
        s.frameCount = frames;
        s.seed = dice.Next();
        s.leadInFrames = settings.leadInFrames;
        // A wall clip passes -1. It borrows the first target's dimensions to place the camera,
        // while the print itself stays empty.
        const EvaluationPicture& p = targets[static_cast<std::size_t>(std::max(0, picture))];
        s.print = picture >= 0 ? p.picture : cv::Mat();
        s.printWidthMetres = p.widthMetres;
        s.wallWidthMetres = p.widthMetres * dice.In(3.0, 5.0);
        s.leadMotion = PlainView(dice, p, s.frameSize, 0.28);
        // Replaces the wider roll drawn by PlainView, so the lead-in shows the print nearly
        // upright.
        s.leadMotion.roll = dice.In(-10, 10);
        s.motion = PlainView(dice, p, s.frameSize, dice.In(0.15, 0.35));
        // Both motions need the same phase, or blending from one into the other would mix swings
        // that are out of step.
        s.motion.phase = s.leadMotion.phase;
        s.optics = PlainOptics(dice);
        // Must come last, because it overwrites parts of the motion and optics set above. The lead
        // motion stays plain. The last argument is the time scoring starts: 20 lead-in frames at
        // 30 fps give 0.67 s.
        Shape(category, dice, p, photoCount, s, settings.leadInFrames / s.fps);
        return clip;
    };
    // Relies on the categories up to SmallPrint being numbered without gaps and on the two handled
    // separately below coming after it.
    for (int c = 0; c <= static_cast<int>(HeldOutCategory::SmallPrint); ++c)
        for (int k = 0; k < settings.clipsPerCategory; ++k) {
            // Mostly the poster; every third clip one of the content's other prints.
            const int picture = (k % 3 == 2 && contentPrints > 1) ? 1 + (k / 3 + c) % (contentPrints - 1) : 0;
            // With four content prints and category 0, clips 2, 5 and 8 use prints 1, 2 and 3, and
            // the others use print 0. Adding the category starts the cycle at another print each
            // time.
            clips.push_back(clipOf(static_cast<HeldOutCategory>(c), picture, k));
        }
    // The serial runs on across the prints, so no two of these clips share a seed.
    for (int p = contentPrints, serial = 0; p < static_cast<int>(targets.size()); ++p)
        for (int k = 0; k < settings.clipsPerOtherPrint; ++k)
            clips.push_back(clipOf(HeldOutCategory::OtherPrints, p, serial++));
    for (int k = 0; k < settings.unrelatedClips; ++k) {
        HeldOutClip clip = clipOf(HeldOutCategory::Unrelated, -1, k);
        clip.scene.frameCount = kUnrelatedFrames;
        // The camera reads this count and RunHeldOut reads the clip's leadIn, so both must be
        // cleared for all 50 frames to be scored.
        clip.scene.leadInFrames = 0;
        clip.leadIn = 0;
        // A hand and a cut-out over the photographs, so skin and edges pass by too.
        Dice dice{settings.seed, 99u, static_cast<std::uint32_t>(k)};
        // With no print to measure against, the hand is sized for an assumed area of 0.3 by 0.2 m.
        // It doesn't slide in but is in place from the first frame.
        clip.scene.occluders.push_back(PointingHand(dice, 0.3, 0.2, dice.In(0, 360), 2, 0.1, 0.2));
        clips.push_back(std::move(clip));
    }
    return clips;
}

// Hands over just the fields the shared scoring type has in common with this truth, so ScoreFrame
// can judge both kinds of camera alike.
SyntheticTruth ScoringTruth(const HeldOutTruth& truth) {
    SyntheticTruth t;
    t.corners = truth.corners;
    t.visible = truth.visible;
    t.covered = truth.covered;
    t.blurPixels = truth.blurPixels;
    return t;
}

// Picks the figure that tells how hard the frame was for its category, in the unit named by
// HeldOutMeasureName. Walls have no such figure and give 0.
double HeldOutMeasure(HeldOutCategory category, const HeldOutTruth& truth) {
    switch (category) {
        case HeldOutCategory::Fingers:
        case HeldOutCategory::Sleeve:
        case HeldOutCategory::TwoHands:
        case HeldOutCategory::PhotoObject: return truth.covered;
        case HeldOutCategory::CurvedBlur:
        case HeldOutCategory::RotationalBlur:
        case HeldOutCategory::RollingShutter: return truth.blurPixels;
        case HeldOutCategory::Defocus: return truth.defocus;
        case HeldOutCategory::ColourDrift:
        case HeldOutCategory::SensorNoise: return truth.exposure;
        case HeldOutCategory::SmallPrint:
        case HeldOutCategory::OtherPrints: return truth.spanPixels;
        case HeldOutCategory::Unrelated: return 0.0;
    }
    return 0.0;
}

}  // namespace orv::vision
