/*
 * Runs script functions for the host, whether they are held by reference or seen on the stack.
 * Both handle classes go through CallHandle, which pushes the function and leaves the rest to
 * LuaFuncHelper. There the arguments are pushed, the call runs protected, and the results are
 * converted before the stack is cut back.
 */
#include "script/binding/values/lua_func.h"

#include "foundation/logging/log.h"
#include "platform/lua/stack_guard.h"
#include "script/binding/services/lua_framework.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {
namespace {

/// `missing` says why there is no function to call, if there is none.
CallResults CallHandle(BaseLua& function, const char* missing, Arguments args) {
    lua_State* l = function.WorkThread();
    if (!l || missing) {
        Log::Info("luafunc : {}", l ? missing : "null state.");
        return std::nullopt;
    }
    const Lua::StackGuard guard(l);
    function.PushOnto(l);
    return LuaFuncHelper::PushArgsAndCall(l, args);
}

}

CallResults LuaFunc::Call(Arguments args) {
    return CallHandle(*this, Refid() == 0 ? "null ref" : nullptr, args);
}

std::string LuaFunc::ToString() const {
    return fmt::format("LuaFunc:{}", Refid());
}

CallResults LuaOnStackFunc::Call(Arguments args) {
    return CallHandle(*this, ScriptType() != LUA_TFUNCTION ? "the index is not a func." : nullptr, args);
}

std::string LuaOnStackFunc::ToString() const {
    return fmt::format("LuaFuncOnStack:{}", StackPos());
}

int LuaFuncHelper::PushArgsAndCallRaw(lua_State* l, Arguments args) {
    if (!l)
        return LUA_ERRERR;
    const RecursionGuard recursion;
    // The function is on top here, and the handler takes over its index. With the function at 5
    // and two arguments, the handler goes to 5, the function to 6 and the arguments to 7 and 8;
    // once the handler is removed, the first result is at 5.
    const int handler = lua_gettop(l);
    Lua::Reserve(l, 1);
    lua_pushcfunction(l, LuaFramework::HostErrorHandler);
    lua_insert(l, handler);
    const int status = lua_pcall(l, LuaTransHelper::PushAll(l, args), LUA_MULTRET, handler);
    lua_remove(l, handler);
    return status;
}

CallResults LuaFuncHelper::PushArgsAndCall(lua_State* l, Arguments args) {
    if (!l)
        return std::nullopt;
    const int first = lua_gettop(l);
    CallResults results;
    if (PushArgsAndCallRaw(l, args) == 0)
        results = LuaTransHelper::GetAll(l, first);
    else
        LogTopValue(l);
    lua_settop(l, first - 1);
    return results;
}

void LuaFuncHelper::LogTopValue(lua_State* l) {
    if (GLog::IsLogErrorEnabled())
        GLog::LogError(DynamicHelper::UnwrapDynamic(LuaTransHelper::GetLua(l, -1)));
}

}
