/*
 * Passes engine calls on to script functions that it finds by name, and keeps each as a delegate
 * so that later calls skip the lookup.
 */
#include "app/components/lua_behaviour_forwarders.h"

namespace qx {

void LuaBehaviourBase::CallEachFrame(LuaBehaviourFunc& handler, std::string_view name) {
    if (!isInitialized && (!luaBehaviour || luaBehaviour->lua())) {
        isInitialized = true;
        handler = LuaBehaviour::FindHandler<LuaBehaviourFunc>(luaBehaviour, name);
    }
    LuaBehaviour::CallHandler(luaBehaviour, handler);
}

void LuaBehaviourEnable::OnEnable() {
    // The flag is set before the lookup, so delegates not found now stay empty.
    if (!std::exchange(isInitialized, true)) {
        luaOnEnable = LuaBehaviour::FindHandler<LuaBehaviourFunc>(luaBehaviour, "onEnable");
        luaOnDisable = LuaBehaviour::FindHandler<LuaBehaviourFunc>(luaBehaviour, "onDisable");
    }
    LuaBehaviour::CallHandler(luaBehaviour, luaOnEnable);
}

void LuaBehaviourEnable::OnDisable() {
    LuaBehaviour::CallHandler(luaBehaviour, luaOnDisable);
}

}
