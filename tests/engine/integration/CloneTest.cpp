// Copies of live objects: placement kept locally or in the world, children in order with their
// flags, every field kind the registry reads copied, references inside the copy remapped and
// those outside kept, and sources that play on their own.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
#include "engine/core/Component.h"
#include "engine/event/Reflect.h"
#include "engine/platform/LocalizedText.h"
#include "engine/event/Binding.h"
#include "engine/ui/RectFieldCodec.h"
#include "tests/engine/audio/AudioSignals.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TestWorld.h"

namespace orv::test {

// Clones the "Holder" object of a small scene and compares the copy with its source. SetUp writes
// the assets the scene names, loads it, and adds a moved and scaled parent to clone under. Each
// test then makes its own clones: one looks at placement and hierarchy, one at the fields of
// CloneProbe, and one at audio sources heard through the mixer. RegisterCloneTestTypes enters the
// probe in a registry under the type name the scene uses.
enum class CloneShade { Light, Dark };

// One field of every kind the registry reads.
struct CloneProbe : Component {
    // The plain fields default to values other than those in kScene, so one that Clone skips shows
    // up as its default.
    bool flag = false;
    int count = 0;
    CloneShade shade = CloneShade::Light;
    float ratio = 0;
    std::string label;
    Vec2 offset{};
    Vec3 point{};
    Quat turn{1, 0, 0, 0};
    Color tint;
    // In the scene these point at a child, at an object outside the subtree and at the probe's own
    // object: the three cases a remap has to tell apart.
    Ref<SceneObject> inside, outside, self;
    Ref<AudioSource> voice;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> targets;
    Rect area;
    std::vector<Binding> onClick;
    LocalizedText text;
    AudioClipRef clip;
    std::vector<AudioClipRef> clips;
    AnimationClipAsset animation;
    AnimatorControllerAsset controller;
    WrapMode wrap = WrapMode::Once;

    // The names given here are the keys of "fields" in kScene. A new field kind needs a member, an
    // entry here, a value in the scene and a row in the table of cases.
    static void Reflect(TypeBuilder<CloneProbe>& type) {
        type.Field("flag", &CloneProbe::flag).Field("count", &CloneProbe::count).Field("shade", &CloneProbe::shade)
            .Field("ratio", &CloneProbe::ratio).Field("label", &CloneProbe::label).Field("offset", &CloneProbe::offset)
            .Field("point", &CloneProbe::point).Field("turn", &CloneProbe::turn).Field("tint", &CloneProbe::tint)
            .Field("inside", &CloneProbe::inside).Field("outside", &CloneProbe::outside).Field("self", &CloneProbe::self)
            .Field("voice", &CloneProbe::voice).Field("numbers", &CloneProbe::numbers)
            .Field("targets", &CloneProbe::targets).Field("area", &CloneProbe::area)
            .Field("onClick", &CloneProbe::onClick).Field("text", &CloneProbe::text).Field("clip", &CloneProbe::clip)
            .Field("clips", &CloneProbe::clips).Field("animation", &CloneProbe::animation)
            .Field("controller", &CloneProbe::controller).Field("wrap", &CloneProbe::wrap);
    }
};

// Kept out of the unnamed namespace below so that another source file can call it.
void RegisterCloneTestTypes(TypeRegistry& registry) { RegisterComponent<CloneProbe>(registry, "CloneProbe"); }

namespace {

// Ids 2, 3 and 4 lie inside Holder's subtree and 5 lies outside it, which decides how each
// reference must come out in a copy. Holder's probe names children that are listed after it, so
// its references point forward. "Deep" has no id because nothing refers to it.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Holder", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "CloneProbe", "fields": {
     "flag": true, "count": 7, "shade": 1, "ratio": 0.25, "label": "hi", "offset": [1, 2], "point": [4, 5, 6],
     "turn": [0, 45, 0], "tint": "#ff000080", "inside": 3, "outside": 5, "self": 1, "voice": 2,
     "numbers": [1, 2, 3], "targets": [2, 5, null], "area": [0, 0, 10, 20],
     "onClick": [{"target": 4, "method": "Ping", "argument": 3}, {"target": 5, "method": "Pong"}],
     "text": {"en": "Hello", "ko": "안녕"}, "clip": "Audio/Tone.wav", "clips": ["Audio/Tone.wav", null],
     "animation": "Animations/Move.json", "controller": "Animators/Rest.json", "wrap": "PingPong"}}],
   "children": [
     {"id": 2, "name": "First", "position": [0, 1, 0], "components": [{"type": "AudioSource",
       "fields": {"clip": "Audio/Tone.wav", "loop": true, "playOnAwake": true}}]},
     {"id": 3, "name": "Hidden", "active": false, "layer": 7, "children": [{"name": "Deep"}]},
     {"id": 4, "name": "Last", "components": [{"type": "CloneProbe", "enabled": false}]}]},
  {"id": 5, "name": "Elsewhere", "position": [0, 0, 9]}]})";

