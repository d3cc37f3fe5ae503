// Programming mistakes stop a checked build with a message naming the broken contract.

#include <gtest/gtest.h>

#include <memory>

#include "engine/diag/Assert.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace orv {
namespace {

// Breaks a contract inside a death test, which runs the bad access in a child process and matches
// its stderr against a pattern; a valid access checked first shows that the contract does not fire
// too early.
struct Target : Object {
    int value = 7;
};

class ContractDeath : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp and the test body never runs, so unchecked builds do not
        // follow the expired Ref.
        if (!ORV_CONTRACTS_ON) GTEST_SKIP() << "contract checks are compiled out of this build";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(ContractDeath, DeadRefAccessStopsNamingTheRef) {
    auto target = std::make_unique<Target>();
    Ref<Target> ref(target.get());
    EXPECT_EQ(ref->value, 7) << "a live Ref passes through";
    target.reset();
    EXPECT_DEATH((void)ref->value, "contract broken: Ref<T> dereferenced while empty or expired");
    const Ref<Target> empty;
    EXPECT_DEATH((void)(*empty).value, "Ref<T> dereferenced while empty or expired .*Ref\\.h");
}

TEST_F(ContractDeath, PixelOutsideTheImageStops) {
    const Image image = Image::Filled(4, 3, Color{});
    // (3, 2) is the last pixel of a 4 x 3 image; x = 4 is the first column past it.
    EXPECT_NE(image.At(3, 2), nullptr);
    EXPECT_DEATH((void)image.At(4, 0), "Image::At outside the image");
    EXPECT_DEATH((void)image.At(0, -1), "Image::At outside the image");
}

}  // namespace
}  // namespace orv
