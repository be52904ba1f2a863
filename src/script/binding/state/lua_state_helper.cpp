#include "script/binding/state/lua_state_helper.h"

#include "platform/lua/stack_guard.h"
#include "platform/runtime/strings.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/base_lua.h"
#include "script/binding/values/lua_trans_helper.h"

namespace qx {
namespace {

std::vector<std::string> PiecesOf(std::string_view path) {
    return Strings::Split(path, ".", Strings::EmptyFields::Drop);
}

bool HasFields(lua_State* L, int index) {
    return lua_istable(L, index) || lua_type(L, index) == LUA_TUSERDATA;
}

/// Runs `walk` with the handle's value on top of its stack.
template <class Result, class Walk>
Result WalkFrom(const Ref<BaseLua>& handle, const Walk& walk) {
    lua_State* L = handle ? handle->WorkThread() : nullptr;
    if (!L)
        return Result();
    const LuaStateRecover recover(L);
    handle->PushOnto(L);
    return walk(L);
}

void LogThrough(lua_State* L, const char* function, const Value& message) {
    if (!L)
        return;
    const Lua::StackGuard guard(L);
    try {
        LuaTransHelper::GetGlobal(L, function);
        LuaTransHelper::PushLua(L, message);
        lua_pcall(L, 1, 0, 0);
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): destructors log here, with nowhere else to tell
    }
}

}

bool LuaStateHelper::GetHierarchicalRaw(lua_State* L, int index, std::string_view key) {
    if (!L || key.empty())
        return false;
    LuaStateRecover recover(L);
    const std::vector<std::string> pieces = PiecesOf(key);
    if (pieces.empty() || !HasFields(L, index))
        lua_pushnil(L);
    else
        lua_pushvalue(L, index);
    for (size_t i = 0; i < pieces.size() && HasFields(L, -1); ++i) {
        LuaTransHelper::GetField(L, -1, pieces[i]);
        lua_replace(L, -2);
    }
    recover.KeepTopValue();
    return true;
}

Value LuaStateHelper::GetHierarchical(lua_State* L, int index, std::string_view key) {
    if (!L)
        return nullptr;
    const LuaStateRecover recover(L);
    return GetHierarchicalRaw(L, index, key) ? LuaTransHelper::GetLua(L, -1) : Value();
}

Value LuaStateHelper::GetHierarchical(const Ref<BaseLua>& tab, std::string_view key) {
    return WalkFrom<Value>(tab, [&](lua_State* L) { return GetHierarchical(L, -1, key); });
}

bool LuaStateHelper::SetHierarchical(lua_State* L, int index, std::string_view key, const Value& val) {
    const std::vector<std::string> pieces = PiecesOf(key);
    if (!L || pieces.empty())
        return false;
    const LuaStateRecover recover(L);
    lua_pushvalue(L, index);
    for (size_t i = 0; i + 1 < pieces.size() && HasFields(L, -1); ++i) {
        LuaTransHelper::GetField(L, -1, pieces[i]);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            LuaTransHelper::SetField(L, -3, pieces[i]);
        }
        lua_replace(L, -2);
    }
    if (!HasFields(L, -1))
        return false;
    LuaTransHelper::PushLua(L, val);
    LuaTransHelper::SetField(L, -2, pieces.back());
    return true;
}

bool LuaStateHelper::SetHierarchical(const Ref<BaseLua>& tab, std::string_view key, const Value& val) {
    return WalkFrom<bool>(tab, [&](lua_State* L) { return SetHierarchical(L, -1, key, val); });
}

bool LuaStateHelper::SetHierarchicalRaw(lua_State* L, int index, std::string_view key, int valindex) {
    return SetHierarchical(L, index, key, New<BaseLuaOnStack>(L, valindex));
}

void LuaStateHelper::Log(lua_State* L, const Value& message) {
    LogThrough(L, "dump", message);
}

void LuaStateHelper::LogWarning(lua_State* L, const Value& message) {
    LogThrough(L, "dumpw", message);
}

void LuaStateHelper::LogError(lua_State* L, const Value& message) {
    LogThrough(L, "dumpe", message);
}

}
