// Slider values: set from code and by dragging, clamped, rounded, reported to bindings.

#include <cmath>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/ControlsScene.h"

namespace orv {
namespace {

using test::ControlsTest;
using CallList = std::vector<std::string>;

// The track runs from x 440 to 840, so one unit of the 0..10 range is 40 pixels and x 540 gives
// (540 - 440) / 40 = 2.5. Fill and handle show the value through their anchors, as a fraction of
// the range.
TEST_F(ControlsTest, DraggingAlongTheSliderSetsTheValueAndItsVisuals) {
    Slider& slider = t.Get<Slider>("Canvas/Slider");
    RectTransform& fill = t.Get<RectTransform>("Canvas/Slider/Fill Area/Fill");
    RectTransform& handle = t.Get<RectTransform>("Canvas/Slider/Handle Area/Handle");
    EXPECT_EQ(fill.anchorMax.x, 0.5f);  // the scene's value 5 of 0..10
    EXPECT_EQ(handle.anchorMin.x, 0.5f);

    // A press on the track jumps there; the drag follows; beyond the ends it stops at them.
    t.Touch(InputEventKind::TouchDown, {540, 360});
    EXPECT_EQ(slider.value(), 2.5f);
    // One change makes two calls, one with the new value and one with a fixed text. Calls() also
    // empties the record, so the next check sees just what came after this one.
    EXPECT_EQ(Calls(), (CallList{"TakeFloat(2.500000)", "TakeString(slid)"}));
    t.Touch(InputEventKind::TouchMove, {740, 365});
    EXPECT_EQ(slider.value(), 7.5f);
    t.Touch(InputEventKind::TouchMove, {1000, 300});
    EXPECT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(fill.anchorMax.x, 1.0f);
    EXPECT_EQ(handle.anchorMin.x, 1.0f);
    EXPECT_EQ(handle.anchorMax.x, 1.0f);
    t.Touch(InputEventKind::TouchMove, {1100, 300});  // still at the end: no new call
    t.Touch(InputEventKind::TouchUp, {0, 300});
    EXPECT_EQ(slider.value(), 10.0f);  // the release does not move it
    EXPECT_EQ(Calls(), (CallList{"TakeFloat(7.500000)", "TakeString(slid)", "TakeFloat(10.000000)", "TakeString(slid)"}));

    // A press on the handle keeps the grab point: no jump to the pointer.
    slider.SetValue(5);
    Calls();
    // At value 5 the handle stands at x 640, so this press grabs it 5 pixels right of its middle.
    // The move to 745 then counts as 740, which is 7.5 and not 7.625.
    t.Touch(InputEventKind::TouchDown, {645, 360});
    EXPECT_EQ(slider.value(), 5.0f);
    t.Touch(InputEventKind::TouchMove, {745, 360});
    EXPECT_EQ(slider.value(), 7.5f);
    t.Touch(InputEventKind::TouchUp, {745, 360});

    // Not interactable: presses and drags leave it alone.
    slider.interactable = false;
    // On an interactable slider the press at 450 would give 0.25 and the drag would end at 9.
    t.Drag({450, 360}, {800, 360});
    EXPECT_EQ(slider.value(), 7.5f);
}

// x 540 is a quarter along the track, so counted from the right it is 0.75 of the range, and the
// fill starts at anchor 0.25. Going upwards, y 350 is 10 of 40 pixels, again a quarter.
TEST_F(ControlsTest, ReversedAndVerticalSlidersCountFromTheirOtherEnd) {
    Slider& slider = t.Get<Slider>("Canvas/Slider");
    slider.direction = SliderDirection::RightToLeft;
    t.Tap({540, 360});
    EXPECT_EQ(slider.value(), 7.5f);
    EXPECT_EQ(t.Get<RectTransform>("Canvas/Slider/Fill Area/Fill").anchorMin.x, 0.25f);

    slider.direction = SliderDirection::BottomToTop;  // 40 high: 340..380
    t.Tap({640, 350});
    EXPECT_EQ(slider.value(), 2.5f);
}

TEST_F(ControlsTest, SliderValuesAreClampedRoundedAndNumbers) {
    struct Case {
        const char* label;
        float min, max;
        bool whole;
        float set;
        float expected;
        // Whether SetValue must call the bindings: a result equal to the starting 5 stays silent.
        bool changes;
    };
    const Case cases[] = {
        {"inside the range", 0, 10, false, 3.25f, 3.25f, true},
        {"above the range", 0, 10, false, 12, 10, true},
        {"below the range", 0, 10, false, -5, 0, true},
        {"the same value again", 0, 10, false, 5, 5, false},
        {"rounded to whole numbers", 0, 10, true, 3.6f, 4, true},
        {"whole numbers, same after rounding", 0, 10, true, 5.2f, 5, false},
        {"a range given backwards", 10, 0, false, 12, 10, true},
        {"not a number", 0, 10, false, std::nanf(""), 5, false},
        {"infinity clamps", 0, 10, false, INFINITY, 10, true},
    };
    Slider& slider = t.Get<Slider>("Canvas/Slider");
    for (const Case& c : cases) {
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        // The limits come first, so that 5 is set under this case's range. Emptying the calls and
        // the log afterwards keeps earlier cases out of the counts below.
        slider.SetValueWithoutNotify(5);
        Calls();
        Log::Clear();
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.expected) << c.label;
        EXPECT_EQ(Calls().size(), c.changes ? 2u : 0u) << c.label;
        EXPECT_EQ(Log::Count(LogLevel::Error), std::isnan(c.set) ? 1u : 0u) << c.label;
        if (std::isnan(c.set)) {
            EXPECT_TRUE(Log::Contains("Slider on 'Slider': value is not a number; kept 5"));
        }
    }

    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = false;
    slider.SetNormalizedValue(0.3f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
}

// The 9 comes from the scene's fields, not through SetValue, yet it reads as 3 right after
// loading.
TEST(Slider, ASceneValueOutsideTheRangeIsClampedWhenItWakes) {
    test::UiTestWorld t;
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [{"id": 1, "name": "S", "components": [
        {"type": "Slider", "fields": {"minValue": 1, "maxValue": 3, "value": 9, "wholeNumbers": true}}]}]})"));
    EXPECT_EQ(t.Get<Slider>("S").value(), 3.0f);
}

}  // namespace
}  // namespace orv
