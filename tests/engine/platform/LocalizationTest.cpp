// The localization service: languages in file order, the current language, localized texts
// from files and scene fields, and the errors bad input gives.

#include <gtest/gtest.h>

#include "engine/diag/Log.h"
#include "engine/event/Reflect.h"
#include "engine/platform/Localization.h"
#include "engine/platform/LocalizedText.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Runs the localization service and LocalizedText against files that each test writes into its own
// TestWorld. LanguageLabel exists so that scene JSON can fill a LocalizedText through reflection,
// which needs RegisterLocalizationTestTypes to have put the type into the registry before a scene
// names it. The service reads Localization/Languages.json by the time it is first fetched, so a
// test writes that file beforehand or calls Load afterwards. Change events land in variables
// shared by the whole file, which a test resets before it counts.
class LanguageLabel : public Component {
public:
    static void Reflect(TypeBuilder<LanguageLabel>& type) { type.Field("names", &LanguageLabel::names); }
    LocalizedText names;
};

}  // namespace
// Sits outside the unnamed namespace so that other translation units can call it. The string is
// the name scene files give as the component's "type".
void RegisterLocalizationTestTypes(TypeRegistry& registry) {
    RegisterComponent<LanguageLabel>(registry, "LanguageLabel");
}
namespace {

// The order matters: Korean comes first and so becomes the current language, and English has index
// 1.
constexpr const char* kLanguages = R"([{"code": "Korean", "name": "한국어"}, {"code": "English", "name": "English"}])";

// The subscribed function is a template argument and can capture nothing, so its results are kept
// at namespace scope.
int changes = 0;
std::string lastChange;
void CountChange(const std::string& code) {
    ++changes;
    lastChange = code;
}

TEST(Localization, ListsLanguagesInOrderAndSwitchesBetweenThem) {
    test::TestWorld t;
    t.Write("Localization/Languages.json", kLanguages);
    Localization& localization = t->system<Localization>();
    ASSERT_EQ(localization.languages().size(), 2u);
    EXPECT_EQ(localization.languages()[0].name, "한국어");
    EXPECT_EQ(localization.IndexOf("English"), 1);
    EXPECT_EQ(localization.currentLanguage(), "Korean") << "the first language starts as current";

    changes = 0;
    localization.languageChanged.Subscribe<&CountChange>();
    EXPECT_TRUE(localization.SetCurrentLanguage("English"));
    // Choosing the language that is already current succeeds but raises no event, hence two calls
    // and one change.
    EXPECT_TRUE(localization.SetCurrentLanguage("English"));
    EXPECT_EQ(changes, 1) << "setting the current language again changes nothing";
    EXPECT_EQ(lastChange, "English");
    EXPECT_FALSE(localization.SetCurrentLanguage("english")) << "codes are exact";
    EXPECT_EQ(localization.currentLanguage(), "English");
    EXPECT_TRUE(Log::Contains("Localization: no language 'english'; the language stays 'English'"));

    t.Write("Localization/Other.json", R"([{"code": "English", "name": "English"}, {"code": "French", "name": "Français"}])");
    // Load replaces the whole list: Korean is gone, and English stays current although it moves
    // from index 1 to index 0.
    ASSERT_TRUE(localization.Load("Localization/Other.json"));
    EXPECT_EQ(localization.currentLanguage(), "English") << "kept: the new list has it";
    EXPECT_EQ(localization.IndexOf("Korean"), -1);
}

TEST(Localization, BadLanguageFilesAreLoggedAndLeaveTheListAsItWas) {
    test::TestWorld t;
    Localization& localization = t->system<Localization>();
    EXPECT_TRUE(localization.languages().empty());
    // Nothing has been written yet, so the first read fails and leaves an empty list with an empty
    // current code.
    EXPECT_TRUE(Log::Contains("Localization: Localization/Languages.json: cannot be read"));
    EXPECT_EQ(localization.currentLanguage(), "");

    t.Write("Localization/Languages.json", kLanguages);
    ASSERT_TRUE(localization.Load("Localization/Languages.json"));
    // Each entry pairs a file's text with the start of the reason logged for it. "/1" points at
    // the second array element, so the last two files fail after a valid first entry.
    const std::pair<const char*, const char*> files[] = {
        {"[{", "not valid JSON"},
        {R"({"code": "Korean"})", "expected an array"},
        {R"([{"code": "Korean", "name": "한국어"}, {"code": "", "name": "?"}])", "/1: expected"},
        {R"([{"code": "Korean", "name": "a"}, {"code": "Korean", "name": "b"}])", "/1: 'Korean' is listed twice"},
    };
    for (const auto& [text, reason] : files) {
        t.Write("Localization/Bad.json", text);
        EXPECT_FALSE(localization.Load("Localization/Bad.json")) << text;
        EXPECT_TRUE(Log::Contains(std::string("Localization: Localization/Bad.json: ") + reason)) << reason;
        // Still the two languages loaded above: a file whose first entry is valid is not taken in
        // part.
        EXPECT_EQ(localization.languages().size(), 2u);
    }
}

TEST(LocalizedText, TextsComeFromFilesOrSceneFieldsAndMissingLanguagesAreLoggedOnce) {
    test::TestWorld t;
    t.Write("Localization/Languages.json", kLanguages);
    t.Write("Localization/Names.json", R"({"Korean": "한국어", "English": "English"})");
    // The same field accepts either a string, the path of a text file, or an object with the texts
    // inline. A path to a file that is not there does not fail the scene.
    ASSERT_TRUE(t.LoadScene("S", R"({"objects": [
        {"name": "FromFile", "components": [{"type": "LanguageLabel", "fields": {"names": "Localization/Names.json"}}]},
        {"name": "Inline", "components": [{"type": "LanguageLabel", "fields": {"names": {"Korean": "안녕"}}}]},
        {"name": "Missing", "components": [{"type": "LanguageLabel", "fields": {"names": "Localization/Gone.json"}}]}]})"));
    Localization& localization = t->system<Localization>();
    const LocalizedText& fromFile = t->Find("FromFile")->GetComponent<LanguageLabel>()->names;
    const LocalizedText& inline_ = t->Find("Inline")->GetComponent<LanguageLabel>()->names;
    // Text looks up the current language, here Korean, while Get is told which one to use.
    EXPECT_EQ(localization.Text(fromFile), "한국어");
    EXPECT_EQ(fromFile.Get("English"), "English");
    EXPECT_EQ(localization.Text(inline_), "안녕");

    // The check below compares the complete list of errors, so whatever loading the scene logged
    // has to go first.
    Log::Clear();
    localization.SetCurrentLanguage("English");
    EXPECT_EQ(localization.Text(inline_), "");
    EXPECT_EQ(localization.Text(inline_), "");
    // The two lookups give one error. It names the scene file and the place in it: objects/1 is
    // "Inline", the second object.
    EXPECT_EQ(Log::Texts(LogLevel::Error),
              std::vector<std::string>{"LocalizedText: Scenes/S.json /objects/1/components/0/fields/names has no text for 'English'"});
    // Checked after the error list, so that nothing this lookup logs can enter the comparison.
    EXPECT_EQ(t->Find("Missing")->GetComponent<LanguageLabel>()->names.Get("Korean"), "");

    EXPECT_FALSE(t.LoadScene("Bad", R"({"objects": [{"name": "X", "components": [{"type": "LanguageLabel",
        "fields": {"names": {"Korean": 5}}}]}]})")) << "a malformed inline text fails the scene like any bad field";
    EXPECT_TRUE(Log::Contains("the text for 'Korean' is not a string"));
}

}  // namespace
}  // namespace orv
