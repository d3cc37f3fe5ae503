// The preference store survives restarts, crashes and damage: a write replaces the file
// atomically through a new temporary file in a private folder, a damaged file keeps every
// valid value and a copy of itself under a name of its own, values are bounded, and a process
// killed mid-write leaves the old or the new contents, never a mix.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/diag/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

using Values = std::map<std::string, std::string>;

// Reads in binary, so the result can be compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values the damage cases name.
Values ValuesOf(const PreferenceStore& store) {
    // A key the store does not hold stays out of the map, so comparing maps tells a missing value
    // from an empty one.
    Values found;
    for (const char* key : {"Language", "Notice", "Passport", "MusicVolume", "Captions"})
        if (const auto value = store.GetString(key)) found[key] = *value;
    return found;
}

// Directory iteration has no fixed order, so the names are sorted before they are compared.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PreferenceStore, ValuesPersistAcrossInstances) {
    test::TempDir dir;
    // The "nested" folder does not exist yet; the store has to create it.
    const auto file = dir.path() / "nested" / "preferences.json";
    {
        // The inner scope ends this store before the next one opens the file, so what the second
        // one finds came from disk.
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Language"));
        EXPECT_EQ(store.GetString("Language", "none"), "none");
        EXPECT_TRUE(store.SetString("Language", "Korean"));
        EXPECT_TRUE(store.SetString("Notice", "ok"));
        EXPECT_TRUE(store.DeleteKey("Notice"));
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.GetString("Language"), "Korean");
    EXPECT_FALSE(again.HasKey("Notice"));
    EXPECT_EQ(FilesIn(file.parent_path()), std::vector<std::string>{"preferences.json"}) << "no temporary file is left";
}

// One damaged file: the text written to disk, the values that must survive, and the errors that
// opening it must log.
struct DamageCase {
    std::string text;
    Values kept;
    std::vector<std::string> errors;  // each one part of an error line, in order
};

TEST(PreferenceStore, ADamagedFileKeepsEveryValidValueReportsEachInvalidOneAndKeepsACopy) {
    const std::string passport(21, '7');
    // The first three cases are readable JSON with values of the wrong type or size, and each bad
    // value gets its own error. In the second, Captions is reported before Language although the
    // file has them the other way round. In the fourth, the Notice line holds a control byte and a
    // stray '<', and "Capt" is cut short, so two intact lines remain: Language and Passport. In
    // the last three nothing can be kept.
    const DamageCase cases[] = {
        {R"({"Language":"English","Passport":"777","MusicVolume":[1,2]})",
         {{"Language", "English"}, {"Passport", "777"}},
         {"the value of 'MusicVolume' is not a text; it is left out"}},
        {R"({"Language": 5, "Notice": "ok", "Captions": {"on": true}})",
         {{"Notice", "ok"}},
         {"the value of 'Captions' is not a text", "the value of 'Language' is not a text"}},
        {"{\"Language\": \"Korean\", \"MusicVolume\": \"" + std::string(5000, '9') + "\"}",
         {{"Language", "Korean"}},
         {"the value of 'MusicVolume' is 5000 bytes, more than the 4096 a value may hold"}},
        // The store's own layout with one line damaged and the end cut off: the intact lines stay.
        {"{\n  \"Language\": \"Korean\",\n  \"Notice\": \"o\x01k\"<\n  \"Passport\": \"" + passport + "\",\n  \"Capt",
         {{"Language", "Korean"}, {"Passport", passport}},
         {"is corrupt; 2 values are read from its intact lines"}},
        {"{\"Language\": ", {}, {"is corrupt; starting with no preferences"}},
        {"[1, 2]", {}, {"is corrupt; starting with no preferences"}},
        {"\x01\x02garbage", {}, {"is corrupt; starting with no preferences"}},
    };
    // The errors are expected here. With the echo off they are still recorded, so the checks on
    // the log work.
    Log::SetEcho(false);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        test::TempDir dir;
        const auto file = dir.Write("preferences.json", c.text);
        // Clears what earlier cases logged, since the errors are matched one to one with this
        // case's list.
        Log::Clear();
        // Nothing is ever set on this store, so reading, copying the damaged file and writing back
        // the kept values all happen in the constructor.
        const PreferenceStore store(file);
        EXPECT_EQ(ValuesOf(store), c.kept);
        const std::vector<std::string> errors = Log::Texts(LogLevel::Error);
        // Stops the test on a mismatch, because the loop below uses the same index in both lists.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
        EXPECT_EQ(Read(file.string() + ".corrupt"), c.text) << "the damaged file is kept as it was";

        Log::Clear();
        const PreferenceStore again(file);
        EXPECT_EQ(ValuesOf(again), c.kept);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "the kept values were written back: the damage is reported once";
    }
}

