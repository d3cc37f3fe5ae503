// Awake, OnEnable and OnDisable follow activation; Destroy takes effect at the end of the
// frame; weak references read empty once their target is gone; templates instantiate whole.

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "engine/scene/Resources.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Counter components count their lifecycle calls, and the tests compare the counts after each
// change to activation, parenting or lifetime. Changes to activation and enabling show in the
// counts at once, so they are checked without a step; Start and the removal of destroyed objects
// need a Step first. Two reflected Ref fields let template JSON link objects by id, which the
// instantiate test uses to see where the references of a copy lead.
struct Counts {
    int awake = 0, enable = 0, disable = 0, start = 0, destroy = 0;
};

class Counter : public Component {
public:
    static void Reflect(TypeBuilder<Counter>& type) { type.Field("other", &Counter::other).Field("peer", &Counter::peer); }
    Counts counts;
    Ref<SceneObject> other;
    Ref<Counter> peer;
    // Recorded during Awake, because looking at peer after Instantiate returns could not tell
    // whether it was set before or after Awake ran.
    bool peerKnownInAwake = false;
    void Awake() override {
        ++counts.awake;
        peerKnownInAwake = static_cast<bool>(peer);
    }
    void OnEnable() override { ++counts.enable; }
    void OnDisable() override { ++counts.disable; }
    void Start() override { ++counts.start; }
    void OnDestroy() override { ++counts.destroy; }
};
}  // namespace

// This lets scene and template JSON name the type "Counter" and set its reflected fields. It
// stands outside the unnamed namespace so that other source files can link to it.
void RegisterObjectLifecycleTestTypes(TypeRegistry& registry) {
    RegisterComponent<Counter>(registry, "Counter");
}

namespace {

TEST(Lifecycle, ActivationDrivesAwakeEnableDisable) {
    test::TestWorld t;
    SceneObject& parent = t->CreateObject("parent");
    SceneObject& child = t->CreateObject("child", &parent.transform());
    // Done before the component is added; on an active object the component would have been awoken
    // already and the first check would fail.
    child.SetActive(false);
    Counter& c = child.AddComponent<Counter>();
    EXPECT_EQ(c.counts.awake, 0) << "an inactive object is not awoken";

    child.SetActive(true);
    EXPECT_EQ(c.counts.awake, 1);
    EXPECT_EQ(c.counts.enable, 1);

    parent.SetActive(false);  // the child goes inactive in the hierarchy
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(c.counts.disable, 1);

    parent.SetActive(true);
    EXPECT_EQ(c.counts.awake, 1) << "Awake runs once";
    EXPECT_EQ(c.counts.enable, 2);

    // No Step has run yet, so Start is still owed. It stays owed through the disabled frame and
    // arrives in the first step after enabling.
    c.SetEnabled(false);
    EXPECT_EQ(c.counts.disable, 2);
    t.Step();
    EXPECT_EQ(c.counts.start, 0) << "a disabled component does not start";
    c.SetEnabled(true);
    t.Step();
    EXPECT_EQ(c.counts.start, 1);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    test::TestWorld t;
    SceneObject& hidden = t->CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& object = t->CreateObject("object");
    Counter& c = object.AddComponent<Counter>();
    // Only the new parent is inactive; the object's own flag is untouched, so moving it back to
    // the root is enough to enable it a second time.
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_EQ(c.counts.disable, 1);
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(c.counts.enable, 2);
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndEmptiesRefs) {
    test::TestWorld t;
    SceneObject& root = t->CreateObject("root");
    SceneObject& leaf = t->CreateObject("leaf", &root.transform());
    Counter& c = leaf.AddComponent<Counter>();
    Ref<SceneObject> rootRef = &root;
    Ref<Counter> counterRef = &c;

    t->Destroy(root);
    EXPECT_TRUE(rootRef) << "still there until the end of the frame";
    EXPECT_EQ(t->Find("leaf"), nullptr) << "but no longer found";
    // The references root, leaf and c dangle after this step, so only the Refs may be read from
    // here on.
    t.Step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(counterRef);
    EXPECT_EQ(counterRef.get(), nullptr);
    // Only root was passed to Destroy, so a count of 0 shows that leaf went with it.
    EXPECT_EQ(t->objectCount(), 0u);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    test::TestWorld t;
    SceneObject& object = t->CreateObject("o");
    Counter& c = object.AddComponent<Counter>();
    Ref<Counter> ref = &c;
    t->Destroy(c);
    t.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Counter>(), nullptr);
    EXPECT_EQ(t->Find("o"), &object);
}

TEST(Lifecycle, InstantiateBuildsEverythingBeforeAwakeAndResolvesRefsWithinTheCopy) {
    test::TestWorld t;
    // "peer" names id 3, which appears later in the JSON, so it can be resolved only once the
    // whole tree exists. The field's type decides what an id yields: 3 gives the Counter on that
    // object for Ref<Counter>, while 1 gives the object itself for Ref<SceneObject>.
    t.Write("Resources/Pair.json", R"({"objects": [{"id": 1, "name": "Pair", "children": [
        {"id": 2, "name": "First", "components": [{"type": "Counter", "fields": {"peer": 3, "other": 1}}]},
        {"id": 3, "name": "Second", "active": false, "components": [{"type": "Counter"}]}]}]})");
    auto source = t->resources().Load("Pair");
    ASSERT_TRUE(source);
    SceneObject& parent = t->CreateObject("Canvas");
    parent.transform().SetLocalPosition({10, 0, 0});

    SceneObject* copy1 = t->Instantiate(*source, &parent.transform());
    // The checks below read the second copy, where a reference leading into the first copy would
    // show up as a wrong pointer.
    SceneObject* copy2 = t->Instantiate(*source, &parent.transform());
    ASSERT_TRUE(copy1 && copy2);
    EXPECT_EQ(copy1->transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(copy1->transform().position().x, 10.0f) << "placed by its local values under the parent";

    Counter* first = copy2->transform().Find("First")->sceneObject().GetComponent<Counter>();
    Counter* second = copy2->transform().Find("Second")->sceneObject().GetComponent<Counter>();
    // The peer sits on an inactive object and is itself never awoken here, yet it already exists
    // when First awakes.
    EXPECT_TRUE(first->peerKnownInAwake);
    EXPECT_EQ(first->peer.get(), second) << "a reference points into its own copy";
    EXPECT_EQ(first->other.get(), copy2);
    EXPECT_EQ(second->counts.awake, 0) << "inactive in the template, so not awoken";
}

TEST(Lifecycle, ActiveOnlyFindsAndRequiresAKnownLayer) {
    test::TestWorld t;
    SceneObject& a = t->CreateObject("Target");
    SceneObject& b = t->CreateObject("Child", &a.transform());
    EXPECT_EQ(t->Find("Target/Child"), &b);
    b.SetActive(false);
    EXPECT_EQ(t->Find("Child"), nullptr);
    a.SetLayer(31);
    // 31 is the highest layer. The call with 32 is refused and logged, and the layer set before it
    // stays.
    a.SetLayer(32);
    EXPECT_EQ(a.layer(), 31);
    EXPECT_TRUE(Log::Contains("layer 32 is outside 0..31"));
}

}  // namespace
}  // namespace orv
