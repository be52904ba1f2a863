#include "script/binding/userdata/lua_user_data_helper.h"

#include "script/binding/state/lua_state_recover.h"
#include "script/binding/state/lua_thread_ref_man.h"
#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_raw_clr_object_helper.h"
#include "script/binding/userdata/member_cache.h"
#include "script/binding/userdata/object_block.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {
namespace {

/// Gives a method's userdata its handle, its own extra table and its entry in the table of userdata, as if it had
/// been pushed as a handle from the start.
Ref<LuaOnStackUserData> BecomeHandle(lua_State* L, int index, ObjectBlock& block) {
    if (!block.object)
        return nullptr;
    const int at = Lua::AbsoluteIndex(L, index);
    Lua::Reserve(L, 3);
    const Ref<LuaOnStackUserData> handle = New<LuaOnStackUserData>(L, Value(block.object));
    lua_newtable(L);
    lua_setfenv(L, at);
    LuaUserDataHelper::PrepareUserDataReg(L);
    lua_pushvalue(L, at);
    lua_rawseti(L, -2, handle->UdCore()->UdRefid());
    lua_pop(L, 1);
    block.kind = ObjectBlock::Kind::Handle;
    block.object = handle;
    return handle;
}

}

Ref<LuaOnStackUserData> LuaUserDataHelper::PushUserData(lua_State* L, const Value& obj) {
    if (!L)
        return nullptr;
    Ref<LuaOnStackUserData> handle = LuaOnStackUserData::Of(obj);
    if (!handle)
        handle = LuaOnStackUserData::GetFromPool(L, obj);
    handle->PushOnto(L);
    return GetUserData(L, -1);
}

Ref<LuaOnStackUserData> LuaUserDataHelper::PushUserDataOfType(lua_State* L, const Value& obj, const Type* type) {
    if (!type || DynamicHelper::UnwrapDynamic(obj).GetType() == type)
        return PushUserData(L, obj);
    return PushUserData(L, New<LuaOnStackUserDataShadow>(L, obj, type));
}

void LuaUserDataHelper::PushMethod(lua_State* L, const Ref<BaseDynamic>& callable) {
    // A userdata that a finaliser makes while the state closes is never collected: only a listed handle lets go then.
    const Ref<LuaThreadRefMan> manager = LuaThreadRefHelper::GetRefMan(L);
    if (!manager || manager->IsClosing() || !callable) {
        PushUserData(L, Value(callable));
        return;
    }
    Lua::Reserve(L, 3);
    ObjectBlock& block = ObjectBlock::Push(L, ObjectBlock::Kind::Method);
    lua_pushvalue(L, lua_upvalueindex(SharedExtraUpvalue));
    lua_setfenv(L, -2);
    lua_pushvalue(L, lua_upvalueindex(MetatableUpvalue));
    lua_setmetatable(L, -2);
    block.object = callable;
}

Ref<LuaOnStackUserData> LuaUserDataHelper::GetUserData(lua_State* L, int index) {
    ObjectBlock* block = L ? ObjectBlock::At(L, index) : nullptr;
    if (block && block->kind == ObjectBlock::Kind::Method)
        return BecomeHandle(L, index, *block);
    const bool isHandle = block && block->kind == ObjectBlock::Kind::Handle;
    return Ref<LuaOnStackUserData>::Unchecked(isHandle ? block->object.AsObject() : nullptr);
}

Value LuaUserDataHelper::GetUserDataRaw(lua_State* L, int index) {
    const ObjectBlock* block = L ? ObjectBlock::At(L, index) : nullptr;
    if (!block)
        return LuaRawClrObjectHelper::GetRawObj(L, index);
    if (block->kind == ObjectBlock::Kind::Method && block->object)
        return GetUserData(L, index);
    if (!block->object.AsObject())
        return static_cast<void*>(nullptr);
    if (block->kind == ObjectBlock::Kind::Raw)
        if (const auto link = TryCast<WeakLink>(block->object))
            return link->Lock();
    return block->object;
}

void LuaUserDataHelper::PrepareUserDataReg(lua_State* L) {
    TableAccess::PushRegistryTable(L, "___udreg", "v");
}

void LuaUserDataHelper::PrepareRawObjReg(lua_State* L) {
    TableAccess::PushRegistryTable(L, "___rawreg", "k");
}

void LuaUserDataHelper::PushSharedExtraTable(lua_State* L) {
    TableAccess::PushRegistryTable(L, "___udnoextra");
}

void LuaUserDataHelper::PushUserDataMeta(lua_State* L) {
    static constexpr luaL_Reg metamethods[] = {
        {"__newindex", HostFunction<LuaMetaNewIndex>},
        {"__gc", HostFunction<LuaMetaGc>},
        {"__call", HostFunction<LuaMetaCall>},
        {"__unm", HostFunction<LuaMetaUnm>},
        {"__add", HostFunction<LuaMetaAdd>},
        {"__sub", HostFunction<LuaMetaSub>},
        {"__mul", HostFunction<LuaMetaMul>},
        {"__div", HostFunction<LuaMetaDiv>},
        {"__eq", HostFunction<LuaMetaEq>},
        {nullptr, nullptr},
    };
    if (TableAccess::PushRegistryTable(L, "___udmeta")) {
        luaL_register(L, nullptr, metamethods);
        // The look-up keeps what it uses at every read at hand, as its upvalues.
        Lua::Reserve(L, 4);
        MemberCache::Push(L);
        PushSharedExtraTable(L);
        lua_pushvalue(L, -3);
        lua_pushcclosure(L, HostFunction<LuaMetaIndex>, 3);
        lua_setfield(L, -2, "__index");
    }
}

void LuaUserDataHelper::DetachAll(lua_State* L) {
    const LuaStateRecover recover(L);
    // Handles are the values of their table, raw objects the keys of theirs.
    PrepareUserDataReg(L);
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        if (ObjectBlock* block = ObjectBlock::At(L, -1))
            block->object = nullptr;
    lua_pop(L, 1);
    PrepareRawObjReg(L);
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        if (ObjectBlock* block = ObjectBlock::At(L, -2))
            block->object = nullptr;
}

void LuaUserDataHelper::ShrinkUserDataReg(lua_State* L) {
    if (!L)
        return;
    const LuaStateRecover recover(L);
    PrepareUserDataReg(L);
    for (lua_pushnil(L); TableAccess::Next(L, -2); lua_pop(L, 1)) {
        const Value object = DynamicHelper::UnwrapDynamic(GetUserData(L, -1));
        if (!object.AsObject() || !object.AsObject()->IsDestroyed())
            continue;
        ObjectBlock::At(L, -1)->object = nullptr;
        lua_newtable(L);
        lua_setfenv(L, -2);
    }
}

}
