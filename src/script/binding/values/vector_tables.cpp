#include "script/binding/values/vector_tables.h"

#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_trans_helper.h"

namespace qx {
namespace {

constexpr std::array componentNames{"x", "y", "z", "w"};

void PushComponents(lua_State* l, std::initializer_list<float> components, std::string_view metatable) {
    LuaStateRecover recover(l);
    lua_createtable(l, 0, static_cast<int>(components.size()));
    for (size_t i = 0; const float component : components) {
        lua_pushnumber(l, component);
        lua_setfield(l, -2, componentNames[i++]);
    }
    LuaTransHelper::GetGlobal(l, metatable);
    if (lua_istable(l, -1))
        lua_setmetatable(l, -2);
    else
        lua_pop(l, 1);
    recover.KeepTopValue();
}

template <class Result, size_t Count>
Result ReadComponents(lua_State* l, int index) {
    std::array<float, Count> components{};
    for (size_t i = 0; i < Count; ++i) {
        const LuaStateRecover recover(l);
        LuaTransHelper::GetField(l, index, componentNames[i]);
        components[i] = static_cast<float>(lua_tonumber(l, -1));
    }
    return std::make_from_tuple<Result>(components);
}

}

void Vector2Extension::PushToLua(Engine::Vector2 vector, lua_State* l) {
    PushComponents(l, {vector.x, vector.y}, "Vector2Lua");
}

Engine::Vector2 Vector2Extension::PopFromLua(lua_State* l, int index) {
    return ReadComponents<Engine::Vector2, 2>(l, index);
}

void Vector3Extension::PushToLua(Engine::Vector3 vector, lua_State* l) {
    PushComponents(l, {vector.x, vector.y, vector.z}, "Vector3Lua");
}

Engine::Vector3 Vector3Extension::PopFromLua(lua_State* l, int index) {
    return ReadComponents<Engine::Vector3, 3>(l, index);
}

void QuaternionExtension::PushToLua(Engine::Quaternion quaternion, lua_State* l) {
    PushComponents(l, {quaternion.x, quaternion.y, quaternion.z, quaternion.w}, "QuaternionLua");
}

Engine::Quaternion QuaternionExtension::PopFromLua(lua_State* l, int index) {
    return ReadComponents<Engine::Quaternion, 4>(l, index);
}

}
