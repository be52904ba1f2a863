/*
 * Keeps a table of switches, first by situation and then by effect, and answers lookups from it.
 * InitConfig has to run before the lookups, since an empty table answers false to all of them. The
 * table is shared and has no lock, which is why both operations insist on the main thread before
 * they touch it.
 */
#include "match/models/dressing/screen_effect_config_utils.h"

#include "app/binding/lua_table_utils.h"
#include "foundation/logging/log.h"
#include "platform/runtime/patch.h"
#include "platform/runtime/threads/threads.h"

#include <map>

namespace qx {

namespace {

using Vesper::LuaTable;
using Effects = std::map<std::string, ScreenEffectConfigUtils::PostEffectElement>;

std::map<std::string, Effects> effectsBySituation;

Effects ReadEffects(const Ref<LuaTable>& situation) {
    Effects effects;
    situation->ForEach<std::string, LuaTable>([&](const std::string& key, const Ref<LuaTable>& levels) {
        effects[key] = {key, levels->Get<bool>("high"), levels->Get<bool>("middle"), levels->Get<bool>("low")};
    });
    return effects;
}

}

void ScreenEffectConfigUtils::InitConfig() {
    PATCHABLE_STATIC();
    MainThread::Require("ScreenEffectConfigUtils");
    // Emptied before the load, so a failed load leaves no switches from an earlier one.
    effectsBySituation.clear();
    const Ref<LuaTable> config =
        Log::Failures([] { return LuaTableUtils::GetVesperTable("coregame.ScreenEffectConfig"); });
    if (!config)
        return;
    config->ForEach<std::string, LuaTable>([](const std::string& name, const Ref<LuaTable>& situation) {
        effectsBySituation.insert_or_assign(name, ReadEffects(situation));
    });
}

bool ScreenEffectConfigUtils::GetEffectByDeviceLevel(const std::string& situation, const std::string& effectKey,
                                                     std::string_view deviceLevel) {
    PATCHABLE_STATIC(situation, effectKey, deviceLevel);
    MainThread::Require("ScreenEffectConfigUtils");
    const auto effects = effectsBySituation.find(situation);
    // Both keys are checked first: at would throw for an unknown effect, and a lookup with []
    // would add an entry.
    if (effects == effectsBySituation.end() || !effects->second.contains(effectKey))
        return false;
    const PostEffectElement& effect = effects->second.at(effectKey);
    return deviceLevel == "high" ? effect.high : deviceLevel == "middle" ? effect.middle : effect.low;
}

}
