// The card pole drawn offscreen by the real renderer over the printed poster, opened from a
// country's popup: the pictures are written beside the test for review; the checks make sure
// each turn arrow is drawn on top where it can be pressed.

#include "app/carousel/PollCtrl.h"
#include "tests/app/poster/PrintedPoster.h"
#include "tests/app/poster/PosterWorld.h"
#include "tests/support/PixelCount.h"
#include "tests/support/ScreenshotRig.h"

namespace orv {
namespace {

class CarouselScreenshots : public test::PosterWorld {
protected:
    void SetUp() override {
        test::PosterWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(rig_.Open(world(), test::Content()));
        test::AddPrintedPoster(world());
        tracking->See();
        t->Step();
    }
    Image Shot(const std::string& name) {
        return rig_.Shot(world(), std::string(ORVANTA_CAROUSEL_SHOT_DIR) + "/carousel-" + language + "-" + name + ".png");
    }

    test::ScreenshotRig rig_;
};

TEST_P(CarouselScreenshots, ThePoleWithItsArrows) {
    PressCountry(7);
    TapUi(Named("UICanvas/FinishParent7/Cards_Btn"));
    t->Step(30);
    const Image pole = Shot("pole");
    const PollCtrl& carousel = *PollCtrl::GetInstance(world());
    const auto purple = [](int r, int g, int b) { return b > r + 30 && b > g + 30 && r > 100; };  // the arrows' disc
    for (const Ref<BoxCollider>& button : carousel.TurnBox) {
        const Vec3 arrow = Camera::Main(world())->WorldToScreenPoint(button->transform().Find("Arrow")->position());
        EXPECT_GT(test::CountPixels(pole, {arrow.x, arrow.y}, 30, purple), 400)
            << button->sceneObject().name() << ": its arrow is drawn whole, over the cards and the print";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CarouselScreenshots, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
