/*
 * Wraps host objects in userdata whose own metatable holds only a collector, and reads or takes
 * them back out.
 */
#include "script/binding/userdata/lua_raw_clr_object_helper.h"

#include "platform/runtime/host_types.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/userdata/object_block.h"

namespace qx {

void LuaRawClrObjectHelper::PushRawObj(lua_State* L, const Ref<Object>& obj) {
    PushRawObj(L, obj, HostFunction<LuaUserDataHelper::LuaMetaGc>);
}

void LuaRawClrObjectHelper::PushRawObj(lua_State* L, const Ref<Object>& obj, lua_CFunction collector) {
    // The peak is four values: the userdata, the list, the copy that becomes its key and the true
    // stored under it.
    Lua::Reserve(L, 4);
    ObjectBlock& block = ObjectBlock::Push(L, ObjectBlock::Kind::Raw);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, collector);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    // Listed, so that one made by a finaliser while the state closes, which gets no turn of its own, still lets go.
    LuaUserDataHelper::PrepareRawObjReg(L);
    lua_pushvalue(L, -2);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // Stored after the last call that allocates in Lua, so an error raised on the way leaves the
    // block without the object.
    block.object = obj;
}

void LuaRawClrObjectHelper::PushDisposableObj(lua_State* L, const Ref<Object>& obj) {
    PushRawObj(L, obj, LuaDisposeObjMeta);
}

Value LuaRawClrObjectHelper::GetRawObj(lua_State* L, int index) {
    if (!L)
        return nullptr;
    if (const ObjectBlock* block = ObjectBlock::At(L, index))
        return Ref<Object>(block->Held());
    return lua_islightuserdata(L, index) ? Value(lua_touserdata(L, index)) : Value();
}

Ref<Object> LuaRawClrObjectHelper::TakeRawObj(lua_State* L, int index) {
    ObjectBlock* block = ObjectBlock::At(L, index, ObjectBlock::Kind::Raw);
    return block ? std::move(block->object) : nullptr;
}

int LuaRawClrObjectHelper::LuaDisposeObjMeta(lua_State* L) {
    try {
        // The object is taken out before it is disposed, so a second call finds none and does
        // nothing. An exception must not pass on into Lua's C code.
        if (const auto disposable = TryCast<IDisposable>(TakeRawObj(L, 1)))
            disposable->Dispose();
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): a collector has nobody to tell
    }
    return 0;
}

}
