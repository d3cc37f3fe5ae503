// Camera sources: the synthetic camera is deterministic and knows the truth; sources that
// cannot open, or files that do not decode, are logged and do no harm.

#include "backends/vision/camera/CameraFactory.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/ImageFolderCamera.h"
#include "backends/vision/camera/SyntheticCamera.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace orv::vision {
namespace {

// Films prints with the synthetic camera, and plays videos and picture folders, to check the
// frames that camera sources deliver. Each test gets an empty temporary folder and a cleared log,
// writes the files it needs there, and reads frames until Read returns false. Synthetic frames are
// compared byte by byte, or against the Truth() of the frame last read. Sources that fail are
// checked by what they log and by whether they are null or merely not open.
class CameraSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The test's name is part of the folder's name, so tests of this fixture do not see each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("orvanta-camera-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, which a folder test would otherwise play
        // as its own pictures.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        Log::SetEcho(true);
    }
    // Binary mode keeps the bytes exactly as given, and the temporary stream closes the file
    // before the caller goes on.
    void WriteBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    // A picture of one RGB colour, written as JPEG when the name ends in .jpg, else as PNG.
    void WritePicture(const std::string& name, int width, int height, std::array<std::uint8_t, 3> rgb) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgb.begin(), rgb.end());
        const std::string path = (folder_ / name).string();
        // 95 is the JPEG quality. The PNG writer takes the bytes per row instead, width * 3 for
        // unpadded RGB.
        const int written = name.ends_with(".jpg") ? stbi_write_jpg(path.c_str(), width, height, 3, pixels.data(), 95)
                                                   : stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3);
        // The stb writers return 0 on failure. The assertion ends only this helper; the calling
        // test runs on, already marked as failed.
        ASSERT_NE(written, 0) << path;
    }
    std::filesystem::path folder_;
};

TEST_F(CameraSourceTest, SyntheticCameraRepeatsItselfForASeedAndDiffersAcrossSeeds) {
    const cv::Mat print = MakePosterStandIn(2, {400, 283});
    // Builds a new camera for each call, so nothing but the seed can make two films differ.
    auto shoot = [&](std::uint32_t seed) {
        SyntheticCameraSettings settings;
        settings.seed = seed;
        settings.frameCount = 12;
        SyntheticCamera camera(print, settings);
        std::vector<std::uint8_t> all;
        CameraFrame frame;
        while (camera.Read(frame)) all.insert(all.end(), frame.pixels.begin(), frame.pixels.end());
        return all;
    };
    const auto first = shoot(4);
    // 12 frames of 640 by 480 pixels with 3 bytes each make 11,059,200 bytes, which also shows
    // that the camera stops after frameCount frames.
    EXPECT_EQ(first.size(), 12u * 640 * 480 * 3);
    EXPECT_EQ(first, shoot(4));
    EXPECT_NE(first, shoot(5));
}

