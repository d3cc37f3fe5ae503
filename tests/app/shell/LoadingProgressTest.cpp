// The loading screen's bar and label for a held asynchronous load.

#include <gtest/gtest.h>

#include "app/shell/LoadingProgress.h"

namespace orv {
namespace {

struct ProgressCase {
    float progress;
    float fill;
    const char* label;
    bool allowActivation;
};

TEST(LoadingProgress, BarFillsToTheHoldPointAndTheLabelIsATruncatedPercentage) {
    const ProgressCase cases[] = {
        {0.0f, 0.0f, "0%", false},
        {0.45f, 0.5f, "45%", false},
        {0.299f, 0.299f / 0.9f, "29%", false},  // truncated, not rounded
        {0.8999f, 0.8999f / 0.9f, "89%", false},  // below the hold point the label is not scaled
        {0.9f, 1.0f, "100%", true},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.progress);
        const LoadingProgress shown = LoadingProgressAt(c.progress);
        EXPECT_FLOAT_EQ(shown.fill, c.fill);
        EXPECT_EQ(shown.label, c.label);
        EXPECT_EQ(shown.allowActivation, c.allowActivation);
    }
}

}  // namespace
}  // namespace orv
