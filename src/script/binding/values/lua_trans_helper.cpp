/*
 * Converts values between the host and the stack of a script state. PushLua picks the way in:
 * numbers go straight, script handles push what they stand for, and other wrappers are opened
 * first. GetLua picks the way out by script type, and gives tables, functions and coroutines
 * handles with registry references, which outlive the stack slot. Texts go through the string
 * cache in both directions.
 */
#include "script/binding/values/lua_trans_helper.h"

#include "platform/runtime/strings.h"
#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/values/lua_string_cache.h"
#include "script/binding/values/lua_thread.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {
namespace {

/// Pushes a value that is not a wrapper of another.
void PushUnwrapped(lua_State* L, const Value& value) {
    // Bytes become a script string too, but not through the string cache, where a zero would cut
    // them short.
    if (value.IsNumber())
        lua_pushnumber(L, value.AsNumber());
    else if (value.IsNull())
        lua_pushnil(L);
    else if (value.Kind() == ValueKind::Boolean)
        lua_pushboolean(L, value.As<bool>());
    else if (value.IsString())
        LuaTransHelper::PushString(L, value.AsString());
    else if (value.Kind() == ValueKind::Pointer)
        lua_pushlightuserdata(L, value.As<void*>());
    else if (value.GetType() == TypeOf<Bytes>())
        Lua::PushText(L, ViewOf(value.As<Bytes>()));
    else if (value.GetType() == TypeOf<Decimal>())
        lua_pushnumber(L, value.As<Decimal>().value);
    else
        LuaUserDataHelper::PushUserData(L, value);
}

Value HoldThread(lua_State* L, int index) {
    lua_State* thread = lua_tothread(L, index);
    Lua::Reserve(L, 2);
    // luaL_ref pops what it refers to, so it gets a copy and the coroutine stays at `index`.
    lua_pushvalue(L, index);
    return New<LuaOnStackThread>(thread, luaL_ref(L, LUA_REGISTRYINDEX));
}

}

void LuaTransHelper::PushLua(lua_State* L, const Value& value) {
    if (!L)
        return;
    Lua::Reserve(L, 1);
    // The most common result, which is never a wrapper.
    if (value.IsNumber())
        return lua_pushnumber(L, value.AsNumber());
    BaseDynamic* dynamic = BaseDynamic::Of(value);
    if (!dynamic)
        PushUnwrapped(L, value);
    else if (auto* script = dynamic_cast<BaseLua*>(dynamic))
        script->PushOnto(L);
    else
        PushUnwrapped(L, DynamicHelper::UnwrapDynamic(value));
}

// Callers pass the result on as an argument count, so PushLua has to leave exactly one value for
// each element, nil included.
int LuaTransHelper::PushAll(lua_State* L, Arguments values) {
    for (const Value& value : values)
        PushLua(L, value);
    return static_cast<int>(values.size());
}

Value LuaTransHelper::GetLua(lua_State* L, int index) {
    // lua_type does not coerce, so the string "12" stays a string. Nil, an empty slot and a null
    // state all give null.
    switch (L ? lua_type(L, index) : LUA_TNONE) {
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
    case LUA_TLIGHTUSERDATA:
        return lua_touserdata(L, index);
    case LUA_TNUMBER:
        return lua_tonumber(L, index);
    case LUA_TSTRING:
        return LuaStringCache::GetString(L, index);
    case LUA_TTABLE:
        return New<LuaWrap::LuaTable>(L, index);
    case LUA_TFUNCTION:
        return New<LuaFunc>(L, index);
    case LUA_TUSERDATA:
        return LuaUserDataHelper::GetUserDataRaw(L, index);
    case LUA_TTHREAD:
        return HoldThread(L, index);
    default:
        return nullptr;
    }
}

// Converts the slots from `first` to the top in order, and leaves them there. The list is empty if
// `first` is above the top.
ValueList LuaTransHelper::GetAll(lua_State* L, int first) {
    ValueList values;
    for (int index = first, top = lua_gettop(L); index <= top; ++index)
        values.emplace_back(GetLua(L, index));
    return values;
}

Value LuaTransHelper::GetLuaOnStack(lua_State* L, int index) {
    if (L && lua_istable(L, index))
        return New<LuaOnStackTable>(L, index);
    if (L && lua_isfunction(L, index))
        return New<LuaOnStackFunc>(L, index);
    return GetLua(L, index);
}

void LuaTransHelper::PushString(lua_State* L, std::string_view text) {
    LuaStringCache::PushString(L, text);
}

std::optional<std::string> LuaTransHelper::GetString(lua_State* L, int index) {
    // lua_tostring turns a number into a string in its own slot, so this must not be used on a key
    // during a lua_next traversal.
    if (!lua_tostring(L, index))
        return std::nullopt;
    return LuaStringCache::GetString(L, index);
}

// The cache calls this on a miss, so it must not go through the cache itself.
std::string LuaTransHelper::DecodeString(lua_State* L, int index) {
    const std::string_view bytes = Lua::TextAt(L, index);
    const bool isAscii = std::ranges::all_of(bytes, [](unsigned char byte) { return byte < 0x80; });
    return isAscii ? std::string(bytes) : Strings::ValidUtf8(bytes);
}

void LuaTransHelper::GetField(lua_State* L, int index, std::string_view key) {
    // This has to come before the push, after which -1 would mean the key.
    index = Lua::AbsoluteIndex(L, index);
    PushString(L, key);
    TableAccess::Get(L, index);
}

void LuaTransHelper::SetField(lua_State* L, int index, std::string_view key) {
    index = Lua::AbsoluteIndex(L, index);
    PushString(L, key);
    // The value was on top; the key goes under it, as Set takes the key first and then the value.
    lua_insert(L, -2);
    TableAccess::Set(L, index);
}

}
