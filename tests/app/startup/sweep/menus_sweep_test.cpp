#include "app/startup/sweep/swept_worlds.h"
#include "platform/runtime/console.h"
#include "support/testing.h"

#include <filesystem>

namespace qx {
namespace {

using namespace Testing;

/// Each case sweeps a quarter of the registry, in the test's own folder, where relative paths land.
class MenusSweep : public testing::TestWithParam<int> {
protected:
    MenusSweep() { std::filesystem::current_path(ScratchFolder()); }
};

TEST_P(MenusSweep, NoMemberCrashesTheClient) {
    const SweepTally tally = SweepMenus({.slice = GetParam(), .slices = 4, .seed = 13});
    Console::Log("Menus' world, slice " + std::to_string(GetParam()) + ": " + tally.ToString());
    EXPECT_EQ(tally.typesMissing, 0);
    EXPECT_EQ(tally.oddErrors, 0) << tally.oddErrorExample;
    EXPECT_GT(tally.targetsAnswered, tally.targets / 2);
    EXPECT_FALSE(tally.isCut);
}

/// Scripts may open the non-public members of any class.
class MenusSweepOfHidden : public MenusSweep {};

TEST_P(MenusSweepOfHidden, NoMemberCrashesTheClient) {
    const SweepTally tally =
        SweepMenus({.slice = GetParam(), .slices = 2, .seed = 31, .visibility = SweepTarget::Visibility::NonPublic});
    Console::Log("Menus' world, non-public members, slice " + std::to_string(GetParam()) + ": " + tally.ToString());
    EXPECT_EQ(tally.typesMissing, 0);
    EXPECT_EQ(tally.oddErrors, 0) << tally.oddErrorExample;
    EXPECT_GT(tally.targetsAnswered, tally.targets / 2);
    EXPECT_FALSE(tally.isCut);
}

INSTANTIATE_TEST_SUITE_P(Slices, MenusSweepOfHidden, testing::Range(0, 2));

TEST(SweepTable, LeavesOutOnlyMembersThatExist) {
    for (const std::string& line : LeftOutTable())
        Console::Log("Left out: " + line);
    EXPECT_THAT(StaleLeftOutEntries(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Slices, MenusSweep, testing::Range(0, 4));

}
}
