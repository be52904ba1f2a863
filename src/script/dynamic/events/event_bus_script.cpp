/*
 * Keeps the event handlers inside a Lua state and runs them. The registry holds a table from event
 * name to a list of functions, and both script and host raises go through ClrFuncTrig, which calls
 * that list in order. Native and Java handlers stand in the same lists as closures over
 * ClrFuncCallHandler, which gives each call a context of its own. Init ties a state to the bus,
 * and the Keeper it leaves in the registry undoes that when it is destroyed.
 */
#include "foundation/logging/log.h"
#include "script/binding/services/lua_framework.h"
#include "script/binding/state/lua_state_helper.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/state/lua_thread_ref_man.h"
#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_raw_clr_object_helper.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/events/event_bus.h"

namespace qx {

namespace {

constexpr const char* handlerTableKey = "___levt";
constexpr const char* keeperKey = "___levtgm";
constexpr std::string_view callRequest = "Call!";
constexpr auto raw = TableAccess::Metamethods::Skip;

}

void EventBus::PrepareLuaEventReg(lua_State* L) {
    Lua::Reserve(L, 2);
    TableAccess::PushRegistryTable(L, handlerTableKey);
    lua_pop(L, 1);
}

namespace {

/// Pushes the handler list of the name at `index`. False, with some other value pushed, when there is none.
bool PushHandlers(lua_State* L, int index) {
    // Exactly one value is left on the stack in each case, so callers can rely on the height. The
    // index must be absolute, because pushing would shift a relative one.
    lua_getfield(L, LUA_REGISTRYINDEX, handlerTableKey);
    if (!lua_istable(L, -1))
        return false;
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    return lua_istable(L, -1);
}

/// name, handler -> nothing. Gives the handler's position.
int AppendHandler(lua_State* L) {
    TableAccess::PushRegistryTable(L, handlerTableKey);
    lua_pushvalue(L, -3);
    TableAccess::PushOrMake(L, -2);
    const int position = static_cast<int>(lua_objlen(L, -1)) + 1;
    lua_pushvalue(L, -3);
    lua_rawseti(L, -2, position);
    // Takes off the name, the handler, the table and the list, so both inputs are consumed.
    lua_pop(L, 4);
    return position;
}

/// Removes the list of the name at `index`, which has one.
void RemoveHandlers(lua_State* L, int index) {
    // The table stays on the stack; callers drop it when they return or restore the top. A raise
    // in progress goes on, as it has the list on its own stack.
    lua_getfield(L, LUA_REGISTRYINDEX, handlerTableKey);
    lua_pushvalue(L, index);
    lua_pushnil(L);
    lua_rawset(L, -3);
}

/// Replaces a function and its arguments by the results. An error is logged, and leaves none.
void CallProtected(lua_State* L, int argumentCount) {
    // This is where the function lies. With the function at 4 and two arguments above it, the
    // message handler is inserted at 4 and the function moves to 5; removing slot 4 afterwards
    // makes the results start there.
    const int handler = lua_gettop(L) - argumentCount;
    Lua::Reserve(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, EventBus::messageHandlerKey);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushcfunction(L, LuaFramework::HostErrorHandler);
    }
    lua_insert(L, handler);
    if (lua_pcall(L, argumentCount, LUA_MULTRET, handler) != 0) {
        Log::Error("{}", Lua::TextAt(L, -1));
        lua_pop(L, 1);
    }
    lua_remove(L, handler);
}

// The values stay on the stack all the way, so userdata of any binding reach the handlers as they are.
int ClrFuncTrig(lua_State* L) {
    const int argumentCount = lua_gettop(L);
    if (argumentCount == 0 || !PushHandlers(L, 1))
        return 0;
    const int list = argumentCount + 1;
    // Counted once, so a handler that is appended during the raise first runs in the next one.
    const int handlerCount = static_cast<int>(lua_objlen(L, list));
    Lua::Reserve(L, argumentCount + 1);
    for (int position = 1; position <= handlerCount; ++position) {
        // Drops the results of the handler before, so that only those of the last one are left to
        // return.
        lua_settop(L, list);
        lua_rawgeti(L, list, position);
        // ClrFuncUnreg can leave a gap in the list, also while this loop runs.
        if (!lua_isfunction(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        for (int argument = 1; argument <= argumentCount; ++argument)
            lua_pushvalue(L, argument);
        CallProtected(L, argumentCount);
    }
    return lua_gettop(L) - list;
}

int ClrFuncReg(lua_State* L) {
    // AppendHandler takes the top two values, so surplus arguments must go and a missing one
    // becomes nil.
    lua_settop(L, 2);
    lua_pushinteger(L, AppendHandler(L));
    return 1;
}

int ClrFuncUnreg(lua_State* L) {
    lua_settop(L, 2);
    if (!PushHandlers(L, 1))
        return 0;
    if (lua_isnil(L, 2)) {
        RemoveHandlers(L, 1);
    } else {
        // Clears one position and leaves the others where they are, unlike UnregHandler, which
        // closes the gap.
        lua_pushvalue(L, 2);
        lua_pushnil(L);
        TableAccess::Set(L, 3, raw);
    }
    return 0;
}

std::vector<Value> ValuesFrom(lua_State* L, int first) {
    const ValueList values = LuaTransHelper::GetAll(L, first);
    return {values.begin(), values.end()};
}

// Only for closures that carry the bus as their first upvalue. ClrFuncTrig must do without it,
// because TrigEventRaw pushes it as a plain function.
EventBus& BusOfClosure(lua_State* L) {
    return *static_cast<EventBus*>(lua_touserdata(L, lua_upvalueindex(1)));
}

}

/// Lies in the registry of a state that has the bus, and so learns when that closes.
class EventBus::Keeper final : public Object {
public:
    explicit Keeper(EventBus& bus) : bus(bus) {}
    // Removes only the installation made with this very keeper. If a state is given the bus twice,
    // the late collection of the first keeper leaves the second installation in place.
    ~Keeper() override { bus.Uninstall(this); }

private:
    EventBus& bus;
};

/// A native function or a Java runnable, as the second upvalue of the closure that stands in the handler list.
class EventBus::Handler final : public Object {
public:
    explicit Handler(EventPlugin::CEventHandler function) : function(function) {}
    explicit Handler(void* runnable) : runnable(runnable) {}
    ~Handler() override {
        // A failure is logged here because an exception must not leave a destructor.
        if (runnable)
            Log::Failures([this] { EventPlugin::Current()->luaevent_releasejava(runnable); });
    }

    void Call(const std::string& name) const {
        if (function)
            function(name.c_str());
        else if (runnable)
            EventPlugin::Current()->luaevent_calljava(name, runnable);
    }

private:
    EventPlugin::CEventHandler function = nullptr;
    void* runnable = nullptr;
};

void EventBus::Init(lua_State* L) {
    if (!L)
        return;
    // The newest number marks the bus thread. If thread A installs and gets 1, and B then gets 2,
    // raises on A are queued until A installs again.
    ThisThread().CurThreadId = ++LastThreadId;
    const LuaStateRecover guard(L);
    const Ref<LuaThreadRefMan> manager = LuaThreadRefHelper::PrepareRefMan(L);
    InstallGlobal(L);
    const Ref<Keeper> keeper = New<Keeper>(*this);
    LuaRawClrObjectHelper::PushRawObj(L, keeper);
    lua_setfield(L, LUA_REGISTRYINDEX, keeperKey);
    {
        // Locked only after the work on the state, where a garbage collection may destroy an older
        // keeper that needs the same mutex. It is released before the plug-in starts, whose
        // callbacks may enter the bus.
        const std::lock_guard lock(mutex);
        installations.push_back({L, std::this_thread::get_id(), keeper.Get(), manager});
    }
    InitNativeEventPlugin();
}

void EventBus::InstallGlobal(lua_State* L) {
    constexpr luaL_Reg functions[] = {
        {"trig", HostFunction<ClrFuncTrig>},       {"reg", HostFunction<ClrFuncReg>},
        {"unreg", HostFunction<ClrFuncUnreg>},     {"reset", HostFunction<ClrFuncReset>},
        {"delayed", HostFunction<ClrFuncDelayed>},
    };
    lua_newtable(L);
    for (const luaL_Reg& function : functions) {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, function.func, 1);
        lua_setfield(L, -2, function.name);
    }
    LuaTransHelper::SetGlobal(L, "luaevt");
}

int EventBus::ClrFuncReset(lua_State* L) {
    EventBus& bus = BusOfClosure(L);
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, handlerTableKey);
    // Outlives the locked block, so the dropped values are destroyed with the mutex free.
    std::deque<DelayedEventCallInfo> dropped;
    {
        const std::lock_guard lock(bus.mutex);
        dropped.swap(bus.delayedEvents);
    }
    // Comes after the new table is in place, so that handlers registered during this call are
    // kept.
    bus.InitNativeEventPlugin();
    return 0;
}

