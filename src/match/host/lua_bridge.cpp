/*
 * Fetches script functions once and keeps them as typed delegates in a single shared object. The
 * simulation selected at the first use therefore stays the one that answers.
 */
#include "match/host/lua_bridge.h"

#include "app/binding/lua_table_utils.h"
#include "match/host/match_loader.h"
#include "platform/runtime/threads/threads.h"

namespace qx {

namespace {

// The delegate's type is deduced from the field, so the signature declared there decides how the
// function is fetched.
template <class Function>
void Bind(Function& delegate, const Ref<Vesper::LuaTable>& module, const char* name) {
    delegate = module->Get<Function>(name);
}

}

LuaBridge::LuaBridge() {
    const auto field = MatchLoader::GetCoreVesperTable("emulator.Field");
    const auto aiUtils = MatchLoader::GetCoreVesperTable("emulator.AIUtils");
    Bind(IsInsideInField, field, "isInside");
    Bind(IsSubClassOf, aiUtils, "isSubClassOf");
    Bind(SegmentNew, MatchLoader::GetCoreVesperTable("emulator.libs.segment"), "new");
    Bind(GetIntersectPointInField, field, "getIntersectPoint");
    Bind(IsInSkillArea, aiUtils, "isInSkillArea");
    Bind(IsInManualShootArea, field, "isInManualShootArea");
    Bind(IsInCrossLowArea, field, "isInCrossLowArea");
    Bind(IsInWingDirectFreeKickArea, field, "isInWingDirectFreeKickArea");
    // Fetched by its full path, so unlike the simulation's modules it does not depend on which
    // simulation is selected.
    Bind(GuideManagerShow, LuaTableUtils::GetVesperTable("ui.controllers.playerGuide.GuideManager"), "Show");
    Bind(IsWithBallSkill, aiUtils, "isWithBallSkill");
}

Ref<LuaBridge> LuaBridge::GetInstance() {
    MainThread::Require("LuaBridge");
    if (!instance) {
        instance = New<LuaBridge>();
        // Drops the shared object at a set stage of shutdown instead of leaving it to static
        // destruction.
        Shutdown::At(Shutdown::Stage::ReleaseObjects, [] { instance = nullptr; });
    }
    return instance;
}

}
