#pragma once

#include "platform/lua/lua_api.h"
#include "platform/runtime/value.h"

namespace qx {

/// Userdata that only keep a host object alive: scripts can hold and pass them, and nothing else.
class LuaRawClrObjectHelper {
public:
    static void PushRawObj(lua_State* L, const Ref<Object>& obj);
    /// With a collector of its own, which gets the object through TakeRawObj. Scripts can call a collector at any
    /// time and with any arguments.
    static void PushRawObj(lua_State* L, const Ref<Object>& obj, lua_CFunction collector);
    /// The collector disposes the object.
    static void PushDisposableObj(lua_State* L, const Ref<Object>& obj);

    /// The object of one of this binding's userdata, the pointer of a light userdata, and null for anything else.
    static Value GetRawObj(lua_State* L, int index);
    /// Empties a raw host object, and gives what it held. Any other value is left alone.
    static Ref<Object> TakeRawObj(lua_State* L, int index);

    static int LuaDisposeObjMeta(lua_State* L);
};

}
