// Clip and controller files: sampling between keys, time wrapping, and the errors that
// malformed files report.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/WrapMode.h"

namespace orv {
namespace {

using Json = nlohmann::json;

// Reads a clip that is expected to be valid and reports the reader's error if it is not. It uses
// EXPECT because ASSERT cannot return from a function that has a result, so callers must assert on
// the pointer before they use it. Text that is not JSON at all makes Json::parse throw.
std::shared_ptr<const AnimationClip> Clip(const char* text) {
    std::string error;
    auto clip = ReadAnimationClip(Json::parse(text), "clip", error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

TEST(AnimationClip, VectorCurvesAreLinearBetweenKeysAndHoldOutsideThem) {
    // The curves start and end at different times, so each one has to hold its own end values.
    // Position starts only at 0.5, which makes time 0 a sample before the first key.
    const auto clip = Clip(R"({"curves": [
        {"property": "position", "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 1.5, "value": [2, -4, 8]}]},
        {"property": "rotation", "path": "Icon", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 360]}]},
        {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]}]})");
    ASSERT_TRUE(clip);
    // The alpha curve sets this length: its last key is at 2, while position ends at 1.5 and
    // rotation at 1.
    EXPECT_FLOAT_EQ(clip->length, 2.0f) << "the last key of any curve";
    struct Case { std::size_t curve; float time; Vec3 expected; };
    // Position at 1.25 is (1.25 - 0.5) / (1.5 - 0.5) = 0.75 of the way to (2, -4, 8), so (1.5, -3,
    // 6). Rotation blends the angles as plain numbers: 0.75 of 360 is 270, where the shortest way
    // between two equal orientations would not turn at all. Alpha, a single number, comes back in
    // x with y and z at 0: at 0.5 it is 1 - 0.5 / 2 = 0.75.
    const Case cases[] = {
        {0, 0.0f, {0, 0, 0}},      {0, 0.5f, {0, 0, 0}},     {0, 1.0f, {1, -2, 4}},
        {0, 1.25f, {1.5f, -3, 6}}, {0, 9.0f, {2, -4, 8}},    {1, 0.5f, {0, 0, 180}},
        {1, 0.75f, {0, 0, 270}},   {2, 0.5f, {0.75f, 0, 0}}, {2, 3.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 v = clip->curves[c.curve].SampleVector(c.time);
        // The tolerance is absolute. Neighbouring floats near 270 are about 3e-5 apart, so the
        // rotation samples have to come out exact.
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << "curve " << c.curve << " at " << c.time;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << "curve " << c.curve << " at " << c.time;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << "curve " << c.curve << " at " << c.time;
    }
    EXPECT_EQ(clip->curves[1].path, "Icon");
}

TEST(AnimationClip, SpriteCurvesStepAtEachKey) {
    // The length of 3 lies beyond the last key at 2, so it cannot have been derived from the keys.
    const auto clip = Clip(R"({"length": 3, "curves": [{"property": "sprite", "keys": [
        {"time": 0.5, "value": "A.png"}, {"time": 1, "value": "B.png"}, {"time": 2, "value": "C.png"}]}]})");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 3.0f) << "an explicit length wins";
    // A key's own time already shows its sprite: 0.99 is still A and 1.0 is B. Before the first
    // key, at 0.5, the first sprite shows, so there is no time without a picture.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "A.png"}, {0.99f, "A.png"}, {1.0f, "B.png"}, {1.99f, "B.png"}, {2.0f, "C.png"}, {5.0f, "C.png"}};
    for (const auto& [time, sprite] : cases) EXPECT_EQ(clip->curves[0].SampleSprite(time), sprite) << "at " << time;
}

