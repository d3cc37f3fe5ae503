// The preference store survives restarts and crashes: a write replaces the file atomically, a
// corrupt file reads as empty (and is kept aside), and a process killed mid-write leaves the
// old or the new contents, never a mix.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

TEST(PreferenceStore, ValuesPersistAcrossInstances) {
    test::TempDir dir;
    // Nothing in the test creates "nested", so the first write has to make the directory as well
    // as the file.
    const auto file = dir.path() / "nested" / "preferences.json";
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Language"));
        EXPECT_EQ(store.GetString("Language", "none"), "none");
        EXPECT_TRUE(store.SetString("Language", "Korean"));
        EXPECT_TRUE(store.SetString("Notice", "ok"));
        EXPECT_TRUE(store.DeleteKey("Notice"));
    }
    // The first store has gone out of scope by now, so what this one returns can only have come
    // from the file.
    PreferenceStore again(file);
    EXPECT_EQ(again.GetString("Language"), "Korean");
    EXPECT_FALSE(again.HasKey("Notice"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(PreferenceStore, CorruptFilesReadAsEmptyAndAreKeptAside) {
    // Four ways to be corrupt: JSON cut off midway, valid JSON that is not an object, an object
    // holding a number where a string belongs, and bytes that are not JSON.
    for (const char* text : {"{\"Language\": ", "[1, 2]", "{\"Language\": 5}", "\x01\x02garbage"}) {
        test::TempDir dir;
        const auto file = dir.Write("preferences.json", text);
        Log::SetEcho(false);
        Log::Clear();
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Language")) << text;
        EXPECT_TRUE(Log::Contains("is corrupt")) << text;
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
        // Having read a corrupt file must not block later writes; a fresh instance then reads the
        // new value back.
        EXPECT_TRUE(store.SetString("Language", "English"));
        EXPECT_EQ(PreferenceStore(file).GetString("Language"), "English");
    }
}

TEST(PreferenceStore, AProcessKilledMidWriteLeavesOldOrNewContents) {
    test::TempDir dir;
    const auto file = dir.path() / "preferences.json";
    const std::string big(64 * 1024, 'x');  // large values make a kill inside a write likely
    // The kill comes 2 ms after the fork in round 0 and 18.5 ms after it in round 11, so it lands
    // at varying points of a write. The file stays between rounds.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetEcho(false);
            PreferenceStore store(file);
            // The child never leaves this loop, so it cannot run on into the parent's checks. The
            // leading digit makes successive values differ while their length stays 65537.
            for (int i = 0;; ++i) store.SetString("Value", std::to_string(i % 10) + big);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        // Reaping the child before opening the store makes sure that no write is still running.
        int status = 0;
        ::waitpid(child, &status, 0);

        Log::Clear();
        PreferenceStore store(file);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "round " << round;
        // No value is also a valid outcome: the first child may die before finishing any write.
        if (const auto value = store.GetString("Value")) {
            EXPECT_EQ(value->size(), big.size() + 1) << "round " << round;
            EXPECT_EQ(value->substr(1), big);
        }
    }
}

}  // namespace
}  // namespace orv
