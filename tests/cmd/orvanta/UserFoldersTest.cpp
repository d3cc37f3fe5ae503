// Where the app writes: the XDG folders when they are absolute paths, else the home folder,
// else the home folder of the user's account; never a shared folder such as the temporary one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "cmd/orvanta/UserFolders.h"

namespace orv {
namespace {

void SetOrUnset(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

TEST(UserFolders, ComeFromXdgThenHomeThenTheAccountAndNeverTheTemporaryFolder) {
    const std::string account = getpwuid(getuid())->pw_dir;
    const struct {
        const char *data, *cache, *home;
        std::string preferences, targets;
    } cases[] = {
        {"/x/data", "/x/cache", "/h", "/x/data/orvanta-world/preferences.json", "/x/cache/orvanta-world/targets"},
        {"relative", "", "/h", "/h/.local/share/orvanta-world/preferences.json", "/h/.cache/orvanta-world/targets"},
        {nullptr, nullptr, nullptr, account + "/.local/share/orvanta-world/preferences.json",
         account + "/.cache/orvanta-world/targets"},
        {nullptr, nullptr, "", account + "/.local/share/orvanta-world/preferences.json",
         account + "/.cache/orvanta-world/targets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferences);
        SetOrUnset("XDG_DATA_HOME", c.data);
        SetOrUnset("XDG_CACHE_HOME", c.cache);
        SetOrUnset("HOME", c.home);
        EXPECT_EQ(PreferencesPath(), c.preferences);
        EXPECT_EQ(TargetCachePath(), c.targets);
        const std::string temporary = std::filesystem::temp_directory_path().string();
        EXPECT_NE(PreferencesPath().string().rfind(temporary, 0), 0u);
    }
}

}  // namespace
}  // namespace orv
