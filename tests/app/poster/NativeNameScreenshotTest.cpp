// Every country's popup title drawn offscreen by the real renderer, after a press on the real main
// scene: the name with the written form in its own script beside it. The titles are stacked into
// one picture per language beside the test for review (and one whole popup); the check makes
// sure the written form is drawn where it is shown and nothing is drawn where it is not.

#include "tests/app/poster/PosterWorld.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Text.h"
#include "tests/support/ScreenshotRig.h"

namespace orv {
namespace {

class NativeNameShots : public test::PosterWorld {
protected:
    void SetUp() override {
        test::PosterWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(rig_.Open(world(), test::Content(), ContentFontFiles(test::Content())));
        rig_.font->Shape("中国", 20, FontStyle::Regular);  // opens the fallbacks
        ASSERT_EQ(rig_.font->FaceCount(), 3) << "the content folder ships the fallback fonts";
        tracking->See();
        t->Step();
    }
    std::string Path(const std::string& name) const {
        return std::string(ORVANTA_POSTER_SHOT_DIR) + "/" + name + "-" + language + ".png";
    }

    test::ScreenshotRig rig_;
};

// Pixels in the colour of the written form (#8a5a2e and its antialiased edges on the frame).
bool WrittenFormInk(const std::uint8_t* p) {
    return std::abs(p[0] - 0x8a) < 24 && std::abs(p[1] - 0x5a) < 24 && std::abs(p[2] - 0x2e) < 24;
}

TEST_P(NativeNameShots, EveryTitleShowsTheWrittenFormWhereItDiffersFromTheName) {
    Image sheet;
    for (int country = 1; country <= 21; ++country) {
        SCOPED_TRACE(country);
        PressCountry(country);
        t->Step(70);
        SceneObject& popup = Named("UICanvas/FinishParent" + std::to_string(country));
        SceneObject& title = popup.transform().Find("Title")->sceneObject();
        const bool shown = title.GetComponent<Text>()->text.find("<color=") != std::string::npos;
        const Image shot = rig_.Shot(world(), country == 16 ? Path("native-name-popup") : "");

        const Rect r = title.GetComponent<RectTransform>()->screenRect();
        const int x0 = std::max(0, static_cast<int>(r.min.x)), x1 = std::min(shot.width, static_cast<int>(r.max.x));
        const int top = std::max(0, shot.height - static_cast<int>(r.max.y));
        const int bottom = std::min(shot.height, shot.height - static_cast<int>(r.min.y));
        ASSERT_GT(x1 - x0, 0);
        ASSERT_GT(bottom - top, 0);
        if (sheet.Empty()) sheet = Image::Filled(x1 - x0, (bottom - top) * 21, {1, 1, 1, 1});
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < x1; ++x) {
                ink += WrittenFormInk(shot.At(x, y));
                if (x - x0 < sheet.width)
                    std::copy_n(shot.At(x, y), 4, sheet.At(x - x0, (country - 1) * (bottom - top) + y - top));
            }
        if (shown) EXPECT_GT(ink, 150) << "the written form is drawn";
        else EXPECT_LT(ink, 20) << "nothing beside a name that is already the country's own";

        TapUi(popup.transform().Find("Close")->sceneObject());
        t->Step();
    }
    EXPECT_TRUE(WritePng(Path("native-names"), sheet));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NativeNameShots, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace orv
