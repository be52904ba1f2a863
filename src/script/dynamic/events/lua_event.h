#pragma once

#include "script/dynamic/events/event_bus.h"

namespace qx {
class LuaState;
}

namespace qx::LuaExt {

/// The event bus of the match world. No state has it until a script, or host code, installs it there.
class REFLECT LuaEvent {
public:
    HIDDEN static EventBus& Bus();

    /// Scripts name their state by any of its threads, such as a new coroutine.
    static void Init(const Ref<LuaState>& state);
    static void InitNativeEventPlugin() { Bus().InitNativeEventPlugin(); }
    static Array<Value> TrigClrEvent(std::string_view name, VARIADIC const Array<Value>& args);
    static void DelayedTrigEvents() { Bus().DelayedTrigEvents(); }
};

}
