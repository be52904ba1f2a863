#pragma once

#include "platform/android/event_plugin.h"
#include "script/dynamic/model/dynamic_helper.h"

#include <deque>
#include <mutex>
#include <thread>

struct lua_State;

namespace qx {

class LuaThreadRefMan;

/// One call context: the parameter lists that call tokens name, and the slot through which single values travel.
struct LuaEventManager {
    /// Set for the call of a native or Java handler, whose parameters are list 0 and whose results are list 1.
    lua_State* L = nullptr;
    Value O;
    std::vector<std::vector<Value>> P{2};

    bool IsRoot() const { return !L; }
};

/// Named events between the scripts of one world (the global `luaevt`), host code and the event plug-in. An event's
/// handlers run in order, each with the name and the parameters, and the last one's results are the answer.
///
/// The thread that installed the bus last is the bus thread. A raise on any other thread has no answer, and waits
/// until a script calls `luaevt.delayed()`. While no state has the bus, raises do nothing.
///
/// Each world keeps one bus for the life of the process:
///     EventBus& Bus() {
///         static auto& bus = *new EventBus(CallbacksOf<Bus>(), EventBus::CallRequests::Run);   // event_callbacks.h
///         return bus;
///     }
class EventBus {
public:
    /// What becomes of a Java handler that is registered under the name "Call!".
    enum class CallRequests { Register, Run };

    /// A state may keep a message handler of its own for failed event handlers under this key of its registry.
    static constexpr const char* messageHandlerKey = "___levterr";

    EventBus(const EventPlugin::Callbacks& callbacks, CallRequests callRequests);

    /// Gives the state `luaevt`, and makes the calling thread the bus thread. `L` must live as long as its state.
    void Init(lua_State* L);
    /// A failure is logged, and the bus works without the plug-in.
    void InitNativeEventPlugin() const;
    /// Makes sure that the registry of L's state holds the table of handlers.
    static void PrepareLuaEventReg(lua_State* L);

    std::vector<Value> TrigClrEvent(std::string_view name, Arguments args = {});
    /// The first value of the answer, or T's default.
    template <class T>
    T TrigClrEvent(std::string_view name, Arguments args = {}) {
        const std::vector<Value> answer = TrigClrEvent(name, args);
        return DynamicHelper::ConvertType<T>(answer.empty() ? Value() : answer[0]);
    }
    /// Delivers the waiting raises, oldest first, to the calling thread's state.
    void DelayedTrigEvents();

    /// The context of the innermost native or Java handler on this thread, else the thread's root context. Null on
    /// the bus thread while it has no state.
    LuaEventManager* LuaEventContext();
    /// Null when there is none. It may belong to another thread.
    lua_State* ContextLuaState();
    Value ContextExchangeObj();
    void ContextExchangeObj(Value value);

    // What the plug-in calls. Each works on the current context, and ignores a token or an index that names nothing.
    // Those that need a state do nothing on a thread that has none of its own.

    /// Both give the handler's position, or 0. The runnable is released when its handler is collected.
    int RegHandler(std::string_view name, EventPlugin::CEventHandler handler);
    int RegJavaHandler(std::string_view name, void* runnable);
    /// Later handlers move down by one. A position below 1 removes them all.
    void UnregHandler(std::string_view name, int position);
    /// A new, empty list in a handler's context; always 0 in a root context.
    int NewCallToken();
    /// The token's list holds the parameters, and afterwards the answer.
    void TrigEvent(std::string_view name, int token);

    bool GetValBool() { return DynamicHelper::ConvertType<bool>(ContextExchangeObj()); }
    double GetValNum() { return DynamicHelper::ConvertType<double>(ContextExchangeObj()); }
    void* GetValPtr() { return DynamicHelper::ConvertType<void*>(ContextExchangeObj()); }
    std::string GetValStr() { return DynamicHelper::ConvertType<std::string>(ContextExchangeObj()); }
    /// Without a buffer, gives the size that one needs. With one, writes the text and a zero, and gives 4 more.
    int GetValStrTo(char* buffer);
    void SetValBool(bool value) { ContextExchangeObj(value); }
    void SetValNum(double value) { ContextExchangeObj(value); }
    void SetValPtr(void* value) { ContextExchangeObj(value); }
    void SetValStr(std::string_view value) { ContextExchangeObj(value); }
    void UnsetVal() { ContextExchangeObj(nullptr); }

    int GetParamCount(int token);
    void SetParamCount(int token, int count);
    /// From the list into the exchange slot, and back. Storing beyond the end grows the list.
    void GetParam(int token, int index);
    void SetParam(int token, int index);
    void* GetLuaState() { return ContextLuaState(); }
    /// From a dotted path among the globals into the exchange slot, and back.
    void GetGlobal(std::string_view path);
    void SetGlobal(std::string_view path);

private:
    class Keeper;
    class Handler;

    struct Installation {
        lua_State* L;
        std::thread::id thread;
        const Keeper* keeper;
        /// Knows that the state has closed, also when a script has kept the keeper from being collected.
        Ref<LuaThreadRefMan> manager;
    };

    struct DelayedEventCallInfo {
        std::string Cate;
        std::vector<Value> parameters;
    };

    struct ThreadState {
        int CurThreadId = 0;
        LuaEventManager root;
        /// Those of the handlers that are running, outermost first.
        std::vector<LuaEventManager*> handlerContexts;
    };

    ThreadState& ThisThread() const;
    bool IsBusThread() const { return ThisThread().CurThreadId == LastThreadId; }
    /// The state that the calling thread may work on, or null.
    lua_State* OwnState();
    std::vector<Value>* ListOf(int token);
    std::optional<DelayedEventCallInfo> TakeDelayed();
    /// Takes the lock, and leaves only open states among the installations.
    std::unique_lock<std::mutex> LockInstallations();
    void Uninstall(const Keeper* keeper);

    // The side that works on a state.
    void InstallGlobal(lua_State* L);
    int Register(std::string_view name, const Ref<Handler>& handler);
    static std::vector<Value> TrigEventRaw(lua_State* L, std::string_view name, Arguments parameters);
    static int ClrFuncReset(lua_State* L);
    static int ClrFuncDelayed(lua_State* L);
    static int ClrFuncCallHandler(lua_State* L);

    const EventPlugin::Callbacks callbacks;
    const CallRequests callRequests;
    std::atomic<int> LastThreadId = 0;
    /// Guards the two below.
    std::mutex mutex;
    std::vector<Installation> installations;
    std::deque<DelayedEventCallInfo> delayedEvents;
};

}
