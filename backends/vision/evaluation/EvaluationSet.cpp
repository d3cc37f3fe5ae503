/*
 * Lays out the evaluation clips and plays them back with a measure of how hard each frame is.
 * MakeEvaluationSet calls MakePictureClip per condition and picture; that takes the poses of
 * ConditionPoses, a hand-held wander with the condition laid over it, and puts a lead-in before
 * them. EvaluationShot then films a clip frame by frame, reads the condition's measure from the
 * camera's truth and, for some sets, passes the frame through JPEG. Random choices come from
 * generators seeded by the settings, condition, picture and serial, so the order of draws is part
 * of the result: an added draw changes those after it.
 */
#include "backends/vision/evaluation/EvaluationSet.h"

#include "backends/image/ImageFile.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/TestPattern.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace orv::vision {
namespace {

constexpr double kDeg = CV_PI / 180.0;
// Unrelated footage is cut into clips of this length: 120 frames become 50, 50 and 20.
constexpr int kUnrelatedClipFrames = 50;
// A step multiplies the exposure by 1.35 or 0.65.
constexpr double kExposureStep = 0.35;

// Random draws from a list of seeds. The seed sequence mixes the list, so clips whose seeds differ
// in one number still get streams of their own. The distribution is made anew for each draw, which
// leaves the engine as the sole state.
class Rng {
public:
    explicit Rng(std::initializer_list<std::uint32_t> seeds) {
        std::seed_seq seq(seeds);
        engine_.seed(seq);
    }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    // Uniform stays below 1, so p = 0 never happens and p = 1 always does.
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

// The camera distance at which a print fills `fill` of the frame, seen `tilt` degrees off its
// normal (the projected area shrinks with the cosine).
double DistanceForFill(const EvaluationPicture& p, double fill, double tilt, cv::Size frame) {
    const CameraIntrinsics k = CameraIntrinsics::Guess(frame.width, frame.height);
    const double w = p.widthMetres, h = p.widthMetres * p.picture.rows / p.picture.cols;
    // The print covers about (w * fx / d) * (h * fy / d) * cos(tilt) pixels; setting that to fill
    // * frame area and solving for d gives this. With w = h = 0.2 m, fx = fy = 600, no tilt and a
    // quarter of 640 x 480: sqrt(14400 / 76800) = 0.43 m. The tilt must stay below 90 degrees.
    return std::sqrt(w * h * k.fx * k.fy * std::cos(tilt * kDeg) / (frame.area() * fill));
}

// Plain hand-held viewing: a new aim every 20-40 frames, the print filling 15-35% of the frame.
HandPath Wander(Rng& rng, const EvaluationPicture& picture, int frames, cv::Size frame) {
    std::vector<HandKey> keys;
    // Steps are 20 to 39 frames, so running on to frames + 40 leaves a key beyond the last frame,
    // and a pose asked for inside the clip lies between two keys.
    for (int f = 0; f <= frames + 40; f += static_cast<int>(rng.Uniform(20, 40))) {
        HandPose pose;
        pose.tilt = rng.Uniform(0, 35);
        // The tilt is drawn first because the distance depends on it: a tilted print must come
        // closer to fill the same share.
        pose.distance = DistanceForFill(picture, rng.Uniform(0.15, 0.35), pose.tilt, frame);
        pose.tiltAxis = rng.Uniform(0, 180);
        pose.roll = rng.Uniform(-30, 30);
        pose.offsetX = rng.Uniform(-0.1, 0.1);
        pose.offsetY = rng.Uniform(-0.08, 0.08);
        pose.tremor = rng.Uniform(0.1, 0.3);
        keys.push_back({f, pose});
    }
    return HandPath(std::move(keys));
}

// The hand's reach that covers `share` of the print from `side` (the covered share grows with
// the reach).
double ReachForCover(HandPose pose, double share, const EvaluationPicture& picture) {
    const double height = picture.widthMetres * picture.picture.rows / picture.picture.cols;
    double lo = 0.0, hi = 1.0;
    // Halves the range 14 times, down to 1/16384 of the full reach. `pose` is a copy used for
    // trying; its handSide has to be set by the caller beforehand. A share beyond what full reach
    // covers ends close to 1.
    for (int step = 0; step < 14; ++step) {
        pose.handCover = 0.5 * (lo + hi);
        (HandCoverShare(pose, picture.widthMetres, height) < share ? lo : hi) = pose.handCover;
    }
    return 0.5 * (lo + hi);
}

// The poses of the scored part of a clip: the wander with the condition laid over it.
std::vector<HandPose> ConditionPoses(Condition condition, Rng& rng, const EvaluationPicture& picture, int frames,
                                     cv::Size frame) {
    const HandPath wander = Wander(rng, picture, frames, frame);
    const double phase = rng.Uniform(0, 2 * CV_PI), phase2 = rng.Uniform(0, 2 * CV_PI);
    double exposure = 1.0, side = rng.Uniform(0, 360), heading = rng.Uniform(0, 2 * CV_PI);
    // Taken from the phases, not drawn: the other conditions keep their draws.
    double x = 0.0, y = 0.0, turnSign = phase < CV_PI ? 1.0 : -1.0;
    // Between 6 and 12 frames to the first change of direction, as phase2 lies in 0..2 pi.
    int untilFlip = 6 + static_cast<int>(phase2);
    // Moves the print `speed` pixels along the heading, bouncing off the frame's middle part so
    // it stays in view.
    const auto pan = [&](double speed, HandPose& p) {
        // Offsets are shares of the frame, hence the division: 32 px in a frame 640 wide moves the
        // print by 0.05. x, y and heading live outside the loop, so the pan goes on from frame to
        // frame.
        x += speed * std::cos(heading) / frame.width;
        y += speed * std::sin(heading) / frame.height;
        // pi - heading mirrors the sideways part of the motion and -heading the vertical part. The
        // clamp puts the print back on the border, so the next step leads inwards instead of
        // bouncing again.
        if (std::abs(x) > 0.2) heading = CV_PI - heading, x = std::clamp(x, -0.2, 0.2);
        if (std::abs(y) > 0.14) heading = -heading, y = std::clamp(y, -0.14, 0.14);
        p.offsetX = x;
        p.offsetY = y;
    };
    std::vector<HandPose> poses;
    for (int i = 0; i < frames; ++i) {
        HandPose p = wander.At(i);
        const double wave = std::sin(i * 0.07 + phase);  // a slow swing through the condition's range
        switch (condition) {
            case Condition::ExposureJumps:
                if (rng.Chance(0.3)) {
                    // Steps either way around the right exposure, never far from it.
                    const bool canRise = exposure * (1.0 + kExposureStep) <= 1.5;
                    // One way is always open: rising is barred above 1.5 / 1.35 = 1.11 and falling
                    // below 0.5 / 0.65 = 0.77. From 1.35 a rise would give 1.82, so the step goes
                    // down to 0.88.
                    const bool canFall = exposure * (1.0 - kExposureStep) >= 0.5;
                    const bool up = canRise && (!canFall || rng.Chance(0.5));
                    exposure *= up ? 1.0 + kExposureStep : 1.0 - kExposureStep;
                }
                p.exposure = exposure;
                break;
            case Condition::PaperCurl: p.curl = 0.03 + 0.01 * wave; break;
            case Condition::Glare:
                // Strength 0.6 to 1.0. The two rates below differ, so the highlight wanders over
                // the print rather than along one line.
                p.glare = 0.8 + 0.2 * wave;
                p.glareX = 0.3 * std::sin(i * 0.04 + phase2);
                p.glareY = 0.25 * std::sin(i * 0.031 + phase);
                break;
            case Condition::Hand:
                // The side drifts by up to 4 degrees a frame, so the hand creeps round the print
                // instead of jumping.
                side += rng.Uniform(-4, 4);
                p.handSide = side;
                // Needs handSide from the line above. The share swings between 0.35 and 0.45.
                p.handCover = ReachForCover(p, 0.40 + 0.05 * wave, picture);
                break;
            case Condition::Shaky:
                p.tremor = 1.5 + 0.5 * wave;
                // 1.1 radians a frame is a full swing in under 6 frames, quick enough to be a
                // shake.
                p.roll += 3.0 * std::sin(i * 1.1 + phase2);
                break;
            case Condition::MotionBlur: {
                // Pans of 17-31 px a frame with a shutter open for 80% of it.
                const double speed = 24.0 + 7.0 * wave;
                heading += rng.Uniform(-0.15, 0.15);
                pan(speed, p);
                p.shutter = 0.8;
                // Keeps the tremor small, so the blur comes from the pan.
                p.tremor = 0.05;
                p.distance = DistanceForFill(picture, 0.17 + 0.04 * std::sin(i * 0.05 + phase2), p.tilt, frame);
                break;
            }
            case Condition::LowLight:
                // Between 0.2 and 0.35 of full light. The gain below then runs from 4.25 down to
                // 2.4, and light times exposure stays at 0.85.
                p.light = 0.275 + 0.075 * wave;
                p.exposure = 0.85 / p.light;  // auto gain brings it back up, and the noise with it
                break;
            case Condition::Small:
                // The tilt is capped before the distance is worked out from it; the fill runs from
                // 5.5% to 9.5%.
                p.tilt = std::min(p.tilt, 25.0);
                p.distance = DistanceForFill(picture, 0.075 + 0.02 * wave, p.tilt, frame);
                break;
            case Condition::Steep:
                p.tilt = 65.0 + 4.0 * wave;
                // At 61 to 69 degrees the print is kept nearer the middle of the frame: offsets
                // shrink to at most 0.04 across and 0.032 down.
                p.offsetX *= 0.4;
                p.offsetY *= 0.4;
                p.distance = DistanceForFill(picture, 0.15, p.tilt, frame);
                break;
            case Condition::CutOut:
                side += rng.Uniform(-4, 4);
                p.handSide = side;
                // As for the hand, but over a wider range, 0.30 to 0.50; MakePictureClip gives
                // this condition's occluder a texture.
                p.handCover = ReachForCover(p, 0.40 + 0.10 * wave, picture);
                break;
            case Condition::CurvedBlur: {
                // The print circles in the frame, 17-31 px a frame, turning 0.55-1.45 radians a
                // frame, so each streak (shutter open 80% of the frame) is an arc.
                const double speed = 24.0 + 7.0 * wave;
                const double turn = 1.0 + 0.45 * std::sin(i * 0.09 + phase2);
                // The radius is speed over turn: 24 px a frame at 1 radian a frame is a circle of
                // 24 px radius. A clamp is enough at the border here, since the heading keeps
                // turning by itself.
                heading += turn * turnSign;
                if (rng.Chance(0.05)) turnSign = -turnSign;
                x = std::clamp(x + speed * std::cos(heading) / frame.width, -0.2, 0.2);
                y = std::clamp(y + speed * std::sin(heading) / frame.height, -0.14, 0.14);
                p.offsetX = x;
                p.offsetY = y;
                p.shutter = 0.8;
                // The turn made while the shutter is open, in degrees: 1 radian a frame gives 0.8
                // radians, about 46 degrees.
                p.blurTurn = turn * turnSign * 0.8 / kDeg;
                p.tremor = 0.05;
                p.distance = DistanceForFill(picture, 0.17 + 0.04 * std::sin(i * 0.05 + phase2), p.tilt, frame);
                break;
            }
            case Condition::RollingShutter: {
                // Back-and-forth pans of 20-50 px a frame with a short shutter, read out over
                // 60-90% of the frame interval; the direction flips every 6-14 frames.
                const double speed = 35.0 + 15.0 * wave;
                if (--untilFlip <= 0) {
                    // Roughly back the way it came, up to half a radian to either side, so the
                    // pans do not retrace one line.
                    heading += CV_PI + rng.Uniform(-0.5, 0.5);
                    untilFlip = static_cast<int>(rng.Uniform(6, 15));
                }
                pan(speed, p);
                // At 50 px a frame this short shutter smears 5 px, while a readout of 0.9 shears
                // the print by about 45 px, so the skew outweighs the blur.
                p.shutter = 0.1;
                p.readout = 0.75 + 0.15 * std::sin(i * 0.05 + phase2);
                p.tremor = 0.05;
                p.distance = DistanceForFill(picture, 0.2 + 0.05 * std::sin(i * 0.05 + phase2), p.tilt, frame);
                break;
            }
            case Condition::PagesColouredTuning:
            case Condition::PagesBlankTuning:
            case Condition::PagesColouredHeldOut:
            case Condition::PagesBlankHeldOut:
                // A room's light that dims and comes back, auto-exposure half catching up, and
                // the blur of a hand moving under indoor light.
                p.light = 0.7 + 0.25 * wave;
                // Makes up half of the missing gain: at light 0.5 full correction would be 2.0,
                // this gives 1.5, and the page appears at 0.75 of its brightness.
                p.exposure = 1.0 + 0.5 * (1.0 / p.light - 1.0);
                p.shutter = 0.35;
                break;
            case Condition::Jpeg:
            // Nothing is laid over the wander: the JPEG loss is added in EvaluationShot::Read, and
            // unrelated clips do not get their poses here.
            case Condition::Unrelated: break;
        }
        poses.push_back(p);
    }
    return poses;
}

}  // namespace

// Makes the whole plan of one clip; nothing is filmed yet. The same arguments give the same clip,
// and `serial` both seeds it and picks its start: even in a plain view, odd from outside the
// frame. `pictureIndex` must be the picture's index as a tracker target, because scoring compares
// the two.
EvaluationClip MakePictureClip(Condition condition, int pictureIndex, const EvaluationPicture& picture, int serial,
                               const EvaluationSettings& settings) {
    Rng rng{settings.seed, static_cast<std::uint32_t>(condition), static_cast<std::uint32_t>(pictureIndex),
            static_cast<std::uint32_t>(serial)};
    EvaluationClip clip;
    clip.condition = condition;
    clip.picture = pictureIndex;
    // Shares the picture's pixels, as cv::Mat copies do, so the print must be replaced and not
    // painted on.
    clip.print = picture.picture;
    clip.leadIn = settings.leadInFrames;
    clip.seed = rng.Next();
    clip.camera.seed = rng.Next();
    clip.camera.printWidthMetres = picture.widthMetres;
    clip.camera.frameCount = settings.leadInFrames + settings.conditionFrames;
    // Setting the lowest bit keeps the value from being 0.
    if (condition == Condition::CutOut) clip.camera.occluderTexture = rng.Next() | 1u;
    // One pose more than is scored: the last lead-in frame already holds the condition, so
    // the first scored frame has the condition's motion (and its blur) too.
    const std::vector<HandPose> poses =
        ConditionPoses(condition, rng, picture, settings.conditionFrames + 1, clip.camera.frameSize);

    // Every other clip finds the print in a plain view first; the others see it slide in.
    HandPose start = poses.front();
    if (serial % 2 == 0) {
        // Starts from a default pose, so none of the condition's effects are in the opening view.
        start = HandPose{};
        start.tilt = 10;
        start.distance = DistanceForFill(picture, 0.25, start.tilt, clip.camera.frameSize);
        start.tremor = 0.1;
    } else {
        // More than a whole frame width off the middle, to the left or right. The rest of the pose
        // keeps the condition's values, apart from the hand, which is taken away.
        start.offsetX = rng.Chance(0.5) ? 1.1 : -1.1;
        start.handCover = 0.0;
    }
    std::vector<HandKey> keys{{0, start}};
    for (std::size_t i = 0; i < poses.size(); ++i)
        keys.push_back({settings.leadInFrames - 1 + static_cast<int>(i), poses[i]});
    clip.camera.path = HandPath(std::move(keys));
    return clip;
}

std::string_view ConditionName(Condition condition) {
    switch (condition) {
        case Condition::ExposureJumps: return "exposure jumps";
        case Condition::PaperCurl: return "paper curl";
        case Condition::Glare: return "glare";
        case Condition::Hand: return "hand over 35-45%";
        case Condition::Shaky: return "shaky hands";
        case Condition::MotionBlur: return "motion blur";
        case Condition::LowLight: return "low light";
        case Condition::Small: return "small (5-10% fill)";
        case Condition::Steep: return "steep (60-70 deg)";
        case Condition::Jpeg: return "jpeg";
        case Condition::Unrelated: return "unrelated scenes";
        case Condition::PagesColouredTuning: return "coloured pages, tune";
        case Condition::PagesBlankTuning: return "blank pages, tune";
        case Condition::PagesColouredHeldOut: return "coloured pages, held";
        case Condition::PagesBlankHeldOut: return "blank pages, held";
        case Condition::CutOut: return "cut-out over 30-50%";
        case Condition::CurvedBlur: return "curved blur";
        case Condition::RollingShutter: return "rolling shutter";
    }
    // Reached for a value outside the enum alone, as the cases above return.
    return "?";
}

std::string_view ConditionMeasure(Condition condition) {
    switch (condition) {
        case Condition::ExposureJumps: return "exposure step";
        case Condition::PaperCurl: return "edge lift/width";
        case Condition::Glare: return "glare strength";
        case Condition::Hand:
        case Condition::CutOut: return "share covered";
        case Condition::CurvedBlur: return "blur px";
        case Condition::RollingShutter: return "skew px";
        case Condition::Shaky: return "tremor deg";
        case Condition::MotionBlur: return "blur px";
        case Condition::LowLight: return "light";
        case Condition::Small: return "fill";
        case Condition::Steep: return "view deg";
        case Condition::Jpeg:
        case Condition::PagesColouredTuning:
        case Condition::PagesBlankTuning:
        case Condition::PagesColouredHeldOut:
        case Condition::PagesBlankHeldOut: return "jpeg quality";
        case Condition::Unrelated: return "-";
    }
    return "?";
}

std::vector<EvaluationClip> MakeEvaluationSet(const std::vector<EvaluationPicture>& pictures,
                                              const EvaluationSettings& settings) {
    std::vector<EvaluationClip> clips;
    const auto addPictureClips = [&](Condition condition) {
        int serial = 0;
        for (std::size_t p = 0; p < pictures.size(); ++p)
            for (int k = 0; k < settings.clipsPerPicture + (p == 0 ? 1 : 0); ++k)
                clips.push_back(MakePictureClip(condition, static_cast<int>(p), pictures[p], serial++, settings));
    };
    // Walks the enum by number up to Unrelated, so the order of its values matters: a condition
    // placed after Unrelated joins this set only if it is named in the list below.
    for (int c = 0; c < static_cast<int>(Condition::Unrelated); ++c) addPictureClips(static_cast<Condition>(c));
    for (Condition c : {Condition::CutOut, Condition::CurvedBlur, Condition::RollingShutter}) addPictureClips(c);
    const UnrelatedStyle styles[] = {UnrelatedStyle::Shapes, UnrelatedStyle::Texture, UnrelatedStyle::Stripes};
    for (int done = 0, serial = 0; done < settings.unrelatedFrames; done += kUnrelatedClipFrames, ++serial) {
        Rng rng{settings.seed, static_cast<std::uint32_t>(Condition::Unrelated), static_cast<std::uint32_t>(serial)};
        EvaluationClip clip;
        clip.condition = Condition::Unrelated;
        clip.seed = rng.Next();
        // The three styles take turns by clip. No picture index is set, as no target is filmed.
        clip.print = MakeUnrelatedPicture(rng.Next(), styles[serial % 3]);
        clip.camera.seed = rng.Next();
        // The last clip takes what is left, so the frames add up to exactly unrelatedFrames.
        clip.camera.frameCount = std::min(kUnrelatedClipFrames, settings.unrelatedFrames - done);
        clip.camera.path = HandPath::Random(clip.camera.seed, clip.camera.frameCount);
        clips.push_back(std::move(clip));
    }
    return clips;
}

EvaluationShot::EvaluationShot(const EvaluationClip& clip) : clip_(clip), camera_(clip.print, clip.camera) {}

// Films the next frame and sets the measure that goes with it. Frames have to be read in order,
// since the exposure step compares neighbours. False means the clip is over, or that a compressed
// frame could not be decoded; RunEvaluation then goes on to the next clip.
bool EvaluationShot::Read(CameraFrame& frame) {
    if (!camera_.Read(frame)) return false;
    index_ = static_cast<int>(frame.index);
    const SyntheticTruth& truth = camera_.Truth();
    switch (clip_.condition) {
        case Condition::ExposureJumps:
            // The relative change since the last frame: 1.0 to 1.35 and 1.35 to 0.8775 both
            // measure 0.35. The first frame has nothing before it and measures 0.
            measure_ = index_ > 0 ? std::abs(truth.pose.exposure / previousExposure_ - 1.0) : 0.0;
            break;
        case Condition::PaperCurl: measure_ = truth.pose.curl; break;
        case Condition::Glare: measure_ = truth.pose.glare; break;
        case Condition::Hand:
        case Condition::CutOut: measure_ = truth.covered; break;
        case Condition::CurvedBlur: measure_ = truth.blurPixels; break;
        case Condition::RollingShutter: measure_ = truth.skewPixels; break;
        case Condition::Shaky: measure_ = truth.pose.tremor; break;
        case Condition::MotionBlur: measure_ = truth.blurPixels; break;
        case Condition::LowLight: measure_ = truth.pose.light; break;
        case Condition::Small: measure_ = truth.fill; break;
        case Condition::Steep: measure_ = truth.viewAngle; break;
        case Condition::PagesColouredTuning:
        case Condition::PagesBlankTuning:
        case Condition::PagesColouredHeldOut:
        case Condition::PagesBlankHeldOut:
        case Condition::Jpeg: {
            // The quality depends on the clip's seed and the frame index alone. Coloured and blank
            // twins share the seed, so the same frame of both is compressed equally hard.
            std::mt19937 rng(clip_.seed ^ (static_cast<std::uint32_t>(index_) * 2654435761u));
            const int quality = std::uniform_int_distribution<int>(15, 45)(rng);
            cv::Mat rgb;
            // The writer expects RGB in tightly packed rows, as it takes no row stride; cvtColor's
            // fresh output is both.
            cv::cvtColor(MatView(frame), rgb, cv::COLOR_BGR2RGB);
            std::vector<std::uint8_t> bytes;
            stbi_write_jpg_to_func(
                [](void* out, void* data, int size) {
                    const auto* begin = static_cast<const std::uint8_t*>(data);
                    // Appends, because the writer hands over the file in several pieces.
                    static_cast<std::vector<std::uint8_t>*>(out)->insert(
                        static_cast<std::vector<std::uint8_t>*>(out)->end(), begin, begin + size);
                },
                &bytes, rgb.cols, rgb.rows, 3, rgb.data, quality);
            const std::optional<Image> decoded = DecodeImage(bytes, "JPEG frame");
            if (!decoded) return false;
            CameraFrame compressed = FrameOf(BgrOfImage(*decoded));
            // The decoded pixels make a new frame, so its index, time and intrinsics are carried
            // over; FirstSightings, for one, counts time by the index.
            compressed.index = frame.index;
            compressed.timeSeconds = frame.timeSeconds;
            compressed.intrinsics = frame.intrinsics;
            frame = std::move(compressed);
            measure_ = quality;
            break;
        }
        case Condition::Unrelated: measure_ = 0.0; break;
    }
    // Must follow the switch, which still needs the previous frame's value.
    previousExposure_ = truth.pose.exposure;
    return true;
}

}  // namespace orv::vision
