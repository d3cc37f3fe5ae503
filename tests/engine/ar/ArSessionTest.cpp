// The AR session: found and lost hooks reach every handler of a target (inactive ones too)
// at the frame's AR step only; the AR camera lines up with the print; the main thread never
// waits for the camera; a press hits where the last frame drew the print; the scripted camera
// and tracker run end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/ar/ArSession.h"
#include "engine/ar/ImageTarget.h"
#include "engine/ar/ScriptedCamera.h"
#include "engine/ar/ScriptedTracker.h"
#include "engine/diag/Log.h"
#include "engine/event/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Feeds tracking results to an AR session and checks which handlers are told, in which frame, and
// where the AR camera ends up. Most tests publish results by hand through a ManualFeed, so that a
// step delivers exactly what was published; the thread tests start a real camera loop and wait for
// it in real time. Components of the test scene append to this shared list, and tests compare it
// with an expected order. It outlives a single test, so a test that reads it has to clear it
// first, after loading and starting if those might add entries.
std::vector<std::string> events;  // "<what>@<frame>", in call order

// The frame number lets a test check in one comparison both the order of calls and the frame they
// fell in, as in "update@1".
void Note(World& world, const std::string& what) { events.push_back(what + "@" + std::to_string(world.time().frameCount)); }

// Counts and notes the hooks of one target. ReflectBase passes on the fields of ImageTarget, which
// is how scene files can set targetName, onFound and onLost on this type. The overrides do not
// call the base hooks, yet the binding test expects the bound methods to run, so those calls must
// not depend on OnFound or OnLost being passed on.
class RecordingTarget : public ImageTarget {
public:
    static void Reflect(TypeBuilder<RecordingTarget>& type) { ReflectBase(type); }
    void OnFound() override {
        ++found;
        // Kept so that a test can check that the hook ran on the main thread.
        thread = std::this_thread::get_id();
        Note(world(), sceneObject().name() + ":found");
    }
    void OnLost() override {
        ++lost;
        Note(world(), sceneObject().name() + ":lost");
    }
    int found = 0;
    int lost = 0;
    std::thread::id thread;
};

// Marks where the Update phase falls in a frame, to compare it with the moment the results are
// delivered.
class UpdateProbe : public Component {
public:
    void Update() override { Note(world(), "update"); }
};

// Added by code and named by no scene, which is why it is not registered below with the others.
class PressProbe : public Component {
public:
    void OnPointerDown() override { Note(world(), sceneObject().name() + ":pressed"); }
};

// Receives the calls that a scene binds to a target's notifications.
class NoticeProbe : public Component {
public:
    // Scene bindings find these methods by the names given here; Found takes the fixed argument of
    // the binding.
    static void Reflect(TypeBuilder<NoticeProbe>& type) {
        type.Method("Found", &NoticeProbe::Found).Method("Lost", &NoticeProbe::Lost);
    }
    void Found(int number) { Note(world(), "bound found " + std::to_string(number)); }
    void Lost() { Note(world(), "bound lost"); }
};

}  // namespace
// Reopens the outer namespace because code elsewhere has to be able to call it, while the classes
// it registers stay private to this one. The names must match the "type" strings in the scenes.
void RegisterArSessionTestTypes(TypeRegistry& registry) {
    RegisterComponent<RecordingTarget>(registry, "RecordingTarget");
    RegisterComponent<UpdateProbe>(registry, "UpdateProbe");
    RegisterComponent<NoticeProbe>(registry, "NoticeProbe");
}
namespace {

// Results the test publishes by hand, as a tracking thread would.
class ManualFeed : public TrackingFeed {
public:
    // Makes a new result object each time and does not change the old one, so whoever still holds
    // the earlier result keeps it intact. The index starts at 1 and grows with each call. Until
    // the next call Latest returns the same result, and that is how tests imitate a camera that
    // delivers nothing new.
    void Publish(std::vector<TargetObservation> targets, CameraFrame frame = {}) {
        auto tracked = std::make_shared<TrackedFrame>();
        tracked->frame = std::move(frame);
        tracked->result.frameIndex = ++index_;
        tracked->result.targets = std::move(targets);
        latest_ = std::move(tracked);
    }
    std::shared_ptr<const TrackedFrame> Latest() const override { return latest_; }
    bool Finished() const override { return false; }

private:
    std::shared_ptr<const TrackedFrame> latest_;
    std::int64_t index_ = 0;
};

// The default pose has no rotation, with the quaternion stored as x, y, z, w, and lies 0.5 m
// straight ahead of the camera.
TargetObservation Seen(const std::string& name, bool found, TargetPose pose = {{0, 0, 0, 1}, {0, 0, 0.5}}) {
    TargetObservation o;
    o.name = name;
    o.found = o.measured = found;
    o.pose = pose;
    return o;
}

constexpr const char* kScene = R"({"objects": [
    {"name": "Poster", "position": [1, 0, 2], "rotation": [0, 30, 0],
     "components": [{"type": "RecordingTarget", "fields": {"targetName": "World"}}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RecordingTarget", "fields": {"targetName": "World"}}]},
    {"name": "Moon", "components": [{"type": "RecordingTarget", "fields": {"targetName": "Moon"}}]},
    {"name": "Probe", "components": [{"type": "UpdateProbe"}]},
    {"name": "ArCamera", "components": [{"type": "Camera", "fields": {"showsCameraImage": true}}]}]})";

