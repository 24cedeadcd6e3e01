#pragma once
// Tests run once for each build of the hot pixel loops: the plain build and the AVX2 build. A
// test of a build that cannot run here (no AVX2 in the processor, or none for the target) skips
// and says why.
#include "mapview/SimdBuild.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace testsupport {

inline std::string SimdBuildName(SimdBuild build)
{
    return build == SimdBuild::Avx2 ? "Avx2" : "Plain";
}

} // namespace testsupport

// GoogleTest names a build by its name in its messages.
inline void PrintTo(SimdBuild build, std::ostream *out)
{
    *out << testsupport::SimdBuildName(build);
}

namespace testsupport {

inline auto EachSimdBuild()
{
    return ::testing::Values(SimdBuild::Plain, SimdBuild::Avx2);
}

inline std::string SimdBuildTestName(const ::testing::TestParamInfo<SimdBuild> &info)
{
    return SimdBuildName(info.param);
}

// For a fixture's SetUp: makes build the one the loops run while scope holds it, or skips the
// test where build cannot run.
inline void RunUnder(SimdBuild build, std::optional<ScopedSimdBuild> &scope)
{
    if (!SimdBuildAvailable(build))
        GTEST_SKIP() << "the " << SimdBuildName(build)
                     << " build cannot run here: this processor or this target has no AVX2";
    scope.emplace(build);
    ASSERT_EQ(ActiveSimdBuild(), build);
}

// A test suite run under each build: instantiate it with EachSimdBuild() and SimdBuildTestName.
class UnderEachSimdBuild : public ::testing::TestWithParam<SimdBuild> {
protected:
    void SetUp() override { RunUnder(GetParam(), build_); }

private:
    std::optional<ScopedSimdBuild> build_;
};

} // namespace testsupport
