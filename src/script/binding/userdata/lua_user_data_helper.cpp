#include "script/binding/userdata/lua_user_data_helper.h"

#include "script/binding/state/lua_state_recover.h"
#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_raw_clr_object_helper.h"
#include "script/binding/userdata/member_cache.h"
#include "script/binding/userdata/object_block.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {
namespace {

/// The callables that raw objects let go of while a method's call ran.
std::vector<Ref<Object>>& PendingReleases() {
    thread_local std::vector<Ref<Object>> pending;
    return pending;
}

/// Gives a method's userdata its handle, its own extra table, the collector and its entry in the table of userdata, as
/// if it had been pushed as a handle from the start.
Ref<LuaOnStackUserData> BecomeHandle(lua_State* L, int index, ObjectBlock& block) {
    auto* callable = static_cast<BaseDynamic*>(block.Method());
    if (!callable)
        return nullptr;
    const int at = Lua::AbsoluteIndex(L, index);
    Lua::Reserve(L, 3);
    const Ref<LuaOnStackUserData> handle = New<LuaOnStackUserData>(L, Value(Ref<BaseDynamic>::Unchecked(callable)));
    lua_newtable(L);
    lua_setfenv(L, at);
    LuaUserDataHelper::PushUserDataMeta(L);
    lua_setmetatable(L, at);
    LuaUserDataHelper::PrepareUserDataReg(L);
    lua_pushvalue(L, at);
    lua_rawseti(L, -2, handle->UdCore()->UdRefid());
    lua_pop(L, 1);
    block.BecomeHandle(handle);
    return handle;
}

/// Pushes the metatable that the methods of the callable share, and gives the raw object in it. It has the entries of
/// the methods' metatable, the very same functions, and holds the raw object of the callable at 1. The weak table of
/// metatables keeps those of recent callables in slots chosen by address: one whose raw object still holds the
/// callable is the callable's. Lua drops an entry once no method uses its metatable, but not while the state closes;
/// one whose raw object has let go, or holds another callable, is replaced.
const ObjectBlock* PushMethodMetatable(lua_State* L, BaseDynamic* callable, MemberCache& cache) {
    constexpr int metatables = lua_upvalueindex(LuaUserDataHelper::MethodMetatablesUpvalue);
    const int slot = static_cast<int>((reinterpret_cast<uintptr_t>(callable) >> 4) % LuaUserDataHelper::MetatableSlots);
    MemberCache::MethodMetatable& noted = cache.MethodSlot(slot);
    lua_rawgeti(L, metatables, slot + 1);
    // A metatable lives as long as its raw object, which it holds; the raw object lets go of the callable when it is
    // collected, which it can be while the state closes.
    if (noted.callable == callable && lua_topointer(L, -1) == noted.metatable) {
        const auto* known = static_cast<const ObjectBlock*>(noted.raw);
        if (known->object.Get() == callable)
            return known;
    }
    lua_pop(L, 1);
    Lua::Reserve(L, 5);
    constexpr int template_ = lua_upvalueindex(LuaUserDataHelper::MethodMetatableUpvalue);
    lua_createtable(L, 1, 10);
    const int made = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, template_); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, made);
    }
    LuaRawClrObjectHelper::PushRawObj(L, Ref<Object>::Unchecked(callable),
                                      LuaUserDataHelper::MethodCall::CollectHolder);
    const auto* holder = static_cast<const ObjectBlock*>(lua_touserdata(L, -1));
    lua_rawseti(L, made, 1);
    lua_pushvalue(L, made);
    lua_rawseti(L, metatables, slot + 1);
    noted = {lua_topointer(L, made), callable, holder};
    return holder;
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

void LuaUserDataHelper::PushMethod(lua_State* L, BaseDynamic* callable, MemberCache& cache) {
    if (!callable) {
        lua_pushnil(L);
        return;
    }
    // The look-up has LUA_MINSTACK slots of its own; this takes three, and makes sure of more where it makes a
    // metatable. The raw object in the metatable is listed, so that one that a finaliser makes while the state closes,
    // and that is never collected, still lets go of the callable then. The userdata's environment is the look-up's
    // own, and it gets one of its own only once it becomes a handle.
    ObjectBlock& block = ObjectBlock::Push(L, ObjectBlock::Kind::Method);
    block.holder = PushMethodMetatable(L, callable, cache);
    lua_setmetatable(L, -2);
}

int LuaUserDataHelper::MethodCall::CollectHolder(lua_State* L) {
    ObjectBlock* block = ObjectBlock::At(L, 1, ObjectBlock::Kind::Raw);
    if (!block || !block->object)
        return 0;
    if (running == 0) {
        block->object = nullptr;
        return 0;
    }
    PendingReleases().push_back(std::move(block->object));
    hasPending = true;
    return 0;
}

void LuaUserDataHelper::MethodCall::ReleasePending() {
    // Releasing may run anything, even a call that adds to the list.
    hasPending = false;
    std::vector<Ref<Object>> pending = std::exchange(PendingReleases(), {});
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
    if (block->kind == ObjectBlock::Kind::Method)
        if (const Ref<LuaOnStackUserData> handle = GetUserData(L, index))
            return handle;
    if (!block->Held())
        return static_cast<void*>(nullptr);
    if (block->kind == ObjectBlock::Kind::Raw)
        if (const auto link = TryCast<WeakLink>(block->object))
            return link->Lock();
    return block->object;
}

void LuaUserDataHelper::PushExtraTable(lua_State* L, int index) {
    if (ObjectBlock* block = ObjectBlock::At(L, index))
        block->extraFields = true;
    lua_getfenv(L, index);
}

void LuaUserDataHelper::PrepareUserDataReg(lua_State* L) {
    TableAccess::PushRegistryTable(L, "___udreg", "v");
}

void LuaUserDataHelper::PrepareRawObjReg(lua_State* L) {
    TableAccess::PushRegistryTable(L, "___rawreg", "k");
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
    if (!TableAccess::PushRegistryTable(L, "___udmeta"))
        return;
    const int shared = lua_gettop(L);
    luaL_register(L, nullptr, metamethods);
    // The look-up keeps what it uses at every read at hand, as its upvalues.
    Lua::Reserve(L, 9);
    lua_newtable(L);
    const int methods = lua_gettop(L);
    MemberCache::Push(L);
    lua_pushvalue(L, methods);
    lua_pushvalue(L, shared);
    lua_createtable(L, MetatableSlots, 0);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, HostFunction<LuaMetaIndex>, 4);
    lua_setfield(L, shared, "__index");
    // The very same functions, as Lua compares two values by one __eq only when both have it.
    for (lua_pushnil(L); lua_next(L, shared); lua_pop(L, 1)) {
        if (lua_type(L, -2) == LUA_TSTRING && Lua::TextAt(L, -2) == "__gc")
            continue;
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, methods);
    }
    // A method's userdata looks to scripts like any other.
    lua_pushvalue(L, shared);
    lua_setfield(L, methods, "__metatable");
    lua_settop(L, shared);
}

void LuaUserDataHelper::DetachAll(lua_State* L) {
    const LuaStateRecover recover(L);
    // Handles are the values of their table, raw objects the keys of theirs.
    PrepareUserDataReg(L);
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        if (ObjectBlock* block = ObjectBlock::At(L, -1))
            block->Detach();
    lua_pop(L, 1);
    PrepareRawObjReg(L);
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
        if (ObjectBlock* block = ObjectBlock::At(L, -2))
            block->Detach();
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
        ObjectBlock::At(L, -1)->Detach();
        lua_newtable(L);
        lua_setfenv(L, -2);
    }
}

}