TEST(WrapMode, MapsPlayingTimeIntoTheClip) {
    struct Case { WrapMode mode; float time; float expected; };
    // The clip is 2 long in every case. Once and ClampForever stop at the end, so 3 and 7 both
    // give 2. Loop takes the remainder: 4.25 gives 0.25. PingPong has a period of 4 and runs
    // backwards in its second half: 2.5 gives 4 - 2.5 = 1.5, and 4.5 is 0.5 into the next round.
    const Case cases[] = {
        {WrapMode::Once, 0.5f, 0.5f},         {WrapMode::Once, 3.0f, 2.0f},
        {WrapMode::ClampForever, 7.0f, 2.0f}, {WrapMode::Loop, 2.5f, 0.5f},
        {WrapMode::Loop, 4.25f, 0.25f},       {WrapMode::PingPong, 1.5f, 1.5f},
        {WrapMode::PingPong, 2.5f, 1.5f},     {WrapMode::PingPong, 4.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WrapTime(c.time, 2.0f, c.mode), c.expected) << static_cast<int>(c.mode) << " at " << c.time;
    // A remainder by a length of 0 would be NaN, so the empty clip needs an answer of its own.
    EXPECT_FLOAT_EQ(WrapTime(3.0f, 0.0f, WrapMode::Loop), 0.0f) << "an empty clip stays at 0";
}

TEST(AnimationClip, MalformedClipsNameThePositionAndReason) {
    // Each case pairs a file with a part of the error it must cause. The path counts array
    // elements from 0, so "/curves/0/keys/1/time" is the second key, the one whose 0.5 comes after
    // 1.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})", "/curves/0/property"},
        {R"({"curves": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]})", "/curves/0/keys/0/value: expected [x, y, z]"},
        {R"({"curves": [{"property": "alpha", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]})", "/curves/0/keys/1/time: key times must ascend"},
        {R"({"curves": [{"property": "sprite", "keys": [{"time": 0, "value": 3}]}]})", "/curves/0/keys/0/value: expected a content path"},
        {R"({"curves": [{"property": "scale", "keys": []}]})", "/curves/0/keys"},
        {R"({"curves": [], "loop": true})", "/loop: unknown key"},
        {R"({"curves": [], "wrapMode": "Bounce"})", "/wrapMode"},
    };
    for (const auto& [text, expected] : cases) {
        // A fresh string for each case, so a message left from the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_EQ(ReadAnimationClip(Json::parse(text), "clip", error), nullptr) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << "got '" << error << "' for " << text;
    }
}