// The three damages hit the same path in turn, each replacing what the store before it wrote back.
// Opening the store is enough to make the copy. The first is named ".corrupt" and later ones get a
// number from 2 upwards, so no earlier copy is overwritten.
TEST(PreferenceStore, EachDamageKeepsItsOwnCopy) {
    test::TempDir dir;
    const auto file = dir.path() / "preferences.json";
    const std::vector<std::string> damages{R"({"Language": 1})", R"({"Notice": [2]})", "three"};
    for (const std::string& damage : damages) {
        dir.Write("preferences.json", damage);
        PreferenceStore store(file);
    }
    EXPECT_EQ(Read(file.string() + ".corrupt"), damages[0]);
    EXPECT_EQ(Read(file.string() + ".corrupt-2"), damages[1]);
    EXPECT_EQ(Read(file.string() + ".corrupt-3"), damages[2]);
}

TEST(PreferenceStore, KeysValuesAndTheirNumberAreBounded) {
    Log::SetEcho(false);
    test::TempDir dir;
    PreferenceStore store(dir.path() / "preferences.json");
    // The limit is inclusive: a value of exactly kMaxValueBytes is stored.
    EXPECT_TRUE(store.SetString("Passport", std::string(PreferenceStore::kMaxValueBytes, '0')));
    Log::Clear();
    // 10 << 20 is 10485760, the size the error names. A refused value does not disturb the one
    // already held.
    EXPECT_FALSE(store.SetString("Passport", std::string(10 << 20, '0')));
    EXPECT_TRUE(Log::Contains("the value of 'Passport' is 10485760 bytes, more than the 4096 a value may hold; it is not stored"));
    EXPECT_EQ(store.GetString("Passport")->size(), PreferenceStore::kMaxValueBytes) << "the earlier value stays";
    // One byte over the key limit is refused, however short the value is.
    EXPECT_FALSE(store.SetString(std::string(PreferenceStore::kMaxKeyBytes + 1, 'k'), "v"));

    for (std::size_t i = 1; i < PreferenceStore::kMaxEntries; ++i)  // with "Passport", the store is full
        ASSERT_TRUE(store.SetString("Key" + std::to_string(i), "v"));
    EXPECT_FALSE(store.SetString("OneMore", "v"));
    // The limit counts keys, so replacing a value in a full store is allowed.
    EXPECT_TRUE(store.SetString("Key7", "changed")) << "a value already held can still change";
    EXPECT_LT(std::filesystem::file_size(store.file()), PreferenceStore::kMaxFileBytes);
}

// Whatever sits where the temporary file goes (a link planted to a file of someone else's, a
// second name of such a file, what a crash left) is neither written through nor reused.
TEST(PreferenceStore, WritesNeverGoThroughWhatIsPlantedWhereTheTemporaryFileGoes) {
    for (const char* planted : {"symbolic link", "hard link"}) {
        SCOPED_TRACE(planted);
        test::TempDir dir;
        // The decoy lies outside the store's folder, so its contents can change only through the
        // link made below.
        const auto decoy = dir.Write("decoy.txt", "not yours");
        const auto folder = dir.path() / "data";
        const auto file = folder / "preferences.json";
        std::filesystem::create_directories(folder);
        if (std::string(planted) == "symbolic link") std::filesystem::create_symlink(decoy, file.string() + ".tmp");
        else std::filesystem::create_hard_link(decoy, file.string() + ".tmp");

        PreferenceStore store(file);
        EXPECT_TRUE(store.SetString("Language", "English"));
        // A hard link is the same file under a second name, so truncating or writing the old
        // temporary file in place would show up here for either kind of link.
        EXPECT_EQ(Read(decoy), "not yours");
        // A new store reads the file again, so this shows that the save reached the disk despite
        // the link.
        EXPECT_EQ(PreferenceStore(file).GetString("Language"), "English");
        // Renaming the planted link into place would have turned the preference file into a link.
        EXPECT_FALSE(std::filesystem::is_symlink(file));
    }
}

