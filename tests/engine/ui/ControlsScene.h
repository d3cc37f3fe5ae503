/*
 * Supplies a ready-made interface scene as JSON text and a test fixture that loads it into a fresh
 * world for each test. Tests drive the controls by touch or from code; the controls run their
 * bindings, which call methods on the probe, and the probe keeps a list of those calls. Reading
 * that list through the fixture also empties it, so each check sees what happened since the
 * previous one. Tests tap fixed screen points and look objects up by path, so a change to
 * positions, sizes, names or bindings here must be matched there.
 */
#pragma once
// A scene with one of each control on a 1280 x 720 canvas (scale 1, centre (640, 360)) and a
// probe (id 2) that records what the bindings call.
//   Slider 400 x 40 at the centre, 0..10, value 5: track x 440..840
//   Dropdown 200 x 40 at (0, 200) (screen x 540..740, y 540..580), options Korean/English/French
//   Scroll view 400 x 200 at (0, -200) (screen y 60..260) with content 600 high, a button in it
//   Button 100 x 50 at (-400, 0) with five bindings

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestWorld.h"

namespace orv::test {

// Objects refer to each other by id, also to ones that come later: the slider names 12 and 14 as
// its fill and handle, and bindings name 2, the probe. A binding without an argument receives the
// control's value, as with the slider's TakeFloat, while one with an argument passes that. The
// content hangs from the top edge of the scroll view at y 260, so before any scrolling the inner
// button, 50 below it and 100 x 40 in size, covers x 590..690 and y 190..230.
inline constexpr const char* kControlsScene = R"({"objects": [
  {"id": 2, "name": "Probe", "components": [{"type": "UiProbe"}]},
  {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"id": 10, "name": "Slider", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
        {"type": "UiImage"},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 5, "fillRect": 12, "handleRect": 14,
          "onValueChanged": [{"target": 2, "method": "TakeFloat"}, {"target": 2, "method": "TakeString", "argument": "slid"}]}}],
     "children": [
      {"id": 11, "name": "Fill Area", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
        {"id": 12, "name": "Fill", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}},
            {"type": "UiImage", "fields": {"color": "#33aa33"}}]}]},
      {"id": 13, "name": "Handle Area", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
        {"id": 14, "name": "Handle", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [20, 0]}},
            {"type": "UiImage"}]}]}]},
    {"id": 20, "name": "Dropdown", "position": [0, 200, 0], "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 40]}},
        {"type": "UiImage"},
        {"type": "Dropdown", "fields": {"options": ["Korean", "English", "French"], "captionText": 21,
          "itemHeight": 30, "onValueChanged": [{"target": 2, "method": "TakeInt"}]}}],
     "children": [
      {"id": 21, "name": "Caption", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Text", "fields": {"raycastTarget": false, "fontSize": 20}}]}]},
    {"id": 30, "name": "Scroll View", "position": [0, -200, 0], "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}},
        {"type": "UiImage"},
        {"type": "RectMask"},
        {"type": "ScrollRect", "fields": {"content": 31}}],
     "children": [
      {"id": 31, "name": "Content", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 600]}}], "children": [
        {"id": 32, "name": "Info", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "A long text", "fontSize": 20}}]},
        {"id": 33, "name": "Inner Button", "position": [0, -50, 0], "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [100, 40]}},
            {"type": "UiImage"},
            {"type": "Button", "fields": {"onClick": [{"target": 2, "method": "TakeString", "argument": "inner"}]}}]}]}]},
    {"id": 40, "name": "Button", "position": [-400, 0, 0], "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
        {"type": "UiImage"},
        {"type": "Button", "fields": {"onClick": [
            {"target": 2, "method": "Ping"},
            {"target": 2, "method": "TakeInt", "argument": 3},
            {"target": 2, "method": "TakeFloat", "argument": 2},
            {"target": 2, "method": "TakeBool", "argument": true},
            {"target": 2, "method": "TakeString", "argument": "Menu"}]}}]}]}
]})";

// GoogleTest builds a new fixture object for each test, so values, bindings and recorded calls do
// not carry over from one test to the next.
class ControlsTest : public ::testing::Test {
public:
    // A constructor cannot use the ASSERT macros, since they return from the function, so a failed
    // load is recorded with ADD_FAILURE. That marks the test as failed but does not stop its body,
    // so later lookups may fail as a result of the first error.
    ControlsTest() {
        if (!t.LoadScene("Controls", kControlsScene)) ADD_FAILURE() << "the controls scene did not load";
    }
    // The probe's calls so far, then forgets them.
    std::vector<std::string> Calls() { return std::exchange(t.Get<UiProbe>("Probe").calls, {}); }

    // Public so that test bodies and helpers can step, tap and search the world directly.
    UiTestWorld t;
};

}  // namespace orv::test
