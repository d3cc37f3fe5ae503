// The log writes a line repeated word for word once, then counts it: a flood of one line stays
// a handful of lines on stderr and in the log file, while the ring still holds every line.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/diag/Log.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Logs repeated lines through the static Log and reads the log file back to see which were written
// and with what count. The fixture gives each test its own file in a temporary directory. LinesOf
// reads that file before TearDown detaches it, so the checks also need each line to have reached
// the file by then.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Log state outlives a test, so pending counts are written before the switch; later they
        // would land in this test's file.
        Log::WriteRepeatCounts();
        Log::SetFile(file.string());
        Log::Clear();
    }
    void TearDown() override { Log::SetFile(""); }

    // Must stay declared before file, whose initializer calls dir.path().
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "run.log";
};

TEST_F(LogTest, ARepeatedLineIsWrittenOnceThenCounted) {
    for (int i = 0; i < 1234; ++i) {
        Log::Error("script: SDL refused an input event: Event queue is full");
        if (i % 100 == 0) Log::Info("frame ", i / 100);  // other lines between the repeats
    }
    Log::WriteRepeatCounts();
    Log::Error("script: SDL refused an input event: Event queue is full");  // counted afresh

    std::vector<std::string> flood;
    for (const std::string& line : LinesOf(file))
        if (line.find("Event queue is full") != std::string::npos) flood.push_back(line);
    const std::string text = "error: script: SDL refused an input event: Event queue is full";
    // Of 1234 repeats, the 1st, 10th, 100th and 1000th are written, then the total, then the line
    // logged after the reset: six in all.
    EXPECT_EQ(flood, (std::vector<std::string>{text, text + " [10 times so far]", text + " [100 times so far]",
                                               text + " [1000 times so far]", text + " [1234 times in all]", text}));
    // i = 0, 100 .. 1200 gives 13 info lines.
    EXPECT_EQ(LinesOf(file).size(), flood.size() + 13) << "each other line once";
    EXPECT_EQ(Log::Count(LogLevel::Error), 1235u) << "the ring keeps every line";
}

TEST_F(LogTest, ALineForgottenForNewerOnesHasItsCountWritten) {
    Log::Warning("Passport: the stored value '777' is damaged");
    Log::Warning("Passport: the stored value '777' is damaged");
    // That many distinct lines push the warning out of the remembered set, which writes its
    // pending count of 2 without a WriteRepeatCounts call.
    for (std::size_t i = 0; i < Log::kRememberedLines; ++i) Log::Info("distinct ", i);
    const std::vector<std::string> lines = LinesOf(file);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "warning: Passport: the stored value '777' is damaged [2 times in all]"),
              lines.end());
    Log::Warning("Passport: the stored value '777' is damaged");
    EXPECT_EQ(LinesOf(file).back(), "warning: Passport: the stored value '777' is damaged") << "written again once forgotten";
}

}  // namespace
}  // namespace orv
