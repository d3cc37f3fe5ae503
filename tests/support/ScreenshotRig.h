#pragma once
// What a screenshot test needs to draw a world as the app does: an offscreen display, a font on
// the world's UI and the app's frame renderer. Header only: tests that use it link the host.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backends/headless/HeadlessDisplay.h"
#include "backends/headless/PngWriter.h"
#include "backends/text/FreeTypeFont.h"
#include "cmd/orvanta/FrameRenderer.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace orv::test {

struct ScreenshotRig {
    // Call under ASSERT_NO_FATAL_FAILURE: it fails the test when there is no display or font.
    void Open(World& world, const std::filesystem::path& content, const FontFiles& fonts = DefaultFontFiles()) {
        display = HeadlessDisplay::Create();
        ASSERT_TRUE(display);
        font = FreeTypeFont::Load(fonts);
        ASSERT_TRUE(font);
        world.system<UiSystem>().SetFont(font.get());
        renderer.emplace(display->Device(), content);
    }
    // The world drawn now; written to `png` when it is not empty.
    Image Shot(World& world, const std::string& png = {}) {
        renderer->Render(world);
        const Image image = display->Device().ReadPixels();
        if (!png.empty()) {
            EXPECT_TRUE(WritePng(png, image)) << png;
        }
        return image;
    }

    std::unique_ptr<HeadlessDisplay> display;
    std::unique_ptr<FreeTypeFont> font;
    std::optional<FrameRenderer> renderer;
};

}  // namespace orv::test