TEST(PreferenceStore, ItsFolderIsPrivateAndASharedOrLinkedFolderIsRefused) {
    Log::SetEcho(false);
    test::TempDir dir;
    // lstat looks at the path itself and does not follow a link. The mask drops the file type and
    // keeps the permission bits together with the sticky and set-id bits, so that 01777 can be
    // compared whole.
    const auto mode = [](const std::filesystem::path& path) {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        return status.st_mode & 07777;
    };
    const auto made = dir.path() / "home" / "orvanta-world";
    EXPECT_TRUE(PreferenceStore(made / "preferences.json").SetString("Language", "Korean"));
    // The parent folder did not exist either; every level the store creates gets mode 0700, not
    // just the last.
    EXPECT_EQ(mode(dir.path() / "home"), 0700u);
    EXPECT_EQ(mode(made), 0700u);
    ::chmod(made.c_str(), 0755);
    EXPECT_TRUE(PreferenceStore(made / "preferences.json").SetString("Language", "English"));
    EXPECT_EQ(mode(made), 0700u) << "an own folder others could read is narrowed";

    // Open to all users with the sticky bit set, the way /tmp usually is.
    const auto shared = dir.path() / "shared";
    std::filesystem::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    const auto elsewhere = dir.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const auto linked = dir.path() / "linked";
    // The link leads to an ordinary folder the test has just made, so what gets refused is the
    // link and not its target.
    std::filesystem::create_directory_symlink(elsewhere, linked);
    for (const auto& folder : {shared, linked}) {
        SCOPED_TRACE(folder.string());
        Log::Clear();
        PreferenceStore store(folder / "preferences.json");
        // The return value tells whether the value reached the disk; when it did not, the value
        // still holds for the life of this store.
        EXPECT_FALSE(store.SetString("Language", "Korean"));
        EXPECT_EQ(store.GetString("Language"), "Korean") << "kept in memory";
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json"));
        // The text stops before the reason, so one check serves both folders.
        EXPECT_TRUE(Log::Contains("preferences: not saved: '" + folder.string() + "' is "));
    }
    EXPECT_EQ(mode(shared), 01777u) << "a shared folder is never changed";
}

TEST(PreferenceStore, AProcessKilledMidWriteLeavesOldOrNewContents) {
    test::TempDir dir;
    const auto file = dir.path() / "preferences.json";
    // One byte below the limit, because a leading digit is added to each value: 4095 + 1 = 4096
    // bytes.
    const std::string big(PreferenceStore::kMaxValueBytes - 1, 'x');  // large files make a kill inside a write likely
    // Rounds share one file, so each child starts from what the last killed one left. The wait
    // before the kill grows from 2000 to 18500 microseconds, which spreads the kills over
    // different moments of the writing.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetEcho(false);
            PreferenceStore store(file);
            // Never ends by itself, so the child cannot return into the test framework or remove
            // the shared folder; only the kill stops it. Sixteen keys of 4096 bytes make a file of
            // about 64 KiB. A key's leading digit changes from pass to pass: Value0 gets 0 at i =
            // 0, 6 at i = 16 and 2 at i = 32, so the writes carry new contents.
            for (int i = 0;; ++i) store.SetString("Value" + std::to_string(i % 16), std::to_string(i % 10) + big);
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        // The child is waited for before the file is opened, so no writer is left when the check
        // begins.
        int status = 0;
        ::waitpid(child, &status, 0);

        Log::Clear();
        PreferenceStore store(file);
        // A half-written file would be reported as corrupt here, and a temporary file the kill
        // left behind must not count as an error either.
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "round " << round;
        // A key may be absent when the kill came before its first write, so only the values found
        // are checked. Each must have its full length and an unbroken tail; the leading digit
        // depends on the moment of the kill and is left out.
        for (int key = 0; key < 16; ++key)
            if (const auto value = store.GetString("Value" + std::to_string(key))) {
                EXPECT_EQ(value->size(), big.size() + 1) << "round " << round;
                EXPECT_EQ(value->substr(1), big);
            }
    }
}

}  // namespace
}  // namespace orv
