// The default headless run, the tour, in both languages on a camera that holds still over the
// poster (a folder of one picture repeated): every step arrives, the poster already in view
// is found, a screenshot and a contact sheet are written, and every text on every screenshot
// reaches a contrast of 4.5:1 against what surrounds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include <unistd.h>

#include "backends/image/ImageFile.h"
#include "cmd/orvanta-contrast/TextContrast.h"
#include "cmd/orvanta/AppHost.h"
#include "engine/diag/Log.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/cmd/orvanta/TourCamera.h"

namespace orv {
namespace {

// The glyph boxes of a text on screen, in screenshot pixels, grouped by colour (rich-text tags
// colour parts of a text), cut to the mask the text scrolls in.
std::map<std::array<int, 3>, std::vector<PixelRegion>> GlyphBoxes(const UiElement& element, Text& text, int screenHeight) {
    std::map<std::array<int, 3>, std::vector<PixelRegion>> boxes;
    const TextLayout* layout = text.Layout(element.layout.size);
    if (!layout) return boxes;
    const Vec2 origin = element.layout.ToScreen(element.layout.localRect().min);
    for (const GlyphQuad& glyph : layout->glyphs) {
        Vec2 min = origin + glyph.rect.min * element.layout.scale, max = origin + glyph.rect.max * element.layout.scale;
        if (element.clipped) {
            min = glm::max(min, element.clip.min);
            max = glm::min(max, element.clip.max);
        }
        if (max.x <= min.x || max.y <= min.y) continue;
        const std::array<int, 3> key{static_cast<int>(glyph.color.r * 255 + 0.5f), static_cast<int>(glyph.color.g * 255 + 0.5f),
                                     static_cast<int>(glyph.color.b * 255 + 0.5f)};
        boxes[key].push_back({static_cast<int>(min.x), screenHeight - static_cast<int>(max.y),
                              static_cast<int>(max.x - min.x + 0.5f), static_cast<int>(max.y - min.y + 0.5f)});
    }
    return boxes;
}

// Whether the text is on top at its centre: what the UI would take a press there on is the text,
// one of its ancestors or something beside it under the same parent, not a band or panel laid
// over it (those dim it on purpose).
bool OnTop(World& world, const Text& text, Vec2 centre) {
    const Graphic* hit = world.system<UiSystem>().Raycast(centre);
    if (!hit) return true;
    const Transform* parent = text.transform().parent();
    for (const Transform* up = &hit->transform(); up; up = up->parent())
        if (up == &text.transform() || up == parent) return true;
    for (const Transform* up = parent; up; up = up->parent())
        if (up == &hit->transform()) return true;
    return false;
}

// Every text on a screenshot that is on top, measured, with those below 4.5:1 noted.
struct Legibility {
    int measured = 0;
    std::vector<std::string> seen;   // "<screenshot>/<object>" of each text measured
    std::vector<std::string> faint;  // "<screenshot>: <object> '<text>' <ratio>"

    void Check(const std::string& label, World& world, const Image& shot) {
        for (const UiElement& element : CollectUiElements(world)) {
            auto* text = dynamic_cast<Text*>(element.graphic);
            if (!text || text->text.empty() || element.alpha < 0.99f) continue;
            const Rect r = element.layout.screenRect();
            if (!OnTop(world, *text, (r.min + r.max) * 0.5f)) continue;
            for (const auto& [rgb, boxes] : GlyphBoxes(element, *text, shot.height)) {
                const Color color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
                const auto reading = MeasureGlyphContrast(shot, boxes, color);
                if (!reading) continue;
                ++measured;
                seen.push_back(label + "/" + text->sceneObject().name());
                if (reading->ratio < 4.5)
                    faint.push_back(label + ": " + text->sceneObject().name() + " '" + text->text.substr(0, 40) + "' " +
                                    std::to_string(reading->ratio));
            }
        }
    }
};

class TourTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        folder = std::filesystem::temp_directory_path() / ("orvanta-tour-" + std::to_string(getpid()) + "-" + GetParam());
        std::filesystem::remove_all(folder);
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A camera that holds still: 20 copies of one picture.
    std::string StillCamera(const Image& frame) { return orv::StillCamera(folder / "camera", frame); }

    // Runs the tour to its end on `camera`, checking every screenshot's texts.
    std::unique_ptr<AppHost> Tour(const std::string& camera) {
        const ParsedOptions parsed = ParseOptions(
            {"--headless", "--lang", GetParam(), "--camera", camera, "--screenshot-dir", (folder / "shots").string()});
        EXPECT_TRUE(parsed.options && parsed.options->tour);
        if (!parsed.options) return nullptr;
        std::unique_ptr<AppHost> host = AppHost::Create(*parsed.options);
        if (!host) return nullptr;
        host->tour()->Observe(
            [&](const std::string& label, World& world, const Image& shot) { legibility.Check(label, world, shot); });
        exitCode = host->Run();
        for (const std::string& text : legibility.faint) ADD_FAILURE() << text;
        return host;
    }

    std::filesystem::path folder;
    Legibility legibility;
    int exitCode = -1;
};

TEST_P(TourTest, WalksEveryScreenFindsThePosterAlreadyInViewAndEveryTextIsLegible) {
    const std::optional<Image> poster = LoadImageFile((BuiltContent() / "Textures/Poster/Poster.png").string());
    ASSERT_TRUE(poster);
    const std::unique_ptr<AppHost> host = Tour(StillCamera(SteadyFrame(*poster)));
    ASSERT_TRUE(host);

    const std::vector<std::string> expected{
        "intro", "menu", "start", "language", "main-menu", "camera-notice", "notice-closed", "poster", "poster-found", "popup",
        "narration", "card-band", "card-turned", "card-band-closed", "quiz", "quiz-right", "main-menu-again", "puzzle",
        "puzzle-back", "home", "globe-start", "globe", "globe-country", "globe-whole", "globe-home", "coloring-start",
        "coloring", "coloring-started", "coloring-coach", "coloring-home", "settings-gate", "settings-home",
        "passport-start", "passport", "passport-home", "close-question"};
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
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "09-poster-found.png"));
    ASSERT_FALSE(host->tour()->contactSheet().empty());
    EXPECT_TRUE(LoadImageFile(host->tour()->contactSheet().string()));
    EXPECT_GE(legibility.measured, 30);
}

// White is the worst picture behind white text: the search hint still reads. The poster never
// comes, so the tour stops there, says so, still writes its contact sheet, and the run fails.
TEST_P(TourTest, OnAWhiteCameraTheSearchHintReadsAndTheTourStopsWhereThePosterDoesNotCome) {
    const std::unique_ptr<AppHost> host = Tour(StillCamera(Image::Filled(640, 480, Color{1, 1, 1, 1})));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->tour()->done().back(), "poster");
    EXPECT_TRUE(Log::Contains("Tour: 09-poster-found did not come within 1200 frames; the tour ends here"));
    EXPECT_TRUE(host->finished());
    EXPECT_EQ(exitCode, AppHost::kTourStoppedExitCode);
    EXPECT_FALSE(host->tour()->contactSheet().empty());
    const auto& seen = legibility.seen;
    EXPECT_NE(std::find(seen.begin(), seen.end(), "08-poster/Hint"), seen.end()) << "the hint was on screen and measured";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TourTest, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
