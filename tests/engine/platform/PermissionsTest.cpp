// Permissions: scripted answers for tests, the desktop rule for the camera, and the service
// without an implementation.

#include <gtest/gtest.h>

#include "engine/diag/Log.h"
#include "engine/platform/DesktopPermissions.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/ScriptedPermissions.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Exercises permission requests whose answers come back as a bool through a callback.
// ScriptedPermissions and DesktopPermissions are first used directly, then PermissionService is
// tried both empty and with a scripted implementation installed. The desktop tests pass in lambdas
// that count probes and read local flags, so a test can change the camera's state between calls.
const std::string kCamera(kCameraPermission);

TEST(ScriptedPermissions, RequestsGetTheScriptedAnswersInOrderAndAreCounted) {
    ScriptedPermissions permissions;
    // Scripted answers are used up first in, first out: the first camera request is denied and the
    // second granted.
    permissions.AnswerNext(kCamera, false);
    permissions.AnswerNext(kCamera, true);
    std::vector<bool> answers;
    auto record = [&](bool granted) { answers.push_back(granted); };

    EXPECT_FALSE(permissions.IsGranted(kCamera));
    permissions.Request(kCamera, record);
    EXPECT_FALSE(permissions.IsGranted(kCamera));
    permissions.Request(kCamera, record);
    EXPECT_TRUE(permissions.IsGranted(kCamera));
    permissions.Request("android.permission.RECORD_AUDIO", record);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false})) << "unscripted requests are denied";
    EXPECT_EQ(permissions.requests(kCamera), 2);
    EXPECT_EQ(permissions.requests("android.permission.RECORD_AUDIO"), 1);

    // Back to denied, so that the grant seen at the end can only come from the deferred answer.
    permissions.SetGranted(kCamera, false);
    permissions.DeferAnswers(true);
    permissions.AnswerNext(kCamera, true);
    // With answers deferred, neither the callback nor the granted state changes until
    // DeliverAnswers.
    permissions.Request(kCamera, record);
    EXPECT_EQ(answers.size(), 3u) << "a deferred answer waits";
    EXPECT_FALSE(permissions.IsGranted(kCamera));
    permissions.DeliverAnswers();
    EXPECT_EQ(answers.back(), true);
    EXPECT_TRUE(permissions.IsGranted(kCamera));
}

TEST(DesktopPermissions, TheCameraIsGrantedWhenOneCanBeOpened) {
    Log::Clear();
    int probes = 0;
    bool cameraPresent = false;
    DesktopPermissions permissions([&] {
        ++probes;
        return cameraPresent;
    });
    EXPECT_TRUE(permissions.IsGranted("android.permission.RECORD_AUDIO")) << "nothing else needs asking on a desktop";
    EXPECT_EQ(probes, 0);
    EXPECT_FALSE(permissions.IsGranted(kCamera));
    // The denial is remembered, so a second question does not probe again.
    EXPECT_FALSE(permissions.IsGranted(kCamera));
    EXPECT_EQ(probes, 1) << "the first answer is kept until a request";

    cameraPresent = true;
    bool answer = false;
    // A request probes afresh and replaces the remembered denial, which is how a camera plugged in
    // later is noticed.
    permissions.Request(kCamera, [&](bool granted) { answer = granted; });
    EXPECT_TRUE(answer);
    EXPECT_EQ(probes, 2);
    EXPECT_TRUE(permissions.IsGranted(kCamera));
}

TEST(DesktopPermissions, AskingWhileTheCameraIsStillOpeningNeitherWaitsNorDenies) {
    Log::Clear();
    int probes = 0;
    bool opening = true;
    // The first function is the probe, which counts itself and finds no camera; the second says
    // whether the camera is still opening.
    DesktopPermissions permissions([&] { return ++probes, false; }, [&] { return opening; });
    // This early yes is provisional and not remembered: once the opening ends, the same question
    // runs the probe and gets a no.
    EXPECT_TRUE(permissions.IsGranted(kCamera));
    EXPECT_EQ(probes, 0) << "the probe would wait for the opening";
    opening = false;
    EXPECT_FALSE(permissions.IsGranted(kCamera)) << "settled: the probe's answer";
    EXPECT_EQ(probes, 1);
    opening = true;
    EXPECT_FALSE(permissions.IsGranted(kCamera)) << "a known answer stays until a request";
    // Starts as true, so a false afterwards proves that the callback ran.
    bool answer = true;
    permissions.Request(kCamera, [&](bool granted) { answer = granted; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(probes, 2) << "a request waits for the probe";
}

TEST(PermissionService, WithoutAnImplementationEverythingIsDeniedAndLoggedOnce) {
    test::TestWorld t;
    PermissionService& service = t->system<PermissionService>();
    int denied = 0;
    EXPECT_FALSE(service.IsGranted(kCamera));
    // The callback is still called when nothing is installed, so a caller waiting for an answer
    // gets a denial.
    service.Request(kCamera, [&](bool granted) { denied += granted ? 0 : 1; });
    EXPECT_EQ(denied, 1);
    // Two calls were denied, but just one error is logged.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);

    auto scripted = std::make_unique<ScriptedPermissions>();
    scripted->AnswerNext(kCamera, true);
    // Taken before the move: ownership passes to the service, but the object stays where it is on
    // the heap, so the reference remains usable.
    ScriptedPermissions& installed = *scripted;
    service.Install(std::move(scripted));
    service.Request(kCamera);
    EXPECT_TRUE(service.IsGranted(kCamera));
    EXPECT_EQ(installed.requests(kCamera), 1);
}

}  // namespace
}  // namespace orv
