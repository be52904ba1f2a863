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

public:
    ~MenusSweep() override { std::filesystem::current_path(start); }

private:
    const std::filesystem::path start = std::filesystem::current_path();
};

TEST_P(MenusSweep, NoMemberCrashesTheClient) {
    // The sweep calls every member with odd arguments, which leaves nothing in the process as the next test needs it.
    Testing::InOwnProcess([&] {
        SweepMenus({.slice = GetParam(), .slices = 4, .seed = 13})
            .Check("Menus' world, slice " + std::to_string(GetParam()));
    });
}

/// Scripts may open the non-public members of any class.
class MenusSweepOfHidden : public MenusSweep {};

TEST_P(MenusSweepOfHidden, NoMemberCrashesTheClient) {
    // The sweep calls every member with odd arguments, which leaves nothing in the process as the next test needs it.
    Testing::InOwnProcess([&] {
        SweepMenus({.slice = GetParam(), .slices = 2, .seed = 31, .visibility = SweepTarget::Visibility::NonPublic})
            .Check("Menus' world, non-public members, slice " + std::to_string(GetParam()));
    });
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
