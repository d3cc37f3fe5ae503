// Dropdown values from code and from its shown list; wrong indices are refused.

#include "engine/ui/Dropdown.h"
#include "engine/ui/DropdownList.h"
#include "tests/engine/ui/ControlsScene.h"

namespace orv {
namespace {

using test::ControlsTest;
using CallList = std::vector<std::string>;

TEST_F(ControlsTest, DropdownValuesChangeTheCaptionAndCallTheBindings) {
    Dropdown& dropdown = t.Get<Dropdown>("Canvas/Dropdown");
    Text& caption = t.Get<Text>("Canvas/Dropdown/Caption");
    EXPECT_EQ(caption.text, "Korean");

    int heard = -1;
    struct Listener {
        int* heard;
        void On(int v) { *heard = v; }
    } listener{&heard};
    dropdown.valueChanged.Subscribe<&Listener::On>(&listener);

    dropdown.SetValue(1);
    EXPECT_EQ(caption.text, "English");
    EXPECT_EQ(Calls(), (CallList{"TakeInt(1)"}));
    EXPECT_EQ(heard, 1);
    dropdown.SetValue(1);  // no change, no call
    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(caption.text, "French");
    EXPECT_EQ(Calls(), CallList{});

    Log::Clear();
    for (int wrong : {3, -1, 100}) {
        dropdown.SetValue(wrong);
        EXPECT_EQ(dropdown.value(), 2) << wrong;
    }
    EXPECT_EQ(Calls(), CallList{});
    EXPECT_EQ(Log::Count(LogLevel::Error), 3u);
    EXPECT_TRUE(Log::Contains("Dropdown on 'Dropdown': value 3 is not an option index (3 options); kept 2"));

    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption.text, "");
    dropdown.SetValue(0);  // no options: no index is valid
    EXPECT_EQ(Log::Count(LogLevel::Error), 4u);
    dropdown.AddOptions({"Korean", "English"});
    EXPECT_EQ(caption.text, "Korean");
    dropdown.SetValue(1);
    EXPECT_EQ(Calls(), (CallList{"TakeInt(1)"}));
}

TEST_F(ControlsTest, ClickingTheDropdownShowsItsOptionsAndClickingOneSelectsIt) {
    Dropdown& dropdown = t.Get<Dropdown>("Canvas/Dropdown");
    t.Tap({640, 560});
    ASSERT_TRUE(dropdown.isShown());
    // The list hangs under the dropdown (y 540 down), 30 per option, on top of the slider.
    const Rect list = t.Get<RectTransform>("Canvas/Dropdown Blocker/Dropdown List").screenRect();
    EXPECT_EQ(list.min, (Vec2{540, 450}));
    EXPECT_EQ(list.max, (Vec2{740, 540}));
    EXPECT_EQ(t.Get<Text>("Canvas/Dropdown Blocker/Dropdown List/Item 2: French/Label").text, "French");

    t.Tap({600, 460});  // the third option
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_FALSE(dropdown.isShown());
    EXPECT_EQ(Calls(), (CallList{"TakeInt(2)"}));
    EXPECT_EQ(t->Find("Canvas/Dropdown Blocker/Dropdown List"), nullptr);  // removed at the end of that frame
    EXPECT_EQ(t->Find("Canvas/Dropdown Blocker"), nullptr);
}

TEST_F(ControlsTest, AClickOutsideAShownListClosesItAndReachesNothingElse) {
    Dropdown& dropdown = t.Get<Dropdown>("Canvas/Dropdown");
    t.Tap({640, 560});
    ASSERT_TRUE(dropdown.isShown());
    t.Tap({240, 360});  // where the button is
    EXPECT_FALSE(dropdown.isShown());
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(Calls(), CallList{});

    t.Tap({640, 560});
    t.Tap({640, 560});  // the dropdown itself toggles it closed again
    EXPECT_FALSE(dropdown.isShown());

    dropdown.Show();
    t->Find("Canvas/Dropdown")->SetActive(false);  // disabling hides the list
    EXPECT_FALSE(dropdown.isShown());
}

TEST_F(ControlsTest, AShownListGoesWithItsDropdown) {
    t.Get<Dropdown>("Canvas/Dropdown").Show();
    t->Destroy(*t->Find("Canvas/Dropdown"));
    t.Step(2);  // the dropdown goes at the end of the first frame, its list in the next
    EXPECT_EQ(t->Find("Canvas/Dropdown Blocker"), nullptr);
    EXPECT_EQ(t.ui().Raycast({100, 100}), nullptr);

    // A whole scene torn down with a list shown.
    ASSERT_TRUE(t.LoadScene("Again", test::kControlsScene));
    t.Get<Dropdown>("Canvas/Dropdown").Show();
    ASSERT_TRUE(t.LoadScene("Once more", test::kControlsScene));
    t.Step(2);
    EXPECT_EQ(t->Find("Canvas/Dropdown Blocker"), nullptr);
    EXPECT_FALSE(t.Get<Dropdown>("Canvas/Dropdown").isShown());
}

TEST(Dropdown, ASceneValueOutsideTheOptionsIsLoggedAndReset) {
    test::UiTestWorld t;
    ASSERT_TRUE(t.LoadScene("D", R"({"objects": [{"id": 1, "name": "D", "components": [
        {"type": "Dropdown", "fields": {"options": ["a", "b"], "value": 7}}]}]})"));
    EXPECT_EQ(t.Get<Dropdown>("D").value(), 0);
    EXPECT_TRUE(Log::Contains("Dropdown on 'D': value 7 is not an option index (0..1); using 0"));
}

TEST(Dropdown, OutsideACanvasItsListCannotShow) {
    test::UiTestWorld t;
    SceneObject& object = t->CreateObject("Loose");
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.AddOptions({"a"});
    dropdown.Show();
    EXPECT_FALSE(dropdown.isShown());
    EXPECT_TRUE(Log::Contains("Dropdown on 'Loose' is not under a canvas; its list cannot show"));
}

}  // namespace
}  // namespace orv
