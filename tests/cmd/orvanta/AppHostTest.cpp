// The app's frame loop, headless, in-process: a fixture scene drawn and written as
// screenshots, and a script's click, drag, pinch, key and tilt travelling through SDL's event
// queue and the event pump into the engine's input state.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "backends/image/ImageFile.h"
#include "cmd/orvanta/AppHost.h"
#include "engine/ar/ArSession.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/TransitionLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

// Tests change `options` first and then call Start, which reads them as they are at that moment.
// What a run writes goes below `folder`, which is emptied before the test and removed after it.
class AppHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is shared by the whole process, so without this a test that counts errors or
        // searches for a text could meet lines from an earlier test.
        Log::Clear();
        // The process id and the test's name together keep tests that run at the same time, in one
        // build tree or several, out of each other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("orvanta-host-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Set before a host is created; the last argument, 1, replaces a value the user's
        // environment already has.
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        options.headless = true;
        options.content = ORVANTA_FIXTURE_CONTENT_DIR;
        options.scene = "Fixture";
        // A fixed step makes simulated time depend on the frame count alone: 7 frames are 0.14 s
        // however long they take to draw.
        options.dt = 0.02f;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // ASSERT macros return without a value and so cannot be used here; a failure is recorded with
    // the last logged error, and the null host is returned for the caller to assert on.
    std::unique_ptr<AppHost> Start() {
        std::unique_ptr<AppHost> host = AppHost::Create(options);
        EXPECT_TRUE(host) << (Log::Texts(LogLevel::Error).empty() ? "" : Log::Texts(LogLevel::Error).back());
        return host;
    }

    // The unnamed stream is destroyed at the end of its statement, so the text is flushed and the
    // file closed before a host opens it.
    std::filesystem::path Script(const std::string& json) {
        const std::filesystem::path file = folder / "script.json";
        std::ofstream(file) << json;
        return file;
    }

    std::filesystem::path folder;
    Options options;
};

struct Rgb {
    int r, g, b;
};

// Reads four bytes a pixel with the top row first, and allows each colour channel to be off by 2.
// Alpha is not compared. In a picture 1280 wide, pixel (100, 650) starts at byte (650 * 1280 +
// 100) * 4 = 3328400.
void ExpectPixel(const Image& image, int x, int yFromTop, Rgb want) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(yFromTop) * image.width + x) * 4];
    EXPECT_NEAR(p[0], want.r, 2) << "at " << x << ", " << yFromTop;
    EXPECT_NEAR(p[1], want.g, 2) << "at " << x << ", " << yFromTop;
    EXPECT_NEAR(p[2], want.b, 2) << "at " << x << ", " << yFromTop;
}

TEST_F(AppHostTest, AHeadlessRunDrawsTheSceneWithItsUiAndWritesEveryNthFrame) {
    // Seven is no multiple of three, so the list of files below also shows that the last frame
    // gets no picture of its own.
    options.frames = 7;
    options.screenshotEvery = 3;
    options.screenshotDir = (folder / "shots").string();
    std::unique_ptr<AppHost> host = Start();
    ASSERT_TRUE(host);
    host->Run();

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots"))
        files.push_back(entry.path().filename().string());
    // A directory is listed in no particular order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"frame-000003.png", "frame-000006.png"}));

    const std::optional<Image> shot = LoadImageFile((folder / "shots" / "frame-000006.png").string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, Options{}.width);
    ASSERT_EQ(shot->height, Options{}.height);
    ExpectPixel(*shot, 640, 360, {0xe0, 0x20, 0x20});   // the quad, in front of the camera
    ExpectPixel(*shot, 1200, 40, {0x20, 0x50, 0xa0});   // the camera's clear colour
    ExpectPixel(*shot, 100, 650, {0x20, 0xc0, 0x40});   // the UI image in the bottom-left quarter
    // The label (white text centred 250 canvas units above the middle) puts bright pixels in
    // its band and nowhere else in the clear area beside it.
    int bright = 0;
    // Offset 1 is the green byte. The clear colour has 0x50 = 80 there, far below 200, so of the
    // 600 x 60 pixels in the band only the label's can count.
    for (int y = 80; y < 140; ++y)
        for (int x = 340; x < 940; ++x)
            bright += shot->pixels[(static_cast<std::size_t>(y) * shot->width + x) * 4 + 1] > 200;
    EXPECT_GT(bright, 1000);

    // rfind with position 0 tests for a prefix: the mean frame time that follows differs from run
    // to run and is left out. The simulated time is 7 * 0.02 s.
    EXPECT_EQ(host->Summary().rfind("frames 7, simulated 0.140 s, scene Fixture, objects 5, frame mean ", 0), 0u)
        << host->Summary();
    EXPECT_TRUE(Log::Contains(host->Summary()));
}

