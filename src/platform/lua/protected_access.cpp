/*
 * Reads, writes and steps through tables from host code, and catches the errors that metamethods
 * raise. The host pushes the operands, and a small C function works on them under lua_pcall, with
 * the table at position 1 of its frame. The operands give way to the results on success and to the
 * error value on failure.
 */
#include "platform/lua/protected_access.h"

#include <optional>

namespace qx::Lua {

namespace {

bool CallProtected(lua_State* L, lua_CFunction function, int operands, int results, int handler) {
    lua_pushcfunction(L, function);
    // The function has to lie below its operands: with two of them it moves from -1 to -3. Its
    // push also shifts positions counted from the top, so the handler's must be absolute, or 0 for
    // none.
    lua_insert(L, -operands - 1);
    return lua_pcall(L, operands, results, handler) == 0;
}

int Get(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

int Set(lua_State* L) {
    lua_settable(L, 1);
    return 0;
}

int Next(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    return lua_next(L, 1) ? 2 : 0;
}

/// Walks from the table at position 1 to the holder of the path's last key, which takes its place; gives that key.
/// Gives none when a step leads nowhere.
std::optional<std::string_view> WalkToLastKey(lua_State* L, std::string_view path, bool createsSteps) {
    // For "a.b.c" the steps are "a" and "b", and "c" is returned. The view points into the path
    // string on the stack, which stays there because only position 1 is replaced.
    for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
        const std::string_view key = path.substr(0, dot);
        path.remove_prefix(dot + 1);
        PushText(L, key);
        lua_gettable(L, 1);
        if (createsSteps && lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            PushText(L, key);
            lua_pushvalue(L, -2);
            lua_settable(L, 1);
        }
        if (!lua_istable(L, -1) && lua_type(L, -1) != LUA_TUSERDATA)
            return std::nullopt;
        lua_replace(L, 1);
    }
    return path;
}

int GetByPath(lua_State* L) {
    const std::optional<std::string_view> key = WalkToLastKey(L, TextAt(L, 2), false);
    if (!key)
        return 0;
    PushText(L, *key);
    return Get(L);
}

int SetByPath(lua_State* L) {
    const std::optional<std::string_view> key = WalkToLastKey(L, TextAt(L, 3), true);
    if (!key)
        return luaL_error(L, "can not set value to %s", lua_tostring(L, 3));
    PushText(L, *key);
    lua_pushvalue(L, 2);
    return Set(L);
}

}

bool ProtectedGet(lua_State* L, int handler) {
    if (!lua_istable(L, -2))
        return CallProtected(L, Get, 2, 1, handler);
    // Without a metatable the read can run no metamethod, so it does without the protected call.
    if (lua_getmetatable(L, -2)) {
        lua_pop(L, 1);
        return CallProtected(L, Get, 2, 1, handler);
    }
    lua_rawget(L, -2);
    lua_remove(L, -2);
    return true;
}

bool ProtectedSet(lua_State* L, int handler) {
    return CallProtected(L, Set, 3, 0, handler);
}

bool ProtectedNext(lua_State* L, int handler) {
    // After the last entry Next returns nothing and lua_pcall fills up with two nils, so a nil key
    // means the end and not a failure.
    return CallProtected(L, Next, 2, 2, handler);
}

bool ProtectedGetByPath(lua_State* L, std::string_view path, int handler) {
    PushText(L, path);
    return CallProtected(L, GetByPath, 2, 1, handler);
}

bool ProtectedSetByPath(lua_State* L, std::string_view path, int handler) {
    PushText(L, path);
    return CallProtected(L, SetByPath, 3, 0, handler);
}

}