class ArSessionTest : public ::testing::Test {
protected:
    // Clears the list first to drop entries of an earlier test, and again at the end to drop
    // whatever loading and starting added. The feed pointer is taken before the move, because the
    // session owns the feed from then on.
    void SetUp() override {
        events.clear();
        ASSERT_TRUE(t.LoadScene("S", kScene));
        auto manual = std::make_unique<ManualFeed>();
        feed = manual.get();
        session().Start(std::move(manual));
        events.clear();
    }
    ArSession& session() { return t->system<ArSession>(); }
    // Goes through the object list, which also reaches "Hidden" although that object is inactive.
    // An unknown name throws and so fails the test.
    RecordingTarget& Handler(const char* name) {
        for (const auto& object : t->objects())
            if (object->name() == name) return *object->GetComponent<RecordingTarget>();
        throw std::runtime_error(name);
    }

    // A 640x480 frame with a focal length of 500 px, shown on a screen of its size.
    CameraFrame FrameFillingTheScreen() {
        // With equal sizes, a pixel of the picture is a pixel of the screen, and the tests can
        // compare positions without scaling.
        t->screen().width = 640;
        t->screen().height = 480;
        CameraFrame frame;
        frame.width = 640;
        frame.height = 480;
        frame.intrinsics = {500.0, 500.0, 320.0, 240.0};
        return frame;
    }

    test::TestWorld t;
    ManualFeed* feed = nullptr;
};

TEST_F(ArSessionTest, FoundAndLostReachEveryHandlerOfTheTargetIncludingInactiveOnes) {
    // Poster and Hidden share the target "World", so one observation has to reach both.
    feed->Publish({Seen("World", true), Seen("Moon", false)});
    t.Step();
    EXPECT_EQ(Handler("Poster").found, 1);
    EXPECT_EQ(Handler("Hidden").found, 1) << "inactive handlers hear it too";
    EXPECT_EQ(Handler("Moon").found, 0);
    EXPECT_TRUE(Handler("Hidden").tracked());
    EXPECT_TRUE(session().IsTracked("World"));

    // This is a new result with the same state, unlike a step without a new result; neither may
    // repeat the hook.
    feed->Publish({Seen("World", true), Seen("Moon", false)});
    t.Step(3);
    EXPECT_EQ(Handler("Poster").found, 1) << "a target that stays found is not found again";

    // One target is lost and another found in the same result, and both changes must arrive in the
    // same step.
    feed->Publish({Seen("World", false), Seen("Moon", true)});
    t.Step();
    EXPECT_EQ(Handler("Poster").lost, 1);
    EXPECT_EQ(Handler("Hidden").lost, 1);
    EXPECT_FALSE(Handler("Poster").tracked());
    EXPECT_EQ(Handler("Moon").found, 1);

    // No step follows, so Stop itself has to call the lost hooks. "World" was lost before, and its
    // count must stay at 1.
    session().Stop();
    EXPECT_EQ(Handler("Moon").lost, 1) << "stopping loses what was tracked";
    EXPECT_EQ(Handler("Poster").lost, 1);
    EXPECT_FALSE(session().IsTracked("Moon"));
}

