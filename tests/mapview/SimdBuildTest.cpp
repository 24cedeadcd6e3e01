/*
 * Checks that scoped choices of a build nest: an inner scope ending gives back the outer scope's
 * build, and the outermost gives back the default.
 */
#include "mapview/SimdBuild.h"

#include <gtest/gtest.h>

namespace {

TEST(SimdBuild, TheBestAvailableBuildRunsUnlessAScopeSetsAnother)
{
    ASSERT_TRUE(SimdBuildAvailable(SimdBuild::Plain));
    const bool avx2 = SimdBuildAvailable(SimdBuild::Avx2);
    const SimdBuild best = avx2 ? SimdBuild::Avx2 : SimdBuild::Plain;
    EXPECT_EQ(ActiveSimdBuild(), best);
    {
        const ScopedSimdBuild plain(SimdBuild::Plain);
        EXPECT_EQ(ActiveSimdBuild(), SimdBuild::Plain);
        {
            // A build that cannot run here is never taken.
            const ScopedSimdBuild wanted(SimdBuild::Avx2);
            // Without AVX2, best is Plain, which the outer scope chose too, so this holds on
            // either kind of machine.
            EXPECT_EQ(ActiveSimdBuild(), best);
        }
        EXPECT_EQ(ActiveSimdBuild(), SimdBuild::Plain);
    }
    EXPECT_EQ(ActiveSimdBuild(), best);
}

} // namespace
