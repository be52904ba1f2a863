#include "app/events/lua_event.h"

#include "app/binding/lua_env.h"
#include "app/binding/translator/object_translator.h"
#include "platform/lua/tracebacks.h"
#include "platform/runtime/threads/threads.h"
#include "script/binding/services/lua_framework.h"
#include "script/dynamic/events/event_callbacks.h"

namespace qx::VesperExt {

namespace {

/// Main thread only.
Weak<Vesper::LuaEnv>& EnvOfBus() {
    static Weak<Vesper::LuaEnv> env;
    return env;
}

/// The error as the scripts' `dump` words it, if they have one, and its traceback.
int DescribeError(lua_State* L) {
    lua_settop(L, 1);
    const std::string traceback = Lua::TracebackInHandler(L);
    lua_pushliteral(L, "dump");
    lua_rawget(L, LUA_GLOBALSINDEX);
    const bool hasDump = lua_isfunction(L, -1);
    lua_pop(L, 1);
    if (hasDump)
        LuaFramework::HostErrorHandler(L);
    Lua::PushText(L, Vesper::ObjectTranslatorPool::Find(L).ErrorText(L) + "\n" + traceback);
    return 1;
}

}

EventBus& LuaEvent::Bus() {
    static auto& bus = *new EventBus(CallbacksOf<Bus>(), EventBus::CallRequests::Run);
    return bus;
}

void LuaEvent::Init(lua_State* L) {
    EnvOfBus() = &Vesper::ObjectTranslatorPool::Find(L).Env();
    lua_pushcfunction(L, DescribeError);
    lua_setfield(L, LUA_REGISTRYINDEX, EventBus::messageHandlerKey);
    Bus().Init(L);
}

Array<Value> LuaEvent::TrigClrEvent(std::string_view cate, const Array<Value>& args) {
    // Another thread only queues its raise, and must not wait for a script that may be waiting for it.
    const Ref<Vesper::LuaEnv> env = MainThread::IsCurrent() ? EnvOfBus().Lock() : nullptr;
    const auto lock = env ? std::unique_lock(env->luaEnvLock()) : std::unique_lock<ReentrantLock>();
    return Array<Value>(Bus().TrigClrEvent(cate, args ? Arguments(args.Items()) : Arguments()));
}

}
