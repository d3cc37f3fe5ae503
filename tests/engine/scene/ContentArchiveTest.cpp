// Content archives come over the network and out of a browser's cache: a damaged one is refused
// with what is wrong, and writes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/ContentArchive.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// The length is given because the bytes contain zeros; without it the string would end at the
// first one.
const std::string kBinary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Reads in binary mode so that line-end bytes come back unchanged. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sizes matter to the damage cases: 15 bytes, 16 bytes and an empty file last.
std::string SampleArchive() {
    return WriteContentArchive({{"Scenes/Intro.json", R"({"objects": []})"},
                                {"Textures/UI/Home.png", kBinary},
                                {"Data/Empty.txt", ""}});
}

TEST(ContentArchive, UnpacksEveryFileUnderTheRoot) {
    test::TempDir root;
    std::string why;
    std::size_t written = 0;
    ASSERT_TRUE(UnpackContentArchive(SampleArchive(), root.path(), why, &written)) << why;
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(ReadFile(root.path() / "Scenes/Intro.json"), R"({"objects": []})");
    EXPECT_EQ(ReadFile(root.path() / "Textures/UI/Home.png"), kBinary);
    // ReadFile could not tell an empty file from a missing one, so existence and size are checked
    // on their own.
    EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "Data/Empty.txt"));
    EXPECT_EQ(std::filesystem::file_size(root.path() / "Data/Empty.txt"), 0u);

    // An archive without files is valid and reads as an empty list, not as a failure.
    const auto empty = ReadContentArchive(WriteContentArchive({}), why);
    ASSERT_TRUE(empty) << why;
    EXPECT_TRUE(empty->empty());
}

TEST(ContentArchive, DamagedArchivesAreRefusedWithWhatIsWrongAndWriteNothing) {
    const std::string good = SampleArchive();
    const std::size_t dataStart = good.size() - (15 + kBinary.size());  // the three files' bytes end the archive
    // Changes one bit and keeps the length, so the size checks pass and the damage has to be found
    // from the content.
    const auto flipped = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        return bytes;
    };
    // Raises the file count in the header far above the limit. The expected message is about the
    // count and not about a damaged index, so the count is judged first.
    std::string manyFiles = good;
    manyFiles[8] = '\xff';
    manyFiles[9] = '\xff';
    manyFiles[10] = '\xff';
    // Messages number the files from 1. The archive cut by 3 bytes names file 2, because file 3 is
    // empty and the last bytes belong to file 2. The archives with bad or repeated paths are made
    // by WriteContentArchive itself, so the refusal has to come from unpacking.
    const struct {
        const char* what;
        std::string archive;
        const char* says;
    } cases[] = {
        {"not an archive", "PK\x03\x04 a zip file", "not a content archive"},
        {"empty", "", "not a content archive"},
        {"cut inside the header", good.substr(0, 12), "not a content archive"},
        {"cut inside the index", good.substr(0, 30), "runs past the archive's end"},
        {"cut inside the last file", good.substr(0, good.size() - 3), "file 2 ('Textures/UI/Home.png') of 16 bytes runs past"},
        {"bytes after the last file", good + "extra", "5 bytes follow the last file"},
        {"a flipped byte in the index", flipped(24), "its index is damaged"},
        {"a flipped byte in a file", flipped(dataStart + 2), "file 1 ('Scenes/Intro.json') is damaged"},
        {"too many files", manyFiles, "more than the 100000"},
        {"a path out of the root", WriteContentArchive({{"../Outside.txt", "x"}}), "no valid content path"},
        {"an absolute path", WriteContentArchive({{"/etc/passwd", "x"}}), "the path is absolute"},
        {"a file twice", WriteContentArchive({{"A.txt", "1"}, {"A.txt", "2"}}), "file 2 ('A.txt') comes twice"},
    };
    for (const auto& c : cases) {
        // A new root for each case, so that one leftover file shows. In several cases the first
        // file is sound, as with 'A.txt' given twice; the whole archive must therefore be checked
        // before the first write.
        test::TempDir root;
        std::string why;
        EXPECT_FALSE(UnpackContentArchive(c.archive, root.path(), why)) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
        EXPECT_TRUE(std::filesystem::is_empty(root.path())) << c.what << " wrote something";
    }
}

}  // namespace
}  // namespace orv