TEST_F(ArSessionTest, AHandlerMadeWhileItsTargetIsTrackedIsFoundWithoutAChangeOfTracking) {
    feed->Publish({Seen("World", true)});
    t.Step();
    // The handler is switched off before the next step, so it must be reached although it is both
    // late and inactive.
    auto& late = t->CreateObject("Late").AddComponent<RecordingTarget>();
    late.targetName = "World";
    late.sceneObject().SetActive(false);
    t.Step();  // no new camera frame: a steady camera may deliver nothing new
    EXPECT_EQ(late.found, 1);
    EXPECT_TRUE(late.tracked());
    SceneObject& camera = *t->Find("ArCamera");
    // A copy, taken before the camera is moved away, for the exact comparison below.
    const Vec3 placed = camera.transform().position();
    camera.transform().SetPosition({5, 5, 5});  // as a camera object loaded with a later scene
    t.Step(3);
    EXPECT_EQ(camera.transform().position(), placed) << "placed from the held pose without a new frame";
    EXPECT_EQ(late.found, 1) << "told once";
    EXPECT_EQ(Handler("Poster").found, 1) << "handlers that heard it are not told again";

    feed->Publish({Seen("World", false)});
    t.Step();
    EXPECT_EQ(late.lost, 1);
    // The sum is 0 only if neither hook ran, so a late handler must not be told of a loss it had
    // no part in.
    auto& afterLoss = t->CreateObject("AfterLoss").AddComponent<RecordingTarget>();
    afterLoss.targetName = "World";
    t.Step();
    EXPECT_EQ(afterLoss.found + afterLoss.lost, 0) << "a handler made while its target is lost hears nothing";
}

TEST_F(ArSessionTest, ResultsAreDeliveredOnlyAtTheArStepOnTheMainThread) {
    // Gives the list an entry from before the AR step, as UpdateProbe gives one from after it. The
    // expected order therefore puts the delivery between input and update, within frame 1.
    t->AddHook(FramePhase::Input, [&] { Note(t.world(), "input"); });
    feed->Publish({Seen("World", true)});
    EXPECT_EQ(Handler("Poster").found, 0) << "nothing happens between frames";
    t.Step();
    const std::vector<std::string> expected{"input@1", "Poster:found@1", "Hidden:found@1", "update@1"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Handler("Poster").thread, std::this_thread::get_id());
}

TEST_F(ArSessionTest, TheArCameraLinesUpTheTargetsContentWithThePrint) {
    const CameraFrame frame = FrameFillingTheScreen();
    // A general pose: turned 30 degrees about (1, 2, 3), off-centre, 0.6 m away.
    const glm::dvec3 axis = glm::normalize(glm::dvec3(1, 2, 3));
    // A quaternion holds half of the angle, so a turn of 30 degrees needs 15 here. The axis is
    // normalized above, without which the quaternion would not have length 1.
    const double half = 15.0 * 3.14159265358979 / 180.0;
    const TargetPose pose{{axis.x * std::sin(half), axis.y * std::sin(half), axis.z * std::sin(half), std::cos(half)},
                          {0.05, -0.03, 0.6}};
    feed->Publish({Seen("World", true, pose)}, frame);
    t.Step();

    const Camera* camera = t->Find("ArCamera")->GetComponent<Camera>();
    // The field of view is the vertical one: half the height over the focal length gives 240 /
    // 500, and twice its arc tangent is about 51.3 degrees.
    EXPECT_NEAR(camera->fieldOfView, 2.0 * std::atan(240.0 / 500.0) * 180.0 / 3.14159265358979, 1e-3);
    // The glm constructor takes w first, while the pose stores it last.
    const glm::dmat3 r = glm::mat3_cast(glm::dquat(pose.rotation[3], pose.rotation[0], pose.rotation[1], pose.rotation[2]));
    // The poster stands away from the origin and is turned by 30 degrees, so the check fails if
    // the camera is placed relative to the world instead of to the target.
    const Transform& poster = t->Find("Poster")->transform();
    for (const glm::dvec2 corner : {glm::dvec2(-0.2, -0.15), glm::dvec2(0.2, -0.15), glm::dvec2(0.2, 0.15), glm::dvec2(0, 0)}) {
        // Pinhole projection of the print point (x right, y down the picture) ...
        const glm::dvec3 seen = r * glm::dvec3(corner, 0.0) + glm::dvec3(0.05, -0.03, 0.6);
        // For the centre of the print, u = 500 * 0.05 / 0.6 + 320, about 361.7, and v = 500 *
        // -0.03 / 0.6 + 240 = 215, which is 265 on a screen whose y goes up.
        const double u = 500.0 * seen.x / seen.z + 320.0;
        const double v = 500.0 * seen.y / seen.z + 240.0;
        // ... against the engine camera looking at the same point of the poster's content.
        const Vec3 local(static_cast<float>(corner.x), 0.0f, static_cast<float>(-corner.y));
        // The content lies in the plane y = 0 of the target, and down on the print is negative z,
        // so the print point (0.2, -0.15) becomes (0.2, 0, 0.15).
        const Vec3 screen = camera->WorldToScreenPoint(poster.TransformPoint(local));
        EXPECT_NEAR(screen.x, u, 0.05) << corner.x << ", " << corner.y;
        EXPECT_NEAR(screen.y, 480.0 - v, 0.05) << corner.x << ", " << corner.y << " (screen y is up)";
    }
}

