// The GL driver's shader cache is switched off before it can map a file on a disk that has no
// room for it (which ends the program with SIGBUS).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "backends/sdl/ShaderCacheCheck.h"
#include "engine/diag/Log.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Sets (or, for nullopt, clears) an environment variable for the life of the object.
class ScopedVariable {
public:
    // The old value is copied into a string before the change, since the pointer from getenv may
    // not survive setenv. The 1 makes setenv overwrite an existing value.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    // A variable that was unset before is unset again, not left empty.
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class ShaderCacheCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        folder_ = fs::temp_directory_path() / ("shader-cache-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // A plain file where a folder would be needed: paths beneath it can never be created,
        // which stands in for an unusable disk.
        std::ofstream(folder_ / "file") << "not a folder";
    }
    void TearDown() override {
        fs::remove_all(folder_);
        Log::SetEcho(true);
    }
    fs::path folder_;
};

TEST_F(ShaderCacheCheckTest, TheCacheFolderIsTheOneTheDriverPicks) {
    // The order is the Mesa variable, then XDG_CACHE_HOME, then .cache under HOME. The last case
    // shows that an empty variable counts as unset.
    const struct {
        std::optional<std::string> chosen, xdg, home;
        fs::path expected;
    } cases[] = {
        {"/m", "/x", "/h", "/m/mesa_shader_cache"},
        {std::nullopt, "/x", "/h", "/x/mesa_shader_cache"},
        {"", "", "/h", "/h/.cache/mesa_shader_cache"},
    };
    for (const auto& c : cases) {
        // Restored at the end of each pass, so no case sees the values of the one before.
        ScopedVariable chosen("MESA_SHADER_CACHE_DIR", c.chosen), xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(ShaderCacheFolder(), c.expected);
    }
}

TEST_F(ShaderCacheCheckTest, AFolderHasRoomWhenItsDiskHasAndItCanBeMade) {
    EXPECT_TRUE(FolderHasRoom(folder_, 1));
    EXPECT_TRUE(FolderHasRoom(folder_ / "not" / "made" / "yet", 1)) << "judged by the folder it would be made in";
    // Asking for 1 TiB beyond the free space leaves a margin if other programs free some
    // meanwhile.
    EXPECT_FALSE(FolderHasRoom(folder_, fs::space(folder_).available + (1ull << 40))) << "a disk without the room";
    EXPECT_FALSE(FolderHasRoom(folder_ / "file" / "cache", 1)) << "under a file, no folder can be made";
}

TEST_F(ShaderCacheCheckTest, TheCacheIsSwitchedOffOnlyWhenItsFolderHasNoRoom) {
    // With the Mesa folder variable cleared, XDG_CACHE_HOME alone picks the folder in the blocks
    // below.
    ScopedVariable chosen("MESA_SHADER_CACHE_DIR", std::nullopt), home("HOME", folder_.string());
    {
        // Clearing the switch keeps the machine's own setting out of the test, and the destructor
        // also undoes whatever the call sets.
        ScopedVariable off("MESA_SHADER_CACHE_DISABLE", std::nullopt), xdg("XDG_CACHE_HOME", folder_.string());
        KeepShaderCacheOffFullDisks();
        EXPECT_EQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
        EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
    }
    {
        ScopedVariable off("MESA_SHADER_CACHE_DISABLE", std::nullopt), xdg("XDG_CACHE_HOME", (folder_ / "file").string());
        KeepShaderCacheOffFullDisks();
        // ASSERT, because the comparison below needs a value to read.
        ASSERT_NE(std::getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
        EXPECT_STREQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), "true");
        EXPECT_TRUE(Log::Contains("shader cache folder"));
    }
    {
        // The folder is as unusable as in the block before, so only the value already set explains
        // the different result.
        ScopedVariable off("MESA_SHADER_CACHE_DISABLE", "false"), xdg("XDG_CACHE_HOME", (folder_ / "file").string());
        KeepShaderCacheOffFullDisks();
        EXPECT_STREQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), "false") << "the user's choice stands";
    }
}

}  // namespace
}  // namespace orv
