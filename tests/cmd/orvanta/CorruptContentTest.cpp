// Every kind of file the app reads, cut in half or with one bit flipped, in the built content
// (or in the user's data and cache folders): the app runs headless, logs an error naming the
// file and goes on, or, for the first scene, refuses to start with that message. Never a
// signal or an abort.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orv {
namespace {

enum class Damage { CutInHalf, FlipBit };

// Where a flipped bit is sure to be damage: one bit of a JSON file's structure, or a byte in
// a part the format checks. (A bit flipped inside a JSON string is a different valid text.)
enum class FlipAt { JsonStructure, Middle, FirstByte, LastOggPage };

// Which file is damaged: in the content folder, the user's data folder or the cache folder.
enum class Folder { Content, Preferences, FeatureCache };

struct Case {
    const char* kind;
    Folder folder;
    const char* file;  // relative to the folder; empty: every file in it
    FlipAt flipAt;
    const char* scene;     // the first scene
    int exitCode;          // 0: runs on; 1: refuses to start
    const char* expected;  // in the log; "$FILE" is the damaged file's full path
};

const Case kCases[] = {
    {"first_scene", Folder::Content, "Scenes/Main_Combine_Plane.json", FlipAt::JsonStructure, "Main_Combine_Plane", 1,
     "orvanta: cannot start: the scene 'Main_Combine_Plane' did not load"},
    {"later_scene", Folder::Content, "Scenes/Main.json", FlipAt::JsonStructure, "Intro", 0,
     "scene 'Main' not loaded: Scenes/Main.json: byte"},
    {"template", Folder::Content, "Resources/Bundles/Orvanta/SoundManager.json", FlipAt::JsonStructure,
     "Main_Combine_Plane", 0, "Resources/Bundles/Orvanta/SoundManager.json: byte"},
    {"data_table", Folder::Content, "Data/Catalogue.json", FlipAt::JsonStructure, "Main_Combine_Plane", 0,
     "Data/Catalogue.json: not valid JSON"},
    {"png", Folder::Content, "Textures/Globe/Earth.png", FlipAt::Middle, "Intro", 0,
     "render: texture 'Textures/Globe/Earth.png' could not be loaded"},
    {"ogg", Folder::Content, "Audio/Voice/Korean/Name_01.ogg", FlipAt::LastOggPage, "Main_Combine_Plane", 0,
     "audio clip 'Audio/Voice/Korean/Name_01.ogg'"},
    {"font", Folder::Content, "Fonts/NanumGothic.ttf", FlipAt::FirstByte, "Main_Combine_Plane", 0,
     "text: cannot use font '$FILE'"},
    {"animation", Folder::Content, "Animators/Hotspot.json", FlipAt::JsonStructure, "Main_Combine_Plane", 0,
     "animator controller not loaded: Animators/Hotspot.json"},
    {"preferences", Folder::Preferences, "preferences.json", FlipAt::JsonStructure, "Main_Combine_Plane", 0,
     "preferences: '$FILE' is corrupt"},
    {"feature_cache", Folder::FeatureCache, "", FlipAt::Middle, "Main_Combine_Plane", 0,
     "feature cache: ignoring $FILE ("},
};

struct Param {
    const Case* c;
    Damage damage;
};

// Names the case in test listings.
void PrintTo(const Param& param, std::ostream* out) {
    *out << (*param.c->file ? param.c->file : param.c->kind) << (param.damage == Damage::CutInHalf ? " cut in half" : " with one bit flipped");
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::size_t FlipPosition(const std::string& bytes, FlipAt at) {
    switch (at) {
        case FlipAt::JsonStructure:
            return bytes.find_first_of("{}[]:,\"", bytes.size() / 2);
        case FlipAt::Middle:
            return bytes.size() / 2;
        case FlipAt::FirstByte:
            return 0;
        case FlipAt::LastOggPage:
            return bytes.rfind("OggS") + 30;  // past the page header, in the packet data its checksum covers
    }
    return 0;
}

// Replaces `file` (a hard link into the built content, or a file of the run's own) with a
// damaged copy, leaving the original untouched.
void DamageFile(const std::filesystem::path& file, Damage damage, FlipAt at) {
    std::string bytes = Read(file);
    ASSERT_GT(bytes.size(), 40u) << file;
    if (damage == Damage::CutInHalf) {
        bytes.resize(bytes.size() / 2);
    } else {
        const std::size_t position = FlipPosition(bytes, at);
        ASSERT_LT(position, bytes.size()) << file;
        bytes[position] = static_cast<char>(bytes[position] ^ 0x10);
    }
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

class CorruptContentTest : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        const std::filesystem::path built = ORVANTA_DEFAULT_CONTENT_DIR;
        ASSERT_TRUE(std::filesystem::exists(built / "Scenes/Intro.json")) << "the built content folder " << built;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder_ = std::filesystem::temp_directory_path() / ("orvanta-corrupt-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Hard links: a copy of the whole folder in a moment, and damage replaces one link only.
        std::filesystem::copy(built, content(), std::filesystem::copy_options::recursive |
                                                    std::filesystem::copy_options::create_hard_links);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path content() const { return folder_ / "content"; }
    std::filesystem::path preferences() const { return folder_ / "data/orvanta-world"; }
    std::filesystem::path featureCache() const { return folder_ / "cache/orvanta-world/targets"; }

    // Runs the app headless for a few frames; the exit code, or -1 for a signal.
    int Run(const std::string& scene) {
        const std::string command = "cd '" + folder_.string() + "' && XDG_DATA_HOME='" + (folder_ / "data").string() +
                                    "' XDG_CACHE_HOME='" + (folder_ / "cache").string() + "' '" ORVANTA_BINARY
                                    "' --headless --frames 10 --camera synthetic --content '" +
                                    content().string() + "' --scene " + scene + " --log run.log >out.txt 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path folder_;
};

TEST_P(CorruptContentTest, IsReportedByNameAndSurvived) {
    const Case& c = *GetParam().c;
    std::vector<std::filesystem::path> damaged;
    if (c.folder == Folder::Content) {
        damaged.push_back(content() / c.file);
    } else if (c.folder == Folder::Preferences) {
        std::filesystem::create_directories(preferences());
        std::ofstream(preferences() / c.file) << "{\n  \"Language\": \"English\",\n  \"SoundOn\": \"1\"\n}\n";
        damaged.push_back(preferences() / c.file);
    } else {
        ASSERT_EQ(Run(c.scene), 0) << "a first run prepares the targets";
        for (const auto& entry : std::filesystem::directory_iterator(featureCache())) damaged.push_back(entry.path());
        ASSERT_FALSE(damaged.empty());
    }
    for (const auto& file : damaged) DamageFile(file, GetParam().damage, c.flipAt);
    std::filesystem::remove(folder_ / "run.log");

    EXPECT_EQ(Run(c.scene), c.exitCode) << Read(folder_ / "out.txt");
    std::string expected = c.expected;
    if (const auto at = expected.find("$FILE"); at != std::string::npos) expected.replace(at, 5, damaged[0].string());
    const std::string log = Read(folder_ / "run.log");
    EXPECT_NE(log.find(expected), std::string::npos) << "expected: " << expected << "\nlog:\n" << log;
}

std::vector<Param> AllCases() {
    std::vector<Param> all;
    for (const Case& c : kCases)
        for (const Damage damage : {Damage::CutInHalf, Damage::FlipBit}) all.push_back({&c, damage});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFile, CorruptContentTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.c->kind) +
                                    (info.param.damage == Damage::CutInHalf ? "_cut_in_half" : "_one_bit_flipped");
                         });

}  // namespace
}  // namespace orv