// A press tests what the child saw: it is routed before the frame's new pose moves the AR
// camera, so a box on the print is hit where the last frame drew it, though the print has moved.
TEST_F(ArSessionTest, APressInTheFrameANewPoseComesHitsWhereTheLastFrameDrewTheBox) {
    const CameraFrame frame = FrameFillingTheScreen();
    SceneObject& box = t->CreateObject("Box");
    box.transform().SetParent(&t->Find("Poster")->transform(), false);
    // At 0.5 m and a focal length of 500 px, a side of 0.04 m covers about 40 px. The later shift
    // of 200 px therefore takes the box well clear of the press.
    box.AddComponent<BoxCollider>().size = {0.04f, 0.01f, 0.04f};
    box.AddComponent<PressProbe>();
    feed->Publish({Seen("World", true)}, frame);
    t.Step();
    const Camera& camera = *t->Find("ArCamera")->GetComponent<Camera>();
    const Vec3 drawn = camera.WorldToScreenPoint(box.transform().position());

    feed->Publish({Seen("World", true, {{0, 0, 0, 1}, {0.2, 0, 0.5}})}, frame);  // moved 200 px
    // One frame has run, so the tap falls in frame 2, the same frame that delivers the pose
    // published just above.
    t.script().Tap(t->time().frameCount + 1, {drawn.x, drawn.y});
    events.clear();
    t.Step(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Box:pressed@2"), 1);
    const Vec3 now = camera.WorldToScreenPoint(box.transform().position());
    EXPECT_GT(std::abs(now.x - drawn.x), 150.0f) << "the new pose moved the box away from the press";
}

// Blocks every Read until the test opens it, and counts reads begun and finished.
class GatedCamera : public CameraSource {
public:
    bool IsOpen() const override { return true; }
    std::string Describe() const override { return "gated"; }
    // Announces the read, then waits for the gate. The limit of ten seconds turns a gate that
    // stays shut into a failed read instead of a hang. Once opened the gate stays open, so later
    // reads pass straight through.
    bool Read(CameraFrame& frame) override {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        if (!changed_.wait_for(lock, std::chrono::seconds(10), [&] { return open_; })) return false;
        // The lock is released before the sleep so that Open and WaitUntilReading are not held up.
        // The sleep paces the loop, which would otherwise run flat out once the gate is open.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame = CameraFrame{};
        frame.width = frame.height = 8;
        frame.pixels.assign(64, 0);
        frame.index = finished_++;
        return true;
    }
    // The condition is tested before waiting, so a read that began earlier is noticed too, and its
    // notification cannot be missed.
    bool WaitUntilReading() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return started_ > 0; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        // The reader and the test wait on the same condition variable, so all waiters are woken
        // and each checks its own condition.
        changed_.notify_all();
    }
    int finished() const { return finished_.load(); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int started_ = 0;
    // Atomic because the test reads it without the lock; the flag and the counter above are
    // touched only under the mutex.
    std::atomic<int> finished_{0};
};

TEST(ArSessionThreads, TheMainThreadNeverWaitsForTheCamera) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("S", kScene));
    ArSession& session = t->system<ArSession>();
    ASSERT_TRUE(session.database().Add("World", "", 0.84));
    auto gated = std::make_unique<GatedCamera>();
    GatedCamera* camera = gated.get();
    ASSERT_TRUE(session.Start(std::move(gated), std::make_unique<ScriptedTracker>(std::vector<TargetScript>{{"World", 0, -1, {}}})));
    // Without this wait the thirty frames could be over before the read began, and the test would
    // prove nothing.
    ASSERT_TRUE(camera->WaitUntilReading());
    t.Step(30);
    EXPECT_EQ(camera->finished(), 0) << "thirty frames ran while the camera's first read was still blocked";
    EXPECT_EQ(t->time().frameCount, 30);
    camera->Open();
    // The result now comes from another thread, so the number of frames it takes is not fixed; the
    // world is stepped until it arrives.
    EXPECT_TRUE(t.StepUntilReal([&] { return session.IsTracked("World"); }));
}