TEST(AnimatorController, MalformedControllersNameThePositionAndReason) {
    // Members without the enclosing braces. The cases below add the opening brace, their
    // transitions and the closing one, so the parameters and states are valid and only the
    // transition is at fault.
    const std::string base = R"("parameters": [{"name": "Action", "type": "int"}, {"name": "On", "type": "bool"}],
                                "states": [{"name": "Rest"}, {"name": "Play"}])";
    const std::pair<std::string, const char*> cases[] = {
        {R"({"states": []})", "/states: expected a non-empty array"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: duplicate state 'A'"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "/states/0/clip: no clip named 'Nope'"},
        {R"({"states": [{"name": "A", "clip": "Files/Gone.json"}]})", "/states/0/clip: Files/Gone.json: missing"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState: no state named 'B'"},
        {"{" + base + R"(, "transitions": [{"from": "Rest", "to": "Gone", "conditions": []}]})", "/transitions/0/to: no state named 'Gone'"},
        {"{" + base + R"(, "transitions": [{"from": "Rest", "to": "Play"}]})", "/transitions/0: a transition needs conditions or an exit time"},
        {"{" + base + R"(, "transitions": [{"from": "*", "to": "Play", "conditions": [{"parameter": "Speed", "mode": "Greater", "value": 1}]}]})", "/transitions/0/conditions/0/parameter: no parameter named 'Speed'"},
        {"{" + base + R"(, "transitions": [{"from": "*", "to": "Play", "conditions": [{"parameter": "Action", "mode": "True"}]}]})", "/transitions/0/conditions/0/mode: True and False test bool parameters"},
        {"{" + base + R"(, "transitions": [{"from": "*", "to": "Play", "conditions": [{"parameter": "On", "mode": "Equals", "value": 1}]}]})", "/transitions/0/conditions/0/mode: a bool parameter is tested with True or False"},
        {R"({"parameters": [{"name": "Action", "type": "int", "default": 0.5}], "states": [{"name": "A"}]})", "/parameters/0/default: expected an integer"},
        {R"({"clips": {"Bad": {"curves": [{"property": "size"}]}}, "states": [{"name": "A"}]})", "/clips/Bad/curves/0/property"},
    };
    // A loader that fails for every path. The "Files/Gone.json" case shows that its message is
    // passed on behind the position in the controller file.
    const ClipFileLoader missing = [](const std::string& path, std::string& error) {
        error = path + ": missing";
        return std::shared_ptr<const AnimationClip>();
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_EQ(ReadAnimatorController(Json::parse(text), "Animators/T.json", missing, error), nullptr) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << "got '" << error << "' for " << text;
    }
}

// Tables a file may hold have limits: one element more than each is refused, naming where.
TEST(AnimationLimits, ClipsAndControllersOverTheirLimitsAreRefused) {
    // Joins `count` copies of `element` with commas, each # replaced by the copy's index: three of
    // {"name": "S#"} give S0, S1 and S2. The numbering keeps names unique and key times ascending,
    // so a list breaks no rule but its limit. The inner loop ends because the digits put in
    // contain no #.
    const auto many = [](std::size_t count, const std::string& element) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) {
            std::string item = element;
            for (std::size_t at; (at = item.find('#')) != std::string::npos;) item.replace(at, 1, std::to_string(i));
            list += (i ? "," : "") + item;
        }
        return list;
    };
    const std::string key = R"({"time": #, "value": 1})";
    // The key limit counts the whole clip, not one curve. The second case has 5000 keys in the
    // first curve and 5001 in the second, each within the limit alone. The error names curve 1,
    // where the total passes 10000.
    const std::string clipCases[][2] = {
        {R"({"curves": [)" + many(kMaxClipCurves + 1, R"({"property": "alpha", "keys": [{"time": 0, "value": 1}]})") + "]}",
         "/curves: more than the 256 curves"},
        {R"({"curves": [{"property": "alpha", "keys": [)" + many(kMaxClipKeys / 2, key) +
             R"(]}, {"property": "alpha", "keys": [)" + many(kMaxClipKeys / 2 + 1, key) + "]}]}",
         "/curves/1/keys: more than the 10000 keys"},
    };
    for (const auto& [text, expected] : clipCases) {
        std::string error;
        // Prints the expected error instead of the text, which here runs to hundreds or thousands
        // of elements.
        EXPECT_EQ(ReadAnimationClip(Json::parse(text), "clip", error), nullptr) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << "got '" << error << "'";
    }
    std::string error;
    // Exactly the limit is still accepted, so the refusal starts at one key more.
    EXPECT_TRUE(ReadAnimationClip(Json::parse(R"({"curves": [{"property": "alpha", "keys": [)" + many(kMaxClipKeys, key) + "]}]}"),
                                  "clip", error))
        << error;

    const std::string state = R"("states": [{"name": "A"}, {"name": "B"}])";
    // Apart from its one oversized table each file is meant to be valid, or another error could
    // come first. That is why the transitions carry hasExitTime, as one with neither conditions
    // nor an exit time is refused, and why the conditions name a declared trigger.
    const std::string controllerCases[][2] = {
        {R"({"states": [)" + many(kMaxAnimatorStates + 1, R"({"name": "S#"})") + "]}", "/states: more than the 256 states"},
        {R"({"parameters": [)" + many(kMaxAnimatorParameters + 1, R"({"name": "P#", "type": "int"})") + "], " + state + "}",
         "/parameters: more than the 64 parameters"},
        {R"({"clips": {)" + many(kMaxAnimatorClips + 1, R"("C#": {"curves": []})") + "}, " + state + "}",
         "/clips: more than the 256 clips"},
        {"{" + state + R"(, "transitions": [)" +
             many(kMaxAnimatorTransitions + 1, R"({"from": "A", "to": "B", "hasExitTime": true})") + "]}",
         "/transitions: more than the 1024 transitions"},
        {R"({"parameters": [{"name": "P", "type": "trigger"}], )" + state +
             R"(, "transitions": [{"from": "A", "to": "B", "conditions": [)" +
             many(kMaxTransitionConditions + 1, R"({"parameter": "P"})") + "]}]}",
         "/transitions/0/conditions: more than the 16 conditions"},
    };
    for (const auto& [text, expected] : controllerCases) {
        std::string controllerError;
        // The loader is left empty because no state in these cases refers to a clip.
        EXPECT_EQ(ReadAnimatorController(Json::parse(text), "Animators/T.json", {}, controllerError), nullptr) << expected;
        EXPECT_NE(controllerError.find(expected), std::string::npos) << "got '" << controllerError << "'";
    }
}

TEST(AnimatorController, StatesShareChannelsAcrossClips) {
    // Clip B animates only Icon's alpha, which clip A has as its second curve. A numbering made
    // separately for each clip would give it channel 0 instead of 1.
    const Json json = Json::parse(R"({
        "clips": {"A": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
                                   {"property": "alpha", "path": "Icon", "keys": [{"time": 0, "value": 1}]}]},
                  "B": {"curves": [{"property": "alpha", "path": "Icon", "keys": [{"time": 0, "value": 0}]}]}},
        "states": [{"name": "One", "clip": "A"}, {"name": "Two", "clip": "B"}], "defaultState": "Two"})");
    std::string error;
    const auto controller = ReadAnimatorController(json, "Animators/T.json", {}, error);
    ASSERT_TRUE(controller) << error;
    // The default state is given by name in the file and kept as an index into the states: "Two"
    // is 1.
    EXPECT_EQ(controller->defaultState, 1);
    // Three curves make two channels, because property and path together identify a channel.
    ASSERT_EQ(controller->channels.size(), 2u);
    // Entry i is the channel that curve i of the state's clip drives.
    EXPECT_EQ(controller->states[0].curveChannels, (std::vector<int>{0, 1}));
    EXPECT_EQ(controller->states[1].curveChannels, (std::vector<int>{1})) << "Icon's alpha is one channel";
}

}  // namespace
}  // namespace orv
