#include "app/startup/sweep/swept_worlds.h"
#include "platform/runtime/console.h"
#include "support/testing.h"

#include <filesystem>

namespace qx {
namespace {

using namespace Testing;

/// Each case sweeps a quarter of the registry from a worker thread, in the test's own folder, where relative paths
/// land.
class MatchSweep : public testing::TestWithParam<int> {
protected:
    MatchSweep() { std::filesystem::current_path(ScratchFolder()); }
};

TEST_P(MatchSweep, NoMemberCrashesTheClient) {
    const SweepTally tally = SweepMatch({.slice = GetParam(), .slices = 4, .seed = 13});
    Console::Log("Match world, slice " + std::to_string(GetParam()) + ": " + tally.ToString());
    EXPECT_EQ(tally.typesMissing, 0);
    EXPECT_EQ(tally.oddErrors, 0) << tally.oddErrorExample;
    EXPECT_GT(tally.targetsAnswered, tally.targets / 2);
    EXPECT_FALSE(tally.isCut);
}

INSTANTIATE_TEST_SUITE_P(Slices, MatchSweep, testing::Range(0, 4));

}
}
