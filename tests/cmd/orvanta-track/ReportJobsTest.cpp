// The report's jobs: each runs in its own process on one core and its bytes come back whole
// and in job order; a job whose process dies is reported missing, not empty; figures survive
// the trip, and damaged bytes read as damaged.

#include "cmd/orvanta-track/PinnedWorkers.h"
#include "cmd/orvanta-track/ReportBytes.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

namespace orv::track {
namespace {

// Jobs report on themselves from inside: their number, how many cores they may use, their process
// id and a long payload, joined by colons. The tests then check the order, the pinning and the
// processes from those strings alone. A second group writes figures, text and a picture to bytes
// and reads them back in the same order, first whole and then damaged.
TEST(PinnedWorkers, EachJobRunsOnOneCoreOfItsOwnAndItsBytesComeBackInOrder) {
    const int workers = std::min<int>(4, static_cast<int>(UsableCores().size()));
    // One worker runs the jobs in the calling process, more than one in processes of their own;
    // both ways are covered where there are at least two cores.
    for (int w : {1, workers}) {
        const std::vector<std::optional<std::string>> results = RunPinned(9, w, [](int job) {
            cpu_set_t set;
            CPU_ZERO(&set);
            // Process id 0 asks for the calling thread's own mask, so the count is what the job
            // itself is allowed.
            sched_getaffinity(0, sizeof set, &set);
            // Large enough to fill a pipe several times over.
            return std::to_string(job) + ":" + std::to_string(CPU_COUNT(&set)) + ":" +
                   std::to_string(getpid()) + ":" + std::string(200000 + job, static_cast<char>('a' + job));
        });
        ASSERT_EQ(results.size(), 9u);
        std::set<std::string> processes;
        for (int j = 0; j < 9; ++j) {
            ASSERT_TRUE(results[j]) << "job " << j;
            std::vector<std::string> fields;  // job, cores, process, payload
            // Splits at the first three colons only and takes everything after the third as the
            // payload.
            for (std::size_t at = 0; fields.size() < 3;) {
                const std::size_t colon = results[j]->find(':', at);
                fields.push_back(results[j]->substr(at, colon - at));
                at = colon + 1;
                if (fields.size() == 3) fields.push_back(results[j]->substr(at));
            }
            EXPECT_EQ(fields[0], std::to_string(j));
            EXPECT_EQ(fields[1], "1") << "job " << j << " is pinned to one core";
            EXPECT_EQ(fields[3], std::string(200000 + j, static_cast<char>('a' + j)));
            processes.insert(fields[2]);
        }
        if (w > 1)
            EXPECT_EQ(processes.size(), 9u) << "every job in a process of its own";
        else
            EXPECT_EQ(processes, std::set<std::string>{std::to_string(getpid())});
    }
}

TEST(PinnedWorkers, AJobWhoseProcessDiesIsMissingAndTheOthersStillCome) {
    // With a single worker the job would run in this process, and the abort would end the test
    // program itself.
    if (UsableCores().size() < 2) GTEST_SKIP() << "needs two cores to run jobs in processes";
    const std::vector<std::optional<std::string>> results = RunPinned(3, 2, [](int job) {
        if (job == 1) std::abort();
        return std::string("done");
    });
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], "done");
    // An absent value, unlike an empty string, tells a lost job from one that returned nothing.
    EXPECT_FALSE(results[1]);
    EXPECT_EQ(results[2], "done");
}

TEST(ReportBytes, FiguresTextAndPicturesComeBackAsWrittenAndDamageIsSeen) {
    vision::EvaluationFigures f;
    f.frames = 3;
    f.trackable = 2;
    f.hits = 1;
    f.wrong = 1;
    f.ms = {1.5, 2.25, 0.125};
    f.hitErrorSum = 4.5;
    // 0.2 and 0.9 have no exact binary form, so the exact comparisons below would catch figures
    // rounded on the way.
    f.measureLow = 0.2;
    f.measureHigh = 0.9;
    // Unequal sides make swapped rows and columns show up in the size check.
    cv::Mat picture(5, 7, CV_8UC3);
    cv::randu(picture, 0, 255);
    ByteWriter out;
    out.Int(-42);
    out.Figures(f);
    out.Text("missed: frame 3\n");
    out.Picture(picture);

    ByteReader in(out.Bytes());
    EXPECT_EQ(in.Int(), -42);
    const vision::EvaluationFigures g = in.Figures();
    EXPECT_EQ(g.frames, 3);
    EXPECT_EQ(g.trackable, 2);
    EXPECT_EQ(g.hits, 1);
    EXPECT_EQ(g.wrong, 1);
    EXPECT_EQ(g.ms, f.ms);
    EXPECT_EQ(g.hitErrorSum, 4.5);
    EXPECT_EQ(g.measureLow, 0.2);
    EXPECT_EQ(g.measureHigh, 0.9);
    EXPECT_EQ(in.Text(), "missed: frame 3\n");
    const cv::Mat back = in.Picture();
    // Has to stop the test on a mismatch, as cv::norm throws when the two sizes differ.
    ASSERT_EQ(back.size(), picture.size());
    EXPECT_EQ(cv::norm(back, picture, cv::NORM_INF), 0.0);
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());

    // The picture was written last, so the cut falls in it and the three reads before it still
    // find their bytes.
    const std::string cut = out.Bytes().substr(0, out.Bytes().size() - 10);
    ByteReader damaged(cut);
    damaged.Int();
    damaged.Figures();
    damaged.Text();
    EXPECT_TRUE(damaged.Picture().empty());
    EXPECT_FALSE(damaged.Ok());
    ByteWriter lying;
    // Text() takes this number as its length; 2^40 is about 1.1 trillion bytes, with none
    // following. The read has to end as empty and not Ok.
    lying.Int(std::int64_t{1} << 40);  // a length no job could have written
    ByteReader liar(lying.Bytes());
    EXPECT_TRUE(liar.Text().empty());
    EXPECT_FALSE(liar.Ok());
}

}  // namespace
}  // namespace orv::track
