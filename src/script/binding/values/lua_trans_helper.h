#pragma once

#include "platform/lua/lua_api.h"
#include "script/dynamic/model/base_dynamic.h"

namespace qx {

/// The conversions between host values and script values. Each reserves the stack that it needs.
class LuaTransHelper {
public:
    /// Pushes one value, or nothing for no state. Numbers, booleans, texts, byte arrays, pointers and script values
    /// go as themselves, and everything else as a userdata. A script value of another state raises.
    static void PushLua(lua_State* L, const Value& value);
    /// Pushes each in order, and gives their count.
    static int PushAll(lua_State* L, Arguments values);

    /// The value in a form that outlives its slot: a double, a text, a LuaTable, a LuaFunc, a LuaOnStackThread, or
    /// what LuaUserDataHelper::GetUserDataRaw gives.
    static Value GetLua(lua_State* L, int index);
    /// GetLua of the slots from `first` to the top.
    static ValueList GetAll(lua_State* L, int first);
    /// As GetLua, but tables and functions are views of their slot.
    static Value GetLuaOnStack(lua_State* L, int index);

    /// Through the state's string cache. The text ends at its first zero character.
    static void PushString(lua_State* L, std::string_view text);
    /// Through the state's string cache. None unless the value is a string or a number, which becomes a string in its
    /// slot. Malformed UTF-8 becomes U+FFFD.
    static std::optional<std::string> GetString(lua_State* L, int index);
    /// The text that GetString gives for a string or a number, past the cache.
    static std::string DecodeString(lua_State* L, int index);

    /// These four apply metamethods, whose failure is a host error. The stores pop the value.
    static void GetField(lua_State* L, int index, std::string_view key);
    static void SetField(lua_State* L, int index, std::string_view key);
    static void GetGlobal(lua_State* L, std::string_view key) { GetField(L, LUA_GLOBALSINDEX, key); }
    static void SetGlobal(lua_State* L, std::string_view key) { SetField(L, LUA_GLOBALSINDEX, key); }

    /// By the type alone: a number is no string, and a numeric string no number.
    static bool IsString(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static bool IsNumber(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
};

}