class CloneTest : public ::testing::Test {
protected:
    // The asset files come first because the scene names them. A failed ASSERT in here keeps the
    // test body from running, so the tests use holder and elsewhere without checking them again.
    void SetUp() override {
        WriteTone(t.contentRoot() / "Audio/Tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, {1000, 0.5, 48000, 1, 0.5});
        t.Write("Animations/Move.json", R"({"curves": [{"property": "position",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})");
        t.Write("Animators/Rest.json", R"({"states": [{"name": "Rest"}], "defaultState": "Rest"})");
        ASSERT_TRUE(t.LoadScene("Clone", kScene));
        holder = t->Find("Holder");
        elsewhere = t->Find("Elsewhere");
        ASSERT_TRUE(holder && elsewhere);
        parent = &t->CreateObject("Parent");
        // The offset and the scale of 4 make local and world placement give different results;
        // under a parent at rest the two could not be told apart.
        parent->transform().SetPosition({10, 0, 0});
        parent->transform().SetLocalScale({4, 4, 4});
    }
    // The result of GetChild is dereferenced unchecked, so the index must be below childCount().
    static SceneObject& Child(SceneObject& object, int index) {
        return object.transform().GetChild(index)->sceneObject();
    }

    // Googletest builds a new fixture for each test, so each one gets its own world. The pointers
    // below refer to objects in it; the test that destroys holder does not use it afterwards.
    TestWorld t;
    SceneObject* holder = nullptr;
    SceneObject* elsewhere = nullptr;
    SceneObject* parent = nullptr;
};

TEST_F(CloneTest, KeepsLocalOrWorldPlacementAndTheChildrenInOrder) {
    SceneObject* local = t->Clone(*holder, &parent->transform());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->transform().parent(), &parent->transform());
    ExpectNear(local->transform().localPosition(), {1, 2, 3}, "local position");
    // The parent's position plus its scale times the local position: 10 + 4 * 1 = 14, 4 * 2 = 8
    // and 4 * 3 = 12.
    ExpectNear(local->transform().position(), {14, 8, 12}, "local, seen in the world");
    ExpectNear(local->transform().localScale(), {2, 2, 2}, "local scale");

    // To stay where Holder stands, the copy needs new local values: x becomes (1 - 10) / 4 = -2.25
    // and the scale 2 / 4 = 0.5.
    SceneObject* world = t->Clone(*holder, &parent->transform(), World::Placement::World);
    ASSERT_NE(world, nullptr);
    ExpectNear(world->transform().position(), holder->transform().position(), "world position");
    ExpectNear(world->transform().eulerAngles(), {0, 90, 0}, "world rotation");
    ExpectNear(world->transform().lossyScale(), {2, 2, 2}, "world scale");
    // Checks that the subtree came along with the root: First sits one unit up under a scale of 2,
    // so both children belong at (1, 4, 3).
    ExpectNear(Child(*world, 0).transform().position(), Child(*holder, 0).transform().position(), "child");

