#include "app/startup/sweep/swept_worlds.h"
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

public:
    ~MatchSweep() override { std::filesystem::current_path(start); }

private:
    const std::filesystem::path start = std::filesystem::current_path();
};

TEST_P(MatchSweep, NoMemberCrashesTheClient) {
    // The sweep calls every member with odd arguments, which leaves nothing in the process as the next test needs it.
    Testing::InOwnProcess([&] {
        SweepMatch({.slice = GetParam(), .slices = 4, .seed = 13})
            .Check("Match world, slice " + std::to_string(GetParam()));
    });
}

INSTANTIATE_TEST_SUITE_P(Slices, MatchSweep, testing::Range(0, 4));

}
}
