// The orvanta program as a process: exit codes, the --lang preference in the user's data
// folder, and the log file with the run's summary.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"

namespace orv {
namespace {

// Starts the built program through a shell and judges it by what it leaves behind: exit code,
// captured output, log files and stored preferences. The fixture gives each test its own temporary
// folder and points the data and cache homes into it, so runs within one test share state. Each
// Run overwrites out.txt and err.txt, so a test must Read them before its next Run.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("orvanta-cli-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a folder under the same process id and test name; its
        // preferences or logs would leak into this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs orvanta with `args` in the test's folder, with data and cache homes of its own;
    // returns the exit code.
    int Run(const std::string& args) {
        // The shell changes into the folder first, so a relative --log path and both capture files
        // land there. Paths are quoted; `args` is not, so the shell splits it into separate
        // options.
        const std::string command = "cd '" + folder.string() + "' && XDG_DATA_HOME='" + (folder / "data").string() +
                                    "' XDG_CACHE_HOME='" + (folder / "cache").string() +
                                    "' '" ORVANTA_BINARY "' " + args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code itself, so it has to be unpacked.
        // -1 means the shell did not exit normally; a shell usually reports a program killed by a
        // signal as a code above 128.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A file that cannot be opened reads as an empty string, so a check that some text is absent
    // also passes when the file is missing.
    std::string Read(const std::string& name) const {
        std::ifstream in(folder / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    const std::string fixture = "--headless --content '" ORVANTA_FIXTURE_CONTENT_DIR "' --scene Fixture";
};

TEST_F(CommandLineTest, InvalidOptionsExplainThemselvesAndExitWithTwo) {
    // None of these command lines names a scene or asks for headless mode, so each must be refused
    // on its options alone. An option whose value is left out gets the same message as one with a
    // bad value.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames ten", "--frames needs a count >= 0"},
        {"--dt 0", "--dt needs seconds in (0, 1]"},
        {"--fixed-step -1", "--fixed-step needs seconds in [0.001, 1]"},
        {"--fixed-step 0.000001", "--fixed-step needs seconds in [0.001, 1]"},
        {"--size 800", "--size needs WIDTHxHEIGHT, each 64 to 8192"},
        {"--lang French", "--lang needs Korean or English"},
        {"--screenshot-every", "--screenshot-every needs a count >= 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args), 2);
        const std::string err = Read("err.txt");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("usage: orvanta"), std::string::npos);
    }
}

TEST_F(CommandLineTest, LangStoresThePreferenceInTheDataFolderAndTheLogEndsWithTheSummary) {
    ASSERT_EQ(Run("--lang Korean --frames 2 --log run.log " + fixture), 0) << Read("err.txt");
    PreferenceStore stored(folder / "data" / "orvanta-world" / "preferences.json");
    EXPECT_EQ(stored.GetString("Language", ""), "Korean");
    // The program ran with this folder as its working directory, so a preference file written
    // there instead of the data home would show up here.
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json"));

    const std::string log = Read("run.log");
    // Two frames at the default step of about 1/60 s give 0.0333, printed as 0.033. The search
    // stops before the mean frame time, which varies from run to run.
    EXPECT_NE(log.find("frames 2, simulated 0.033 s, scene Fixture, objects 5, frame mean "), std::string::npos) << log;

    ASSERT_EQ(Run("--lang English --frames 0 " + fixture), 0) << Read("err.txt");
    // A second store is constructed so that the value comes from the file as the second run left
    // it, not from what `stored` read earlier.
    EXPECT_EQ(PreferenceStore(stored.file()).GetString("Language", ""), "English");
}

TEST_F(CommandLineTest, TheConsoleShowsWarningsAndTheRunLogKeepsEveryLineUnlessVerbose) {
    const std::string summary = "frames 2, simulated 0.033 s, scene Fixture";
    const std::string missing = "--headless --frames 2 --content '" ORVANTA_FIXTURE_CONTENT_DIR "' --scene Missing";
    ASSERT_EQ(Run("--frames 2 " + fixture), 0) << Read("err.txt");
    EXPECT_EQ(Read("err.txt").find(summary), std::string::npos) << Read("err.txt");
    EXPECT_NE(Read("cache/orvanta-world/orvanta.log").find(summary), std::string::npos);

    ASSERT_EQ(Run("--verbose --frames 2 " + fixture), 0);
    EXPECT_NE(Read("err.txt").find(summary), std::string::npos) << Read("err.txt");
    const std::string log = Read("cache/orvanta-world/orvanta.log");
    // Both runs wrote the same summary under one cache home. If the log were appended to, the
    // first and last match would lie at different positions.
    EXPECT_EQ(log.find(summary), log.rfind(summary)) << "each start begins the run log anew";

    // This run is not verbose, so the error line has to pass the console's default filter.
    EXPECT_EQ(Run(missing), 1);
    EXPECT_NE(Read("err.txt").find("error: "), std::string::npos) << "errors still reach the console";
}

TEST_F(CommandLineTest, AFirstSceneThatDoesNotLoadExitsWithOne) {
    // Exit code 1 tells a failed start apart from the 2 given for bad options.
    EXPECT_EQ(Run("--headless --frames 1 --content '" ORVANTA_FIXTURE_CONTENT_DIR "' --scene Missing"), 1);
    EXPECT_NE(Read("err.txt").find("cannot start: the scene 'Missing' did not load"), std::string::npos);
}

}  // namespace
}  // namespace orv
