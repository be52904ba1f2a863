#pragma once

#include "script/binding/state/host_function.h"
#include "script/binding/userdata/lua_on_stack_user_data.h"
#include "script/binding/userdata/member_cache.h"

namespace qx {

/// Host objects as scripts see them: full userdata with one shared metatable, and with an environment table for the
/// fields that scripts add. While it lives, an object has the same userdata throughout a state.
class LuaUserDataHelper {
public:
    /// Pushes the userdata of any host value, null included, or of a handle; gives the handle that it carries.
    static Ref<LuaOnStackUserData> PushUserData(lua_State* L, const Value& obj);
    /// The upvalues of the metatable's look-up: the state's cache of members, the metatable of methods, the metatable
    /// itself and the weak table of the metatables that the methods of recent callables share, with that many slots.
    static constexpr int MemberCacheUpvalue = 1;
    static constexpr int MethodMetatableUpvalue = 2;
    static constexpr int MetatableUpvalue = 3;
    static constexpr int MethodMetatablesUpvalue = 4;
    static constexpr int MetatableSlots = MemberCache::MethodSlots;

    /// Pushes a method that a look-up gave, as a userdata of its own: every read of a method is a new value. It becomes
    /// a handle only once a script does more with it than call it, so a read that is called at once stays cheap: it
    /// has no collector, and holds its callable through its metatable, which the callable's reads share: the shared
    /// one's functions without the collector, and a raw object of the callable. It gives the shared metatable to
    /// scripts. Only the look-up calls it, as it takes the tables from the look-up's upvalues; `cache` is the one
    /// there.
    static void PushMethod(lua_State* L, BaseDynamic* callable, MemberCache& cache);
    /// Stands for a call of a method's callable from its userdata, which holds the callable through its raw object
    /// alone. A raw object of a callable that is collected meanwhile on this thread, as a finaliser's collection
    /// can do, lets go of its callable only once the outermost such call has ended.
    class MethodCall {
    public:
        MethodCall() { ++running; }
        ~MethodCall() {
            if (--running == 0 && hasPending) [[unlikely]]
                ReleasePending();
        }
        MethodCall(const MethodCall&) = delete;
        MethodCall& operator=(const MethodCall&) = delete;

        /// The collector of those raw objects.
        static int CollectHolder(lua_State* L);

    private:
        static void ReleasePending();

        static constinit inline thread_local int running = 0;
        static constinit inline thread_local bool hasPending = false;
    };

    /// The same, with members resolved on `type` when there is one.
    static Ref<LuaOnStackUserData> PushUserDataOfType(lua_State* L, const Value& obj, const Type* type);

    /// Empty unless the value is the userdata of a host object. A method's userdata becomes a handle here.
    static Ref<LuaOnStackUserData> GetUserData(lua_State* L, int index);
    /// The handle of a host object's userdata, the object of a raw one, or the pointer of a light one. A detached
    /// userdata gives the zero pointer, and one that is not this binding's null.
    static Value GetUserDataRaw(lua_State* L, int index);

    /// Pushes the environment of the value at `index`, as lua_getfenv does. Of a host object's userdata that is its
    /// extra table, which whoever is given it may fill: the look-up searches it from then on.
    static void PushExtraTable(lua_State* L, int index);

    /// Pushes the weak table from core ids to userdata, made when it is missing.
    static void PrepareUserDataReg(lua_State* L);
    /// Pushes the weakly keyed table of every raw object's userdata, made when it is missing.
    static void PrepareRawObjReg(lua_State* L);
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
