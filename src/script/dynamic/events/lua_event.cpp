/*
 * Holds the one event bus behind LuaEvent, made on first use, and prepares script states for it.
 */
#include "script/dynamic/events/lua_event.h"

#include "script/binding/state/lua_state.h"
#include "script/binding/state/lua_thread_ref_man.h"
#include "script/dynamic/events/event_callbacks.h"

namespace qx::LuaExt {

EventBus& LuaEvent::Bus() {
    // The bus is never destroyed, so a callback that comes late, during shutdown, still finds it.
    static auto& bus = *new EventBus(CallbacksOf<Bus>(), EventBus::CallRequests::Register);
    return bus;
}

void LuaEvent::Init(const Ref<LuaState>& state) {
    Bus().Init(LuaThreadRefHelper::PrepareRefMan(state->L())->Home());
}

void LuaEvent::PrepareLuaEventReg(const Ref<LuaState>& state) {
    lua_State* const l = state->L();
    if (!l)
        throw InvalidOperationException("The script state has been closed.");
    EventBus::PrepareLuaEventReg(l);
}

Array<Value> LuaEvent::TrigClrEvent(std::string_view name, const Array<Value>& args) {
    // A null array counts as no arguments.
    return Array<Value>(Bus().TrigClrEvent(name, args ? Arguments(args.Items()) : Arguments()));
}

}