TEST_F(AppHostTest, ScriptedGesturesReachTheEngineThroughSdlEvents) {
    options.script = Script(R"({"events": [
        {"frame": 2,  "type": "tap",   "at": [100, 200]},
        {"frame": 5,  "type": "drag",  "from": [100, 100], "to": [300, 140], "frames": 2},
        {"frame": 10, "type": "pinch", "center": [640, 360], "from": 100, "to": 300, "frames": 2},
        {"frame": 15, "type": "key",   "key": "Escape"},
        {"frame": 16, "type": "tilt",  "g": [0.5, 0, -0.8]},
        {"frame": 18, "type": "quit"}]})").string();
    std::unique_ptr<AppHost> host = Start();
    ASSERT_TRUE(host);
    const Input& input = host->world().input();
    // Only goes forward, and does nothing if the frame is already reached. A Step that returns
    // false ends the loop through the assertion, which leaves this lambda but not the test.
    const auto stepTo = [&](int frame) {
        while (host->world().time().frameCount < frame) ASSERT_TRUE(host->Step());
    };
    // The assertion on the count comes first so that GetTouch is not asked for a touch that does
    // not exist.
    const auto expectTouch = [&](int index, int id, TouchPhase phase, Vec2 at) {
        ASSERT_LT(index, input.touchCount());
        const Touch& touch = input.GetTouch(index);
        EXPECT_EQ(touch.fingerId, id);
        EXPECT_EQ(touch.phase, phase);
        EXPECT_NEAR(touch.position.x, at.x, 0.01f);
        EXPECT_NEAR(touch.position.y, at.y, 0.01f);
    };

    stepTo(2);  // the click: the mouse is touch 0, positions from the bottom left
    ASSERT_EQ(input.touchCount(), 1);
    expectTouch(0, 0, TouchPhase::Began, {100, 200});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // A tap is pressed in its own frame and released in the next one, at the same place.
    stepTo(3);
    expectTouch(0, 0, TouchPhase::Ended, {100, 200});
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    stepTo(6);  // the drag, half way
    expectTouch(0, 0, TouchPhase::Moved, {200, 120});
    // The drag starts at (100, 100) in frame 5 and takes 2 frames to (300, 140), so each frame
    // moves it by (100, 20). It arrives in frame 7, and the finger lifts in frame 8.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{100, 20}));
    stepTo(8);
    expectTouch(0, 0, TouchPhase::Ended, {300, 140});

    stepTo(10);  // the pinch: two fingers, numbered 0 and 1 as on a touch screen
    ASSERT_EQ(input.touchCount(), 2);
    // "from" and "to" are distances between the fingers, laid out level around the centre: 100
    // puts them at 640 - 50 and 640 + 50, and 300 at 640 - 150 and 640 + 150.
    expectTouch(0, 0, TouchPhase::Began, {590, 360});
    expectTouch(1, 1, TouchPhase::Began, {690, 360});
    stepTo(12);
    ASSERT_EQ(input.touchCount(), 2);
    expectTouch(0, 0, TouchPhase::Moved, {490, 360});
    expectTouch(1, 1, TouchPhase::Moved, {790, 360});
    stepTo(13);
    expectTouch(0, 0, TouchPhase::Ended, {490, 360});
    expectTouch(1, 1, TouchPhase::Ended, {790, 360});

    stepTo(15);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    stepTo(16);
    EXPECT_TRUE(input.GetKeyUp("Escape"));
    // The tilt belongs to frame 16 as well, so one frame carries both the key's release and the
    // new acceleration.
    EXPECT_EQ(input.acceleration(), (Vec3{0.5f, 0, -0.8f}));

    stepTo(17);
    // The step that meets the quit returns false but still counts as a frame, hence 18 below.
    // stepTo(18) would fail on it.
    EXPECT_FALSE(host->Step());  // frame 18 quits
    EXPECT_TRUE(host->finished());
    EXPECT_EQ(host->world().time().frameCount, 18);
}

