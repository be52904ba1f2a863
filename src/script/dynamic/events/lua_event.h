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
    /// Makes sure that the state keeps a table of handlers.
    static void PrepareLuaEventReg(const Ref<LuaState>& state);

    /// The value that travels between host code and handlers, in the calling thread's current context.
    PROPERTY static Value ContextExchangeObj() { return Bus().ContextExchangeObj(); }
    static void ContextExchangeObj(const Value& value) { Bus().ContextExchangeObj(value); }

    // What the event plug-in calls, for host code and scripts alike; see EventBus. Those that take or give a native
    // pointer or a context are the plug-in's alone.
    static void UnregHandler(std::string_view name, int position) { Bus().UnregHandler(name, position); }
    static int NewCallToken() { return Bus().NewCallToken(); }
    static void TrigEvent(std::string_view name, int token) { Bus().TrigEvent(name, token); }
    static bool GetValBool() { return Bus().GetValBool(); }
    static double GetValNum() { return Bus().GetValNum(); }
    static std::string GetValStr() { return Bus().GetValStr(); }
    static void SetValBool(bool value) { Bus().SetValBool(value); }
    static void SetValNum(double value) { Bus().SetValNum(value); }
    static void SetValStr(std::string_view value) { Bus().SetValStr(value); }
    static void UnsetVal() { Bus().UnsetVal(); }
    static int GetParamCount(int token) { return Bus().GetParamCount(token); }
    static void SetParamCount(int token, int count) { Bus().SetParamCount(token, count); }
    static void GetParam(int token, int index) { Bus().GetParam(token, index); }
    static void SetParam(int token, int index) { Bus().SetParam(token, index); }
    static void GetGlobal(std::string_view path) { Bus().GetGlobal(path); }
    static void SetGlobal(std::string_view path) { Bus().SetGlobal(path); }
};

}
