#pragma once

#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/lua/lua_api.h"

// Vectors and quaternions as plain script tables. PushToLua gives the table the global "Vector2Lua", "Vector3Lua" or
// "QuaternionLua" as its metatable, if that is a table. PopFromLua leaves the stack as it is, reads a component that
// is not a number as 0, and raises for a value that cannot be indexed.
namespace qx {

struct Vector2Extension {
    static void PushToLua(Engine::Vector2 vector, lua_State* l);
    static Engine::Vector2 PopFromLua(lua_State* l, int index);
};

struct Vector3Extension {
    static void PushToLua(Engine::Vector3 vector, lua_State* l);
    static Engine::Vector3 PopFromLua(lua_State* l, int index);
};

struct QuaternionExtension {
    static void PushToLua(Engine::Quaternion quaternion, lua_State* l);
    static Engine::Quaternion PopFromLua(lua_State* l, int index);
};

}