    // The hierarchy and its flags must not depend on the placement mode, so both copies go through
    // the same checks.
    for (SceneObject* copy : {local, world}) {
        EXPECT_EQ(copy->name(), "Holder");
        EXPECT_EQ(copy->layer(), 3);
        ASSERT_EQ(copy->transform().childCount(), 3);
        EXPECT_EQ(Child(*copy, 0).name(), "First");
        EXPECT_EQ(Child(*copy, 1).name(), "Hidden");
        EXPECT_EQ(Child(*copy, 2).name(), "Last");
        SceneObject& hidden = Child(*copy, 1);
        EXPECT_FALSE(hidden.activeSelf()) << "an inactive child stays inactive";
        EXPECT_EQ(hidden.layer(), 7);
        ASSERT_EQ(hidden.transform().childCount(), 1);
        EXPECT_EQ(Child(hidden, 0).name(), "Deep");
        // Deep's own flag is still on; it is inactive only through its parent, and the copy has to
        // keep the two apart.
        EXPECT_TRUE(Child(hidden, 0).activeSelf());
        EXPECT_FALSE(Child(hidden, 0).activeInHierarchy());
        ASSERT_NE(Child(*copy, 2).GetComponent<CloneProbe>(), nullptr);
        EXPECT_FALSE(Child(*copy, 2).GetComponent<CloneProbe>()->enabled()) << "a disabled component stays disabled";
    }
}

// Every field kind: the copy's value equals the original's (assets shared), and references
// into the copied subtree lead to the copies while those outside it lead to the originals.
TEST_F(CloneTest, CopiesEveryFieldKindAndRemapsInternalReferences) {
    SceneObject* copy = t->Clone(*holder);
    ASSERT_NE(copy, nullptr);
    const CloneProbe& a = *holder->GetComponent<CloneProbe>();
    const CloneProbe* found = copy->GetComponent<CloneProbe>();
    ASSERT_NE(found, nullptr);
    const CloneProbe& b = *found;
    // Guards the comparisons below, which would prove nothing if both names meant one probe.
    ASSERT_NE(&a, &b);
    SceneObject& first = Child(*copy, 0);
    SceneObject& hidden = Child(*copy, 1);
    SceneObject& last = Child(*copy, 2);

    // Each row pairs a field name with a check that runs in the loop below. The lambdas capture by
    // reference, so the locals above must outlive that loop. Some rows also test the original,
    // such as "turn" against the identity, so that two unset values cannot pass as a good copy.
    const struct {
        const char* field;
        std::function<bool()> same;
    } cases[] = {
        {"flag", [&] { return b.flag && b.flag == a.flag; }},
        {"count", [&] { return b.count == 7; }},
        {"shade", [&] { return b.shade == CloneShade::Dark; }},
        {"ratio", [&] { return b.ratio == 0.25f; }},
        {"label", [&] { return b.label == "hi"; }},
        {"offset", [&] { return b.offset == Vec2{1, 2}; }},
        {"point", [&] { return b.point == Vec3{4, 5, 6}; }},
        {"turn", [&] { return b.turn == a.turn && a.turn != Quat{1, 0, 0, 0}; }},
        {"tint", [&] { return b.tint.r == 1 && b.tint.g == 0 && b.tint.a == a.tint.a && a.tint.a < 1; }},
        {"inside", [&] { return b.inside.get() == &hidden; }},
        {"outside", [&] { return b.outside.get() == elsewhere; }},
        {"self", [&] { return b.self.get() == copy; }},
        {"voice", [&] { return b.voice.get() == first.GetComponent<AudioSource>() && b.voice.get(); }},
        {"numbers", [&] { return b.numbers == std::vector<int>{1, 2, 3}; }},
        {"targets", [&] {
             // One target inside the subtree, one outside and one null: the null must keep its
             // place, leaving the size at 3.
             return b.targets.size() == 3 && b.targets[0].get() == &first && b.targets[1].get() == elsewhere &&
                    !b.targets[2];
         }},
        {"area", [&] { return b.area == Rect{{0, 0}, {10, 20}}; }},
        {"onClick", [&] {
             // The first binding's target is remapped to the copied "Last" and the second still
             // leads to "Elsewhere". The second has no argument in the scene, and the copy must
             // not gain one.
             return b.onClick.size() == 2 && b.onClick[0].target.get() == &last && b.onClick[0].method == "Ping" &&
                    b.onClick[0].argument == Value{3} && b.onClick[1].target.get() == elsewhere &&
                    b.onClick[1].method == "Pong" && KindOf(b.onClick[1].argument) == ValueKind::None;
         }},
        {"text", [&] { return b.text.Get("en") == "Hello" && b.text.Get("ko") == "안녕"; }},
        {"clip", [&] { return b.clip && b.clip == a.clip; }},
        {"clips", [&] { return b.clips.size() == 2 && b.clips[0] == a.clip && !b.clips[1]; }},
        {"animation", [&] { return b.animation.clip && b.animation.clip == a.animation.clip; }},
        {"controller", [&] { return b.controller.controller && b.controller.controller == a.controller.controller; }},
        {"wrap", [&] { return b.wrap == WrapMode::PingPong; }},
    };
    // EXPECT rather than ASSERT, so one run reports every field that failed.
    for (const auto& c : cases) EXPECT_TRUE(c.same()) << c.field;
    EXPECT_EQ(a.inside.get(), &Child(*holder, 1)) << "the original keeps its own references";
}

