#pragma once

#include "script/binding/state/host_function.h"
#include "script/binding/userdata/lua_on_stack_user_data.h"

namespace qx {

/// Host objects as scripts see them: full userdata with one shared metatable, and with an environment table for the
/// fields that scripts add. While it lives, an object has the same userdata throughout a state.
class LuaUserDataHelper {
public:
    /// Pushes the userdata of any host value, null included, or of a handle; gives the handle that it carries.
    static Ref<LuaOnStackUserData> PushUserData(lua_State* L, const Value& obj);
    /// The upvalues of the metatable's look-up: the state's cache of members, the extra table that methods share and
    /// the metatable itself.
    static constexpr int MemberCacheUpvalue = 1;
    static constexpr int SharedExtraUpvalue = 2;
    static constexpr int MetatableUpvalue = 3;

    /// Pushes a method that a look-up gave, as a userdata of its own: every read of a method is a new value. It becomes
    /// a handle only once a script does more with it than call it, so a read that is called at once stays cheap. Only
    /// the look-up calls it, as it takes the tables from the look-up's upvalues.
    static void PushMethod(lua_State* L, const Ref<BaseDynamic>& callable);
    /// The same, with members resolved on `type` when there is one.
    static Ref<LuaOnStackUserData> PushUserDataOfType(lua_State* L, const Value& obj, const Type* type);

    /// Empty unless the value is the userdata of a host object. A method's userdata becomes a handle here.
    static Ref<LuaOnStackUserData> GetUserData(lua_State* L, int index);
    /// The handle of a host object's userdata, the object of a raw one, or the pointer of a light one. A detached
    /// userdata gives the zero pointer, and one that is not this binding's null.
    static Value GetUserDataRaw(lua_State* L, int index);

    /// Pushes the weak table from core ids to userdata, made when it is missing.
    static void PrepareUserDataReg(lua_State* L);
    /// Pushes the weakly keyed table of every raw object's userdata, made when it is missing.
    static void PrepareRawObjReg(lua_State* L);
    /// Pushes the extra table that methods share until they become handles, made when it is missing. It stays empty.
    static void PushSharedExtraTable(lua_State* L);
    /// Pushes the shared metatable, made when it is missing.
    static void PushUserDataMeta(lua_State* L);
    /// Detaches the userdata of destroyed engine objects, and drops their extra fields.
    static void ShrinkUserDataReg(lua_State* L);
    /// Lets go of the host object of every userdata in the state, raw objects too.
    static void DetachAll(lua_State* L);

    // The metamethods. Each does nothing unless its first argument is the userdata of a host object.
    static int LuaMetaIndex(lua_State* L);
    static int LuaMetaNewIndex(lua_State* L);
    static int LuaMetaGc(lua_State* L);
    static int LuaMetaCall(lua_State* L);
    static int LuaMetaUnm(lua_State* L);
    static int LuaMetaAdd(lua_State* L);
    static int LuaMetaSub(lua_State* L);
    static int LuaMetaMul(lua_State* L);
    static int LuaMetaDiv(lua_State* L);
    static int LuaMetaEq(lua_State* L);
};

}