TEST_F(AppHostTest, ASceneTransitionDarkensEverythingByItsFade) {
    // Matches the frame the loop below stops at, so the screenshot and `alpha` come from the same
    // moment of the fade.
    options.screenshotEvery = 10;
    options.screenshotDir = (folder / "shots").string();
    std::unique_ptr<AppHost> host = Start();
    ASSERT_TRUE(host);
    TransitionLoader& loader = host->world().system<TransitionLoader>();
    // Loads the scene that is already showing, so the colours to expect are the known ones, only
    // darker.
    ASSERT_TRUE(loader.Load("Fixture"));
    while (host->world().time().frameCount < 10) ASSERT_TRUE(host->Step());
    const float alpha = loader.fadeAlpha();  // part way through the fade-out
    // Too close to 0 an undimmed picture would pass within the pixel tolerance; too close to 1
    // everything would be nearly black and the colours would tell little.
    ASSERT_GT(alpha, 0.2f);
    ASSERT_LT(alpha, 0.9f);
    const std::optional<Image> shot = LoadImageFile(
        ScreenshotWriter::FileFor(folder / "shots", host->world().time().frameCount).string());
    ASSERT_TRUE(shot);
    // The fade lies as black over the picture, leaving 1 - alpha of each channel, rounded to the
    // nearest whole number. At alpha 0.5, 0xe0 = 224 becomes 112.
    const auto dimmed = [&](int value) { return static_cast<int>(value * (1 - alpha) + 0.5f); };
    ExpectPixel(*shot, 100, 650, {dimmed(0x20), dimmed(0xc0), dimmed(0x40)});  // the UI image
    ExpectPixel(*shot, 640, 360, {dimmed(0xe0), dimmed(0x20), dimmed(0x20)});  // the quad
}

// A scene without AR leaves the camera closed (no camera thread, no tracker, no target
// pictures in memory); a scene whose camera shows the camera picture starts it, and so does a
// request for the camera permission.
TEST_F(AppHostTest, TheCameraStartsWhenASceneNeedsItOrItsPermissionIsAskedFor) {
    options.camera = "synthetic";
    std::unique_ptr<AppHost> host = Start();
    ASSERT_TRUE(host);
    const ArSession& session = host->world().system<ArSession>();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(host->Step());
    EXPECT_FALSE(session.running()) << "the fixture scene shows no camera picture";

    host->world().scenes().Load("CameraFixture");
    ASSERT_TRUE(host->Step());
    host->arStarter().Await();  // the camera opens on a worker; the session starts once it is ready
    EXPECT_TRUE(session.running());

    std::unique_ptr<AppHost> asking = Start();
    ASSERT_TRUE(asking);
    ASSERT_TRUE(asking->Step());
    EXPECT_FALSE(asking->world().system<ArSession>().running());
    EXPECT_TRUE(asking->world().system<PermissionService>().IsGranted(kCameraPermission));
    EXPECT_TRUE(asking->world().system<ArSession>().running());
}

// The main scene tracks the poster only: the coloring pages in the same database are neither
// decoded nor prepared. The frames go on while the worker starts the camera.
TEST_F(AppHostTest, TheMainSceneLoadsOnlyTheTargetsItsHandlersName) {
    const char* content = std::getenv("ORVANTA_CONTENT_DIR");
    options.content = content ? content : ORVANTA_DEFAULT_CONTENT_DIR;
    options.scene = "Main_Combine_Plane";
    options.camera = "synthetic";
    std::unique_ptr<AppHost> host = Start();
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->Step());
    host->arStarter().Await();
    EXPECT_TRUE(host->arStarter().started());
    EXPECT_TRUE(host->world().system<ArSession>().running());
    EXPECT_TRUE(Log::Contains("AR: tracking Poster"));
    EXPECT_FALSE(Log::Contains("Coloring"));
}

