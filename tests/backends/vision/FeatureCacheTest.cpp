// The feature cache: a second preparation reads the file; a damaged file is ignored, reported
// by name and rewritten; a write goes through nothing planted in its way, into a private folder.

#include "backends/vision/track/FeatureCache.h"
#include "backends/vision/camera/TestPattern.h"
#include "engine/diag/Log.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace orv::vision {
namespace {

// Prepares one small poster through the feature cache and then tampers with the file on disk to
// see how the next preparation reacts. The fixture empties its folder, prepares once and keeps the
// model and file path as the reference. Each test changes the file, its surroundings or the
// settings, then compares models by features and, where a rewrite is due, files byte by byte. The
// cache object holds no edited state of its own: the picture and settings are passed in on each
// call.
bool SameFeatures(const TargetModel& a, const TargetModel& b) {
    // The sizes are compared before the norm because cv::norm throws on arrays of different size.
    // An L1 distance of exactly 0 means that no descriptor byte differs.
    return a.points == b.points && a.descriptors.size() == b.descriptors.size() &&
           cv::norm(a.descriptors, b.descriptors, cv::NORM_L1) == 0.0;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the next call reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Works on its own copy, so the caller's good bytes stay intact for the next case. XOR with 0x10
// changes exactly one bit, and at() throws if the position is past the end.
std::string FlipBit(std::string bytes, std::size_t at) {
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x10);
    return bytes;
}

class FeatureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Clears what an aborted run may have left, since a surviving file would be read instead
        // of prepared afresh.
        std::filesystem::remove_all(folder_);
        cv::cvtColor(MakePosterStandIn(4, {480, 340}), gray_, cv::COLOR_BGR2GRAY);
        settings_.workingWidth = 480;
        // The picture and settings must be final by now: key() is built from both, and a later
        // change would point file_ at another file.
        prepared_ = cache_.Prepare(gray_, settings_);
        file_ = cache_.FileFor(key());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        Log::SetEcho(true);
    }
    // Computed anew on each call, so a test that edits settings_ gets the new key at once.
    std::uint64_t key() const { return FeatureCache::Key(HashImage(gray_), settings_); }

    // One folder per test: ctest runs the tests of this file side by side.
    const std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
        (std::string("orvanta-feature-cache-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must stay declared after folder_, because members are initialised in order of declaration
    // and this one is built from it.
    const FeatureCache cache_{folder_};
    cv::Mat gray_;
    TargetModelSettings settings_;
    TargetModel prepared_;
    std::filesystem::path file_;
};

TEST_F(FeatureCacheTest, StoresOnceAndReadsTheFileBack) {
    ASSERT_TRUE(std::filesystem::exists(file_));
    ASSERT_GT(prepared_.points.size(), 100u);

    // An edited point in a well-formed file shows up in the model: the file is read, not recomputed.
    TargetModel edited = prepared_;
    // A recomputed model would have the old x, so finding the shifted one proves that the file was
    // used.
    edited.points[0].x += 3.5f;
    WriteFile(file_, FeatureCache::Serialize(key(), edited));
    Log::Clear();
    const TargetModel loaded = cache_.Prepare(gray_, settings_);
    EXPECT_TRUE(SameFeatures(loaded, edited));
    EXPECT_TRUE(Log::Texts(LogLevel::Warning).empty());

    // A picture with no features at all round-trips too.
    TargetModel none;
    none.size = prepared_.size;
    // Zero rows, but the usual descriptor width and type.
    none.descriptors.create(0, prepared_.descriptors.cols, CV_8U);
    std::string why;
    const auto parsed = FeatureCache::Parse(FeatureCache::Serialize(key(), none), key(), none.size, why);
    ASSERT_TRUE(parsed) << why;
    EXPECT_TRUE(parsed->points.empty());

    settings_.featuresPerView += 10;
    EXPECT_NE(cache_.FileFor(key()), file_) << "settings are part of the key";
}

TEST_F(FeatureCacheTest, ADamagedFileIsReportedByNamePreparedAgainAndRewritten) {
    const std::string good = ReadFile(file_);
    // Each case pairs one kind of damage with the exact reason expected in the warning. The absurd
    // count is built with an explicit length of 4 because its third byte is zero, where a plain C
    // string would end. It must be reported as truncated, as the file is far too short for so many
    // points.
    const struct {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* reason;
    } cases[] = {
        {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); }, "(truncated)"},
        {"shorter than a header", [](std::string b) { return b.substr(0, 10); }, "(truncated)"},
        {"one bit flipped in a descriptor", [](std::string b) { return FlipBit(b, b.size() - 7); },
         "(damaged: checksum mismatch)"},
        {"one bit flipped in a point", [](std::string b) { return FlipBit(b, 41); }, "(damaged: checksum mismatch)"},
        {"absurd count", [](std::string b) { return b.replace(24, 4, std::string("\xc6\x11\x00\x7f", 4)); }, "(truncated)"},  // 2,130,710,982
        {"trailing bytes", [](std::string b) { return b + "xyz"; }, "(damaged: longer than its header says)"},
        {"wrong magic", [](std::string b) { b[0] = 'X'; return b; }, "(foreign or from another version)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file_, c.damage(good));
        // Drops the previous case's warning, so the count of one below belongs to this case alone.
        Log::Clear();
        EXPECT_TRUE(SameFeatures(cache_.Prepare(gray_, settings_), prepared_));
        const auto warnings = Log::Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file_.string() + " " + c.reason + "; preparing the target again"), std::string::npos)
            << warnings[0];
        EXPECT_EQ(ReadFile(file_), good) << "the damaged file is rewritten";
    }
}

TEST_F(FeatureCacheTest, AWriteNeverGoesThroughALinkPlantedWhereItsTemporaryFileGoesAndTheFolderIsPrivate) {
    const std::string good = ReadFile(file_);
    // Lies beside the folder, not in it, so TearDown does not reach it and the test removes it
    // itself.
    const std::filesystem::path decoy = folder_.parent_path() / (folder_.filename().string() + "-decoy");
    WriteFile(decoy, "not yours");
    // Without the finished file the next preparation has to write, which is the step under test.
    std::filesystem::remove(file_);
    std::filesystem::create_symlink(decoy, file_.string() + ".tmp");
    EXPECT_TRUE(SameFeatures(cache_.Prepare(gray_, settings_), prepared_));
    EXPECT_EQ(ReadFile(decoy), "not yours");
    // Had the link itself been moved into place, the final name would now be a link to the decoy.
    EXPECT_FALSE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(ReadFile(file_), good);
    std::filesystem::remove(decoy);

    struct stat status {};
    // lstat describes the entry itself and does not follow a link.
    ASSERT_EQ(::lstat(folder_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace orv::vision
