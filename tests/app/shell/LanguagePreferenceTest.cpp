// The stored "Language" is outside input: only "Korean" and "English" are ever used.

#include <gtest/gtest.h>

#include "app/common/LanguagePreference.h"
#include "engine/diag/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace orv {
namespace {

// Runs StoredLanguage over a table of stored values and checks both the language it returns and
// the exact error it logs. Ignored builds the expected line from the value as the log shows it,
// which can differ from the raw one.
std::string Ignored(const std::string& shown) {
    return "Language: the stored value '" + shown + "' is neither Korean nor English and is ignored";
}

// An absent stored leaves the key unwritten; an absent used means no language is returned.
struct StoredCase {
    std::optional<std::string> stored;
    std::optional<std::string> used;
    std::string error;  // the logged line; empty for none
};

TEST(LanguagePreference, OnlyTheTwoKnownValuesAreUsedAndAForeignOneIsLogged) {
    // In the log each control character becomes a question mark, so the newline and escape after
    // Korean show as two, and a long value is cut to 40 characters plus dots.
    const StoredCase cases[] = {
        {std::nullopt, std::nullopt, ""},
        {"", std::nullopt, ""},
        {"Korean", "Korean", ""},
        {"English", "English", ""},
        {"english", std::nullopt, Ignored("english")},
        {"../Scenes/Menu", std::nullopt, Ignored("../Scenes/Menu")},
        {"Korean\n\x1b[2J", std::nullopt, Ignored("Korean??[2J")},
        {std::string(PreferenceStore::kMaxValueBytes, 'x'), std::nullopt, Ignored(std::string(40, 'x') + "...")},
    };
    Log::SetEcho(false);
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)").substr(0, 20));
        Log::Clear();
        PreferenceStore store;
        if (c.stored) store.SetString(kLanguageKey, *c.stored);
        EXPECT_EQ(StoredLanguage(store), c.used);
        const auto errors = Log::Texts(LogLevel::Error);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            // Stops here on a wrong count, because the next line reads the first entry.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
        }
    }
}

}  // namespace
}  // namespace orv