TEST(ArSessionThreads, ScriptedCameraAndTrackerFindAndLoseTheTarget) {
    events.clear();
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene("S", kScene));
    ArSession& session = t->system<ArSession>();
    ASSERT_TRUE(session.database().Add("World", "AR/World.png", 0.84));
    ScriptedCameraSettings settings;
    settings.interval = std::chrono::milliseconds(5);
    ASSERT_TRUE(session.Start(std::make_unique<ScriptedCamera>(settings),
                              std::make_unique<ScriptedTracker>(std::vector<TargetScript>{{"World", 5, 40, {}}})));
    auto* poster = t->Find("Poster")->GetComponent<RecordingTarget>();
    ASSERT_TRUE(t.StepUntilReal([&] { return poster->found == 1; }));
    // At least 5 and not exactly 5, because camera frames keep coming between two steps and the
    // main thread may see a later one first.
    EXPECT_GE(session.latest()->result.frameIndex, 5);
    EXPECT_EQ(poster->lost, 0);
    ASSERT_TRUE(t.StepUntilReal([&] { return poster->lost == 1; }));
    EXPECT_GE(session.latest()->result.frameIndex, 40);
    EXPECT_EQ(poster->found, 1);
    // Read after the loss, so it also shows that the camera keeps its last place when the target
    // is gone.
    EXPECT_NEAR(t->Find("ArCamera")->transform().position().y, 0.5f, 1e-5f) << "placed while tracked";
}

TEST(ArSessionThreads, AClosedCameraIsRefusedAndLogged) {
    test::TestWorld t;
    ArSession& session = t->system<ArSession>();
    ScriptedCameraSettings closed;
    closed.open = false;
    EXPECT_FALSE(session.Start(std::make_unique<ScriptedCamera>(closed), std::make_unique<ScriptedTracker>(std::vector<TargetScript>{})));
    EXPECT_FALSE(session.running());
    EXPECT_TRUE(Log::Contains("AR: cannot start: camera scripted is not open"));
    // A refused start must leave a world that can still be stepped.
    t.Step();
}

// A page's handler passes its country number to the controller the scene binds: once per change,
// right after the hook, with the fixed argument; a misspelt method is logged and the rest still run.
TEST(ArSessionBindings, FoundAndLostCallTheBoundMethodsWithTheirArgument) {
    events.clear();
    test::TestWorld t;
    // The bindings refer to the controller by its id, 1. The misspelt entry stands between two
    // good ones to show that the failure does not end the list.
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [
        {"id": 1, "name": "Ctrl", "components": [{"type": "NoticeProbe"}]},
        {"name": "Page7", "components": [{"type": "RecordingTarget", "fields": {"targetName": "Page7",
           "onFound": [{"target": 1, "method": "Found", "argument": 7}, {"target": 1, "method": "Misspelt"},
                       {"target": 1, "method": "Found", "argument": 8}],
           "onLost": [{"target": 1, "method": "Lost"}]}}]}]})"));
    auto manual = std::make_unique<ManualFeed>();
    ManualFeed* feed = manual.get();
    t->system<ArSession>().Start(std::move(manual));
    events.clear();
    feed->Publish({Seen("Page7", true)});
    t.Step();
    feed->Publish({Seen("Page7", true)});  // still tracked: no new notification
    t.Step();
    feed->Publish({Seen("Page7", false)});
    t.Step();
    const std::vector<std::string> expected{"Page7:found@1", "bound found 7@1", "bound found 8@1", "Page7:lost@3",
                                            "bound lost@3"};
    // The exact comparison covers the silent frame 2 as well: the target was still tracked there,
    // so neither the hook nor its bindings may add an entry.
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(Log::Contains("Misspelt"));
}

}  // namespace
}  // namespace orv