TEST_F(CloneTest, CopiedSourcePlaysOnItsOwnAndOutlivesTheOriginal) {
    OfflineAudioSink sink;
    sink.Start(t->system<Mixer>());
    AudioSource& original = *Child(*holder, 0).GetComponent<AudioSource>();
    t.Step();
    ASSERT_TRUE(original.isPlaying());

    SceneObject* copy = t->Clone(*holder);
    ASSERT_NE(copy, nullptr);
    AudioSource& copied = *Child(*copy, 0).GetComponent<AudioSource>();
    // No frame has run since Clone, so the copied source must already be playing when the call
    // returns.
    EXPECT_TRUE(copied.isPlaying()) << "it plays on awake as a loaded source does";

    original.Stop();
    // The step lets the sources pass their new state to the mixer, and the render then produces
    // the block that Level measures. Reading a level without both would show the state before the
    // stop.
    t.Step();
    sink.Render(4800);
    EXPECT_FALSE(original.isPlaying());
    EXPECT_TRUE(copied.isPlaying()) << "stopping the original leaves the copy playing";
    // A sine of amplitude 0.5 has an RMS of about 0.35, so 0.1 separates playing from silence with
    // room to spare.
    EXPECT_GT(t->system<Mixer>().Level(copied).rms, 0.1f);
    EXPECT_EQ(t->system<Mixer>().Level(original).rms, 0.0f);

    // The same check with the roles swapped, in case only one direction is independent.
    original.Play();
    copied.Stop();
    t.Step();
    sink.Render(4800);
    EXPECT_TRUE(original.isPlaying()) << "stopping the copy leaves the original playing";
    EXPECT_GT(t->system<Mixer>().Level(original).rms, 0.1f);

    // Asked after the destroy whether the copy is still alive, before the raw pointer is used
    // again.
    Ref<SceneObject> copyRef = copy;
    t->Destroy(*holder);
    t.Step();
    ASSERT_TRUE(copyRef);
    EXPECT_EQ(copy->transform().childCount(), 3) << "destroying the original leaves the copy whole";
    const CloneProbe& probe = *copy->GetComponent<CloneProbe>();
    // A reference left on the original's child would fail here, since that child went with its
    // parent.
    EXPECT_EQ(probe.inside.get(), &Child(*copy, 1));
    // The copy was stopped above, so it has to start again; this shows its clip still plays
    // without the original.
    copied.Play();
    t.Step();
    sink.Render(4800);
    EXPECT_GT(t->system<Mixer>().Level(copied).rms, 0.1f);
}

}  // namespace
}  // namespace orv::test
