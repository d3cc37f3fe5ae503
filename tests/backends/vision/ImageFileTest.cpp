// A target picture read straight to gray has exactly the pixels of its colour picture converted
// to gray, whatever channels the file holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <opencv2/imgproc.hpp>
#include <stb_image_write.h>

#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/diag/Log.h"

namespace orv::vision {
namespace {

TEST(VisionImageFile, GrayPicturesMatchTheirColourPicturesInGray) {
    Log::SetEcho(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orvanta-gray-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    cv::Mat rgb;
    cv::cvtColor(MakePosterStandIn(5, {123, 77}), rgb, cv::COLOR_BGR2RGB);
    cv::Mat rgba;
    cv::cvtColor(rgb, rgba, cv::COLOR_RGB2RGBA);
    rgba.col(3).setTo(cv::Scalar(10, 20, 30, 40));  // a column with little alpha: alpha is ignored
    for (const cv::Mat& picture : {rgb, rgba}) {
        SCOPED_TRACE(picture.channels());
        const std::string path = (dir / ("picture" + std::to_string(picture.channels()) + ".png")).string();
        ASSERT_NE(stbi_write_png(path.c_str(), picture.cols, picture.rows, picture.channels(), picture.data,
                                 static_cast<int>(picture.step)),
                  0);
        cv::Mat expected;
        cv::cvtColor(LoadPicture(path), expected, cv::COLOR_BGR2GRAY);
        const cv::Mat gray = LoadGrayPicture(path);
        ASSERT_EQ(gray.type(), CV_8UC1);
        ASSERT_EQ(gray.size(), expected.size());
        EXPECT_EQ(cv::norm(gray, expected, cv::NORM_INF), 0.0);
    }
    Log::Clear();
    EXPECT_TRUE(LoadGrayPicture((dir / "absent.png").string()).empty());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orv::vision