int EventBus::ClrFuncDelayed(lua_State* L) {
    BusOfClosure(L).DelayedTrigEvents();
    return 0;
}

int EventBus::ClrFuncCallHandler(lua_State* L) {
    // This reference keeps the handler alive if it is unregistered during its own call.
    const Ref<Handler> handler = TryCast<Handler>(LuaRawClrObjectHelper::GetRawObj(L, lua_upvalueindex(2)));
    if (!handler)
        return 0;
    LuaEventManager context{.L = L};
    context.P[0] = ValuesFrom(L, 2);
    const std::string name = LuaTransHelper::GetString(L, 1).value_or("");

    // Takes the context off again even when the handler throws; otherwise a pointer to a dead
    // local would remain in the list.
    struct Running {
        ~Running() { contexts.pop_back(); }
        std::vector<LuaEventManager*>& contexts;
    };
    {
        std::vector<LuaEventManager*>& contexts = BusOfClosure(L).ThisThread().handlerContexts;
        contexts.push_back(&context);
        const Running running{contexts};
        handler->Call(name);
    }
    // A handler that stores nothing in list 1 returns no values.
    return LuaTransHelper::PushAll(L, context.P[1]);
}

std::vector<Value> EventBus::TrigEventRaw(lua_State* L, std::string_view name, Arguments parameters) {
    // Handlers may raise events in turn, so raises can nest.
    const RecursionGuard depth;
    const LuaStateRecover guard(L);
    lua_pushcfunction(L, HostFunction<ClrFuncTrig>);
    Lua::PushText(L, name);
    // The name counts as an argument: an event with two parameters is called with three.
    CallProtected(L, 1 + LuaTransHelper::PushAll(L, parameters));
    // The values are copied out before the guard restores the stack.
    return ValuesFrom(L, guard.Top() + 1);
}

