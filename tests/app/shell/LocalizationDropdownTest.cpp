// The language dropdown over the localization service.

#include <gtest/gtest.h>

#include "app/shell/LocalizationDropdown.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Dropdown.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// The scene gives one object both a Dropdown and a LocalizationDropdown, which fills the first
// from the Localization service and passes the chosen entry back to it. The languages and their
// order come from a file the test writes, while m_Languages gives the label shown for each, so
// "Korean" appears as "한국어". The service must be loaded before the scene, since the list is built
// from it.
constexpr const char* kScene = R"({"objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [ { "name": "LanguageDropdown",
                    "components": [ { "type": "RectTransform" }, { "type": "Dropdown" },
                                    { "type": "LocalizationDropdown",
                                      "fields": { "m_Languages": { "Korean": "한국어", "English": "English" } } } ] } ] } ]})";

TEST(LocalizationDropdown, OffersTheServicesLanguagesByNameAndSetsTheChosenOne) {
    test::TestWorld t;
    t.Write("Localization/Languages.json",
            R"([{"code": "Korean", "name": "Korean"}, {"code": "English", "name": "English"}])");
    Localization& localization = t->system<Localization>();
    ASSERT_TRUE(localization.Load(Localization::kLanguagesFile));
    // English is entry 1, not the 0 a dropdown would show by default, so the value checked below
    // must come from the service.
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    ASSERT_TRUE(t.LoadScene("Menu", kScene));
    t.Step();
    Dropdown& dropdown = *t->FindComponent<Dropdown>();
    EXPECT_EQ(dropdown.options(), (std::vector<std::string>{"한국어", "English"}));
    EXPECT_EQ(dropdown.value(), 1) << "shows the current language";
    // Filling the list and setting its first value must not change the language by themselves.
    EXPECT_EQ(localization.currentLanguage(), "English");

    // Entry 0 is the file's first language, Korean; setting the value is enough to reach the
    // service, with no frame in between.
    dropdown.SetValue(0);
    EXPECT_EQ(localization.currentLanguage(), "Korean");
    dropdown.SetValue(1);
    EXPECT_EQ(localization.currentLanguage(), "English");
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
}

// A wrongly built object gives one error naming it, and the frame still runs to its end.
TEST(LocalizationDropdown, WithoutADropdownOnItsObjectItReportsTheScene) {
    test::TestWorld t;
    t.Write("Localization/Languages.json", R"([{"code": "Korean", "name": "Korean"}])");
    ASSERT_TRUE(t.LoadScene("Menu", R"({"objects": [{"name": "Lonely", "components": [{"type": "LocalizationDropdown"}]}]})"));
    t.Step();
    EXPECT_EQ(Log::Texts(LogLevel::Error), std::vector<std::string>{"LocalizationDropdown on 'Lonely': the object has no Dropdown"});
}

}  // namespace
}  // namespace orv
