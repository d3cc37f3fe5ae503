// The puzzle drawn offscreen by the real renderer at 4:3 and 16:9: the grey board with its cut
// lines and a jigsaw piece on offer, then the finished picture under the reward popup. The
// pictures are written beside the test for review; the checks make sure a child sees where
// pieces go and gets a piece big enough for a finger.

#include "backends/headless/HeadlessDisplay.h"
#include "backends/headless/PngWriter.h"
#include "backends/text/FreeTypeFont.h"
#include "cmd/orvanta/FrameRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/app/puzzle/PuzzleScene.h"
#include "tests/support/PixelCount.h"

namespace orv {
namespace {

class PuzzleScreenshots : public test::PuzzleScene {
protected:
    // One display and font for every world the test opens; the renderer is made per world.
    void Prepare() {
        renderer_.reset();
        if (!display_) display_ = HeadlessDisplay::Create();
        ASSERT_TRUE(display_);
        if (!font_) font_ = FreeTypeFont::Load(DefaultFontFiles());
        ASSERT_TRUE(font_);
        world().system<UiSystem>().SetFont(font_.get());
        renderer_.emplace(display_->Device(), test::Content());
    }
    Image Shot(const std::string& name) {
        renderer_->Render(world());
        const Image image = display_->Device().ReadPixels();
        EXPECT_TRUE(WritePng(std::string(ORVANTA_PUZZLE_SHOT_DIR) + "/puzzle-" + GetParam() + "-" + name + ".png", image));
        return image;
    }
    static bool Grey(int r, int g, int b) { return std::abs(r - g) < 6 && std::abs(g - b) < 6; }

    std::unique_ptr<HeadlessDisplay> display_;
    std::unique_ptr<FreeTypeFont> font_;
    std::optional<FrameRenderer> renderer_;
};

TEST_P(PuzzleScreenshots, TheGreyBoardAPieceOnOfferAndTheFinishedPicture) {
    const struct {
        int width, height;
        const char* name;
    } sizes[] = {{1024, 768, "4x3"}, {1280, 720, "16x9"}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(Open(size.width, size.height));
        ASSERT_NO_FATAL_FAILURE(Prepare());
        t->Step(30);  // the offered piece has turned in
        const Image board = Shot(std::string(size.name) + "-board");
        const Vec2 middle = ScreenOf(*world().Find("Collider5"));
        EXPECT_GT(test::CountPixels(board, middle, 30, Grey), 3000) << "the board shows the picture in grey";
        // Across the piece on offer: the pixels that are neither grey nor the page's background.
        const Vec2 piece = ScreenOf(Offered()->sceneObject());
        int across = 0;
        for (int x = 0; x < board.width; ++x)
            across += test::CountPixels(board, {static_cast<float>(x), piece.y}, 0, [](int r, int g, int b) {
                const bool background = std::abs(r - 0xe8) < 8 && std::abs(g - 0xf4) < 8 && std::abs(b - 0xfb) < 8;
                return !background && !Grey(r, g, b);
            });
        EXPECT_GT(across, 120) << "the piece on offer is in colour and wider than a finger";

        SolveAll();
        t->Step(30);
        const Image done = Shot(std::string(size.name) + "-done");
        EXPECT_NE(world().Find("Puzzle/RewardLayer/Reward/FinishParent1"), nullptr) << "the reward popup is open";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PuzzleScreenshots, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
