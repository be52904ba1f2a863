#include "app/binding/fixtures.h"
#include "support/uiworld_scripts.h"

namespace qx::Probe {
namespace {

using Testing::RunUi;

TEST(UiPatches, APatchReplacesEveryOverloadUntilItIsRemoved) {
    const Ref<Keeper> keeper = New<Keeper>(1);
    RunUi(R"(
        local function patch(self, shots, misses) return self.saves * 100 + shots * 10 + (misses or 9) end
        vesper.hotfix(CS.Probe.Keeper, "Save", patch)
        same(CS.Probe.Keeper.__Hotfix1_Save, patch)
        fails("vesper.access, no field __Hotfix0_Missing", vesper.hotfix, CS.Probe.Keeper, "Missing", patch)
    )");
    EXPECT_EQ(keeper->Save(2), 129);
    EXPECT_EQ(keeper->Save(2, 3), 123);
    RunUi("vesper.hotfix(CS.Probe.Keeper, 'Save', nil)");
    EXPECT_EQ(keeper->Save(2), 3);
    EXPECT_EQ(keeper->Save(2, 1), 4);
}

TEST(UiPatches, PatchesExtendConstructorsWriteArgumentsAndReachTheBase) {
    RunUi(R"(vesper.hotfix(CS.Probe.Keeper, {
        [".ctor"] = function(self, saves) self.saves = self.saves + saves * 10 end,
        Role = function(self) return "patched " .. base(self):Role() end,
        Split = function(total, place) return true, total - 1, place * 2 end,
    }))");
    const Ref<Keeper> keeper = New<Keeper>(2);
    EXPECT_EQ(keeper->saves, 22);
    EXPECT_EQ(keeper->Role(), "patched player");
    int half = 0;
    Vector3 place{1, 2, 3};
    EXPECT_TRUE(Keeper::Split(8, half, place));
    EXPECT_EQ(half, 7);
    EXPECT_EQ(place, Vector3(2, 4, 6));
    // The patches are the process's, and the tests after this one expect none.
    RunUi("for _, name in ipairs {'.ctor', 'Role', 'Split'} do vesper.hotfix(CS.Probe.Keeper, name, nil) end");
    EXPECT_EQ(New<Keeper>(2)->saves, 2);
}

TEST(UiPatches, APatchMayNestFailOrRemoveItself) {
    const Ref<Keeper> keeper = New<Keeper>(0);
    RunUi(R"(vesper.hotfix(CS.Probe.Keeper, "Save", function(self, shots)
        if shots == -1 then error "dropped it" end
        if shots == -2 then return self:Save(shots) end
        if shots == -3 then vesper.hotfix(CS.Probe.Keeper, "Save", nil) collectgarbage() return self:Save(5) end
        return shots == 0 and 0 or shots + self:Save(shots - 1)
    end))");
    EXPECT_THROW(keeper->Save(-1), Vesper::LuaException);
    EXPECT_THROW(keeper->Save(-2), Exception);
    EXPECT_EQ(keeper->Save(4), 10);
    EXPECT_EQ(keeper->Save(-3), 5);
    EXPECT_EQ(keeper->saves, 5);
}

}
}
