// The default headless run, the tour, in both languages on a camera that holds still over the
// poster (a folder of one picture repeated): every step arrives, the poster already in view
// is found, a screenshot and a contact sheet are written, and every text on every screenshot
// reaches a contrast of 4.5:1 against what surrounds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <unistd.h>

#include "backends/gl/ImageFile.h"
#include "backends/headless/PngWriter.h"
#include "cmd/orvanta-contrast/TextContrast.h"
#include "cmd/orvanta/AppHost.h"
#include "engine/core/Log.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace orv {
namespace {

std::filesystem::path BuiltContent() {
    const char* dir = std::getenv("ORVANTA_CONTENT_DIR");
    return dir ? dir : ORVANTA_DEFAULT_CONTENT_DIR;
}

// The poster seen from straight above, filling most of a 640x480 frame on a grey table.
Image SteadyFrame(const Image& poster) {
    Image frame = Image::Filled(640, 480, Color{0.45f, 0.43f, 0.40f, 1.0f});
    const int width = 560, height = width * poster.height / poster.width;
    const int left = (640 - width) / 2, top = (480 - height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* from = poster.At(x * poster.width / width, y * poster.height / height);
            std::copy_n(from, 3, frame.At(left + x, top + y));
        }
    return frame;
}

// The rectangle a text is seen in, in screenshot pixels: its own, cut to the mask it scrolls in.
PixelRegion SeenRegion(const Text& text, int screenHeight) {
    Rect r = text.sceneObject().GetComponent<RectTransform>()->screenRect();
    for (Transform* up = text.transform().parent(); up; up = up->parent())
        if (up->sceneObject().GetComponent<RectMask>()) {
            const Rect mask = up->sceneObject().GetComponent<RectTransform>()->screenRect();
            r.min = {std::max(r.min.x, mask.min.x), std::max(r.min.y, mask.min.y)};
            r.max = {std::min(r.max.x, mask.max.x), std::min(r.max.y, mask.max.y)};
        }
    return {static_cast<int>(r.min.x), screenHeight - static_cast<int>(r.max.y), static_cast<int>(r.max.x - r.min.x),
            static_cast<int>(r.max.y - r.min.y)};
}

class TourTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        folder = std::filesystem::temp_directory_path() / ("orvanta-tour-" + std::to_string(getpid()) + "-" + GetParam());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "camera");
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        const std::optional<Image> poster = LoadImageFile((BuiltContent() / "Textures/Poster/Poster.png").string());
        ASSERT_TRUE(poster);
        const Image frame = SteadyFrame(*poster);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(WritePng((folder / "camera" / ("frame-" + std::to_string(100 + i) + ".png")).string(), frame));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_P(TourTest, WalksEveryScreenFindsThePosterAlreadyInViewAndEveryTextIsLegible) {
    const ParsedOptions parsed = ParseOptions({"--headless", "--lang", GetParam(), "--camera", (folder / "camera").string(),
                                               "--screenshot-dir", (folder / "shots").string()});
    ASSERT_TRUE(parsed.options && parsed.options->tour);
    std::unique_ptr<AppHost> host = AppHost::Create(*parsed.options);
    ASSERT_TRUE(host);
    std::map<std::string, std::vector<std::string>> faint;  // screenshot -> texts below 4.5:1
    int measured = 0;
    host->tour()->Observe([&](const std::string& label, World& world, const Image& shot) {
        for (Text* text : world.FindComponents<Text>()) {
            if (text->text.empty() || !text->enabled()) continue;
            const auto reading = MeasureTextContrast(shot, SeenRegion(*text, shot.height));
            if (!reading) continue;
            ++measured;
            if (reading->ratio < 4.5)
                faint[label].push_back(text->sceneObject().name() + " '" + text->text.substr(0, 40) + "' " +
                                       std::to_string(reading->ratio));
        }
    });
    host->Run();

    const std::vector<std::string> expected{
        "intro", "menu", "start", "language", "main-menu", "camera-notice", "poster", "poster-found", "popup",
        "narration", "popup-closed", "main-menu-again", "puzzle", "puzzle-back", "home", "close-question"};
    const std::vector<std::string>& done = host->tour()->done();
    // Modes built later add steps: the walk holds these, in this order.
    std::vector<std::string> walked;
    std::copy_if(done.begin(), done.end(), std::back_inserter(walked),
                 [&](const std::string& step) { return std::find(expected.begin(), expected.end(), step) != expected.end(); });
    EXPECT_EQ(walked, expected);
    if (walked != expected)
        for (const LogLine& line : Log::Lines())
            if (line.level >= LogLevel::Warning || line.text.rfind("Tour", 0) == 0) ADD_FAILURE() << "log: " << line.text;
    EXPECT_TRUE(Log::Contains("OnFound targtet name: Poster")) << "the still camera's poster was found";
    EXPECT_TRUE(host->finished());
    EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "08-poster-found.png"));
    ASSERT_FALSE(host->tour()->contactSheet().empty());
    EXPECT_TRUE(LoadImageFile(host->tour()->contactSheet().string()));

    EXPECT_GT(measured, 40);
    for (const auto& [shot, texts] : faint)
        for (const std::string& text : texts) ADD_FAILURE() << shot << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TourTest, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