int EventBus::Register(std::string_view name, const Ref<Handler>& handler) {
    // Callers have checked that there is a state.
    lua_State* L = OwnState();
    const LuaStateRecover guard(L);
    Lua::PushText(L, name);
    lua_pushlightuserdata(L, this);
    LuaRawClrObjectHelper::PushRawObj(L, handler);
    lua_pushcclosure(L, HostFunction<ClrFuncCallHandler>, 2);
    return AppendHandler(L);
}

int EventBus::RegHandler(std::string_view name, EventPlugin::CEventHandler handler) {
    return OwnState() ? Register(name, New<Handler>(handler)) : 0;
}

int EventBus::RegJavaHandler(std::string_view name, void* runnable) {
    if (name == callRequest && callRequests == CallRequests::Run) {
        // Runs at once on the calling thread and needs no state. The temporary handler releases
        // the runnable at the end of the statement.
        New<Handler>(runnable)->Call(std::string(name));
        return 0;
    }
    return OwnState() ? Register(name, New<Handler>(runnable)) : 0;
}

void EventBus::UnregHandler(std::string_view name, int position) {
    lua_State* L = OwnState();
    if (!L)
        return;
    const LuaStateRecover guard(L);
    Lua::PushText(L, name);
    const int nameIndex = lua_gettop(L);
    if (!PushHandlers(L, nameIndex))
        return;
    if (position < 1)
        return RemoveHandlers(L, nameIndex);
    // For position 2 of 4, handlers 3 and 4 move to 2 and 3, and 4 is cleared. For position 7 of 4
    // the maximum is 7, so nothing moves and no handler is lost.
    const int last = std::max(position, static_cast<int>(lua_objlen(L, -1)));
    for (int p = position; p < last; ++p) {
        lua_rawgeti(L, -1, p + 1);
        lua_rawseti(L, -2, p);
    }
    lua_pushnil(L);
    lua_rawseti(L, -2, last);
}

void EventBus::GetGlobal(std::string_view path) {
    // If the lookup throws, the slot holds null and not an earlier value.
    UnsetVal();
    ContextExchangeObj(LuaStateHelper::GetHierarchical(OwnState(), LUA_GLOBALSINDEX, path));
}

void EventBus::SetGlobal(std::string_view path) {
    LuaStateHelper::SetHierarchical(OwnState(), LUA_GLOBALSINDEX, path, ContextExchangeObj());
}

}