// A camera that lets its full-size print go films a hand-held poster exactly as one that keeps
// it (from the halved copies), and a close-up that would need the print from its first halved
// copy: the same view, a little softer, and nothing reported.
TEST_F(CameraSourceTest, SyntheticCameraWithoutItsFullPrintFilmsCloseUpsFromItsHalvedCopy) {
    const cv::Mat print = MakePosterStandIn(3, {1600, 1131});  // wider than a hand-held view shows it
    HandPose handHeld, closeUp;
    handHeld.distance = 0.9;
    handHeld.tilt = 30;
    closeUp.distance = 0.2;
    const auto film = [&](const HandPose& pose, bool keepFullPrint) {
        SyntheticCameraSettings settings;
        // The same pose at both ends of the path holds the hand in place for the whole film.
        settings.path = HandPath({{0, pose}, {3, pose}});
        settings.frameCount = 3;
        settings.keepFullPrint = keepFullPrint;
        SyntheticCamera camera(print, settings);
        std::vector<std::uint8_t> all;
        CameraFrame frame;
        while (camera.Read(frame)) all.insert(all.end(), frame.pixels.begin(), frame.pixels.end());
        return all;
    };
    Log::Clear();
    // Equality is exact here: at this distance the full-size print plays no part in the picture.
    EXPECT_EQ(film(handHeld, false), film(handHeld, true));
    const std::vector<std::uint8_t> soft = film(closeUp, false), sharp = film(closeUp, true);
    ASSERT_EQ(soft.size(), sharp.size());
    // Shows that the close-up does draw on the full print when it is kept. Without this difference
    // the comparison below would prove nothing.
    EXPECT_NE(soft, sharp);
    // Quartered, so the softness and the noise average out and only where things are remains.
    const auto quartered = [](const std::vector<std::uint8_t>& frames) {
        // Wraps the first frame's bytes without copying them. The const_cast only satisfies the
        // constructor, as pyrDown just reads its source. Two halvings take 640 by 480 down to 160
        // by 120.
        cv::Mat first(480, 640, CV_8UC3, const_cast<std::uint8_t*>(frames.data())), half, quarter;
        cv::pyrDown(first, half);
        cv::pyrDown(half, quarter);
        return quarter;
    };
    // cv::abs of an unevaluated difference is computed as an absolute difference, so negative
    // values are not cut to 0 first. The [0] takes the mean of the blue channel alone.
    EXPECT_LT(cv::mean(cv::abs(quartered(soft) - quartered(sharp)))[0], 3.0) << "the same view";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(CameraSourceTest, SyntheticTruthPutsThePrintWhereItIsDrawn) {
    // A white print on black: inside the true quad is bright, just outside is the backdrop. The
    // second frame of each case is checked: in a fast pan read out row by row, the corners lie
    // where the skewed rows put them.
    cv::Mat print(300, 400, CV_8UC3, cv::Scalar(255, 255, 255));
    HandPose still;
    still.distance = 0.9;
    still.tilt = 40;
    still.tiltAxis = 30;
    still.roll = 20;
    still.shutter = 0.01;
    // Both copies start from the still pose. The rolled one gets only the row-by-row readout, so
    // it can serve as the pan's starting point.
    HandPose panned = still, rolled = still;
    panned.offsetX = 0.08;  // about 50 px in a frame
    panned.offsetY = 0.05;
    panned.readout = 0.9;
    rolled.readout = 0.9;
    const struct {
        const char* name;
        HandPose first, second;
        // Limits for skewPixels: a still hand must give exactly 0, the pan something from 35 to
        // 60.
        double skewLow, skewHigh;
    } cases[] = {{"still", still, still, 0.0, 0.0}, {"fast pan read row by row", rolled, panned, 35.0, 60.0}};
    for (const auto& c : cases) {
        SyntheticCameraSettings settings;
        settings.path = HandPath({{0, c.first}, {1, c.second}});
        SyntheticCamera camera(print, settings);
        CameraFrame frame;
        // The first frame shows the starting pose and is passed over; Truth() is asked after the
        // second read and describes that frame.
        ASSERT_TRUE(camera.Read(frame));
        ASSERT_TRUE(camera.Read(frame));
        const SyntheticTruth& truth = camera.Truth();
        EXPECT_NEAR(truth.viewAngle, 40.0, 2.5) << c.name;  // the pan moves the print off the view's axis
        EXPECT_GT(truth.fill, 0.05) << c.name;
        EXPECT_NEAR(truth.visible, 1.0, 0.02) << c.name;
        EXPECT_GE(truth.skewPixels, c.skewLow) << c.name;
        EXPECT_LE(truth.skewPixels, c.skewHigh) << c.name;

        const cv::Mat gray = GrayOf(frame);
        cv::Point2f centre(0, 0);
        // A quarter of each corner adds up to the average of the four.
        for (const ImagePoint& p : truth.corners) centre += cv::Point2f(p.x, p.y) * 0.25f;
        for (const ImagePoint& p : truth.corners) {
            const cv::Point2f corner(p.x, p.y), toCentre = centre - corner;
            const float length = std::hypot(toCentre.x, toCentre.y);
            // Steps 6 pixels from the corner along the line to the centre, one way and the other.
            // With the centre 30 across and 40 down the length is 50, so the step is 3.6 by 4.8.
            // The distance leaves room for blurred edges and rounding.
            const cv::Point2f inside = corner + toCentre * (6.0f / length), outside = corner - toCentre * (6.0f / length);
            // at() takes the row first, so y comes before x.
            EXPECT_GT(gray.at<uchar>(cvRound(inside.y), cvRound(inside.x)), 200) << c.name << ": inside corner " << corner;
            EXPECT_LT(gray.at<uchar>(cvRound(outside.y), cvRound(outside.x)), 200) << c.name << ": outside corner " << corner;
        }
    }
}

TEST_F(CameraSourceTest, HandOverThePrintHidesIt) {
    HandPose pose;
    pose.handCover = 1.0;
    SyntheticCameraSettings settings;
    settings.path = HandPath({{0, pose}});
    SyntheticCamera camera(MakePosterStandIn(2, {400, 283}), settings);
    CameraFrame frame;
    // A covered print does not stop the camera: the frame still arrives, and only the truth tells
    // that nothing of the print shows.
    ASSERT_TRUE(camera.Read(frame));
    EXPECT_LT(camera.Truth().visible, 0.01);
}

TEST_F(CameraSourceTest, SourcesThatCannotOpenAreLoggedAndReadNothing) {
    WriteBytes("not-a-video.mp4", "this is not a video");
    std::filesystem::create_directories(folder_ / "empty");
    // A device number not expected to exist, a file that is no video, and a folder without
    // pictures.
    const std::string names[] = {"device:97", (folder_ / "not-a-video.mp4").string(), (folder_ / "empty").string()};
    for (const std::string& name : names) {
        Log::Clear();
        std::unique_ptr<CameraSource> camera = OpenCamera(name, {});
        // A well-formed name gives a camera object even when its source fails to open, so a null
        // check is not enough and callers need IsOpen.
        ASSERT_TRUE(camera) << name;
        EXPECT_FALSE(camera->IsOpen()) << name;
        EXPECT_GE(Log::Count(LogLevel::Error), 1u) << name;
        CameraFrame frame;
        EXPECT_FALSE(camera->Read(frame)) << name;
    }
    Log::Clear();
    SyntheticCamera noPrint(cv::Mat(), {});
    EXPECT_FALSE(noPrint.IsOpen());
    EXPECT_TRUE(Log::Contains("no picture"));
}

// A video file plays through the capture module, loaded on this first open: its frames in
// order, at its frame rate, then the end.
TEST_F(CameraSourceTest, AVideoFilePlaysItsFramesThroughTheCaptureModule) {
    const std::string path = (folder_ / "clip.avi").string();
    {
        // The writer lives in its own block because its destructor finishes the file, which must
        // happen before the file is opened for reading.
        cv::VideoWriter writer(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25, cv::Size(160, 120));
        ASSERT_TRUE(writer.isOpened());
        // Blue steps through 0, 40, 80, 120 and 160, so each frame can be told from its
        // neighbours.
        for (int i = 0; i < 5; ++i) writer.write(cv::Mat(120, 160, CV_8UC3, cv::Scalar(40 * i, 100, 200)));
    }
    std::unique_ptr<CameraSource> camera = OpenCamera(path, {});
    // back() is reached only when an error was logged, since it may not be called on an empty
    // list.
    ASSERT_TRUE(camera && camera->IsOpen()) << (Log::Count(LogLevel::Error) ? Log::Texts(LogLevel::Error).back() : "");
    EXPECT_EQ(camera->Describe(), path);
    CameraFrame frame;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(camera->Read(frame)) << "frame " << i;
        EXPECT_EQ(frame.width, 160);
        EXPECT_EQ(frame.height, 120);
        EXPECT_EQ(frame.index, i);
        // At 25 frames a second, frame 3 is due at 0.12 seconds.
        EXPECT_DOUBLE_EQ(frame.timeSeconds, i / 25.0);
        // Motion JPEG is lossy, hence the tolerance of 8. It is far below the step of 40, so a
        // repeated or skipped frame would still show.
        EXPECT_NEAR(frame.pixels[0], 40 * i, 8) << "blue of the first pixel";
        EXPECT_NEAR(frame.pixels[2], 200, 8) << "red";
    }
    EXPECT_FALSE(camera->Read(frame)) << "the end of the video";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(CameraSourceTest, NamesThatMeanNothingGiveNoCamera) {
    // Unlike sources that fail to open, these names give no object at all: a device that is no
    // number, a negative one, a seed that is no number, and a path that does not exist.
    const std::string names[] = {"device:x", "device:-1", "synthetic:seven", (folder_ / "missing").string()};
    for (const std::string& name : names) {
        Log::Clear();
        EXPECT_EQ(OpenCamera(name, MakePosterStandIn(1, {200, 150})), nullptr) << name;
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << name;
    }
    EXPECT_NE(OpenCamera("synthetic:7", MakePosterStandIn(1, {200, 150})), nullptr);
}

TEST_F(CameraSourceTest, FolderPlaysPicturesInNameOrderAndSkipsBrokenOnes) {
    // The files are written out of name order and each has its own width, so the list of widths
    // shows the order of play.
    WritePicture("b.png", 30, 20, {1, 1, 1});
    WritePicture("a.png", 10, 20, {1, 1, 1});
    WritePicture("c.jpg", 40, 20, {1, 1, 1});
    // Sorts between b.png and c.jpg, so the camera has to go on after a failure in the middle.
    WriteBytes("b2.png", "\x89PNG broken");
    WriteBytes("notes.txt", "not a picture");
    ImageFolderCamera camera(folder_);
    ASSERT_TRUE(camera.IsOpen());
    std::vector<int> widths;
    CameraFrame frame;
    while (camera.Read(frame)) widths.push_back(frame.width);
    EXPECT_EQ(widths, (std::vector<int>{10, 30, 40}));
    // The text file must be passed over silently, or the count would be 2.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << "the broken picture";
}

TEST_F(CameraSourceTest, PicturesLoadAsBgr) {
    WritePicture("red.png", 3, 2, {255, 0, 0});
    const cv::Mat picture = LoadPicture((folder_ / "red.png").string());
    ASSERT_EQ(picture.type(), CV_8UC3);
    ASSERT_EQ(picture.size(), cv::Size(3, 2));
    // Red was written as RGB 255, 0, 0, so it reads back with 255 in the last channel. Row 1,
    // column 2 is the last pixel.
    EXPECT_EQ(picture.at<cv::Vec3b>(1, 2), cv::Vec3b(0, 0, 255));
}

TEST_F(CameraSourceTest, CorruptOrMissingPictureFilesAreLogged) {
    // The full 8-byte PNG signature is present, so the file looks like a PNG and fails only when
    // its contents are decoded.
    WriteBytes("corrupt.png", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage");
    for (const std::filesystem::path& path : {folder_ / "corrupt.png", folder_ / "missing.png"}) {
        Log::Clear();
        EXPECT_TRUE(LoadPicture(path.string()).empty());
        EXPECT_TRUE(Log::Contains(path.string())) << "the error names the file";
    }
}

}  // namespace
}  // namespace orv::vision