TEST_F(AppHostTest, TheArCameraPictureFillsTheHeightBehindACameraThatShowsIt) {
    options.scene = "CameraFixture";
    options.camera = "synthetic";
    // How many steps the wait below takes is not known beforehand; with a picture of every frame,
    // the one it ends on is sure to have a file.
    options.screenshotEvery = 1;
    options.screenshotDir = (folder / "shots").string();
    std::unique_ptr<AppHost> host = Start();
    ASSERT_TRUE(host);
    const ArSession& session = host->world().system<ArSession>();
    // Pictures arrive in real time, not simulated time, so each round sleeps: 300 rounds of 10 ms
    // give the 3 s named in the message.
    for (int wait = 0; wait < 300 && !session.latest(); ++wait) {
        ASSERT_TRUE(host->Step());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(session.latest()) << "no camera picture within 3 s";
    // No step is taken after this, so the picture and the screenshot of the current frame stay a
    // pair.
    const CameraFrame& picture = session.latest()->frame;  // the one the last frame showed
    ASSERT_EQ(picture.format, PixelFormat::Bgr8);
    const std::optional<Image> shot = LoadImageFile(
        ScreenshotWriter::FileFor(folder / "shots", host->world().time().frameCount).string());
    ASSERT_TRUE(shot);

    // Screen pixel (x, y) shows picture column u * width at the same share of the height; the
    // screen (16:9) is wider than the picture (4:3), which is centred.
    const float shown = static_cast<float>(shot->width) / shot->height * picture.height / picture.width;
    for (const int x : {400, 640, 880})
        for (const int y : {100, 360, 620}) {
            SCOPED_TRACE("screen " + std::to_string(x) + ", " + std::to_string(y));
            // `shown` is the screen's width in picture widths: 16/9 * 3/4 = 4/3. Half of it either
            // side of 0.5 centres the picture, so on a screen 1280 wide x = 400 gives u = 0.5 -
            // 0.667 + 1.333 * 400.5 / 1280 = 0.25. The added 0.5 takes the pixel's middle.
            const float u = 0.5f - shown / 2 + shown * (x + 0.5f) / shot->width;
            const int px = static_cast<int>(u * picture.width);
            const int py = static_cast<int>((y + 0.5f) / shot->height * picture.height);
            for (int channel = 0; channel < 3; ++channel) {
                // Filtering mixes neighbours: the value lies within those of the 3 x 3 around it.
                int low = 255, high = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // The sample points lie well inside the picture, so the neighbours at -1
                        // and +1 exist. The camera's bytes run blue, green, red and the
                        // screenshot's red, green, blue, hence 2 - channel.
                        const std::uint8_t* bgr = &picture.pixels[((py + dy) * picture.width + px + dx) * 3];
                        low = std::min<int>(low, bgr[2 - channel]);
                        high = std::max<int>(high, bgr[2 - channel]);
                    }
                const int value = shot->At(x, y)[channel];
                // The slack of 6 is for small differences beyond the mixing of neighbours.
                EXPECT_GE(value, low - 6) << "channel " << channel;
                EXPECT_LE(value, high + 6) << "channel " << channel;
            }
        }
}

// Without --frames a script runs until its last event has played, however late that is; a
// script with no events leaves the usual offscreen length.
TEST_F(AppHostTest, AScriptWithoutFramesRunsUntilItsLastEventHasPlayed) {
    const struct {
        const char* events;
        int frames;
    } cases[] = {
        {R"([{"frame": 450, "type": "tap", "at": [10, 10]}, {"frame": 700, "type": "key", "key": "Escape"}])", 701},
        {R"([{"frame": 3, "type": "tap", "at": [10, 10]}])", 4},
        {"[]", AppHost::kHeadlessDefaultFrames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        options.script = Script(std::string(R"({"events": )") + c.events + "}").string();
        std::unique_ptr<AppHost> host = Start();
        ASSERT_TRUE(host);
        EXPECT_EQ(host->Run(), 0);
        EXPECT_EQ(host->world().time().frameCount, c.frames);
    }
}

TEST_F(AppHostTest, ABrokenScriptIsLoggedAndTheRunGoesOnWithoutIt) {
    // Three numbers where a position takes two: the JSON itself parses, and the event is what gets
    // refused.
    options.script = Script(R"({"events": [{"frame": 1, "type": "tap", "at": [1, 2, 3]}]})").string();
    options.frames = 3;
    std::unique_ptr<AppHost> host = Start();
    ASSERT_TRUE(host);
    host->Run();
    EXPECT_EQ(host->world().time().frameCount, 3);
    // Exactly one error: the refused script is reported once, and the three frames after it add
    // none.
    ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("script.json: event 0: 'at' needs [x, y]; running without it"));
}

TEST_F(AppHostTest, AMissingFirstSceneStopsTheStartWithAReason) {
    options.scene = "NoSuchScene";
    // Calls Create directly because Start records a failure when no host comes back, which is the
    // result wanted here.
    EXPECT_FALSE(AppHost::Create(options));
    EXPECT_TRUE(Log::Contains("orvanta: cannot start: the scene 'NoSuchScene' did not load"));
}

}  // namespace
}  // namespace orv
