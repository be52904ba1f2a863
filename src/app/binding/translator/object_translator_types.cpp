#include "app/binding/lua_base.h"
#include "app/binding/translator/object_translator.h"
#include "app/binding/wrap/reflection_wrap.h"
#include "app/binding/wrap/static_lua_callbacks.h"
#include "platform/lua/stack_guard.h"

namespace qx::Vesper {

namespace {

/// References the metatable on top of the stack, which keeps that number at key 1, and pops it.
int ReferenceMetatable(lua_State* L) {
    lua_pushvalue(L, -1);
    const int typeId = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushinteger(L, typeId);
    lua_rawseti(L, -2, 1);
    lua_pop(L, 1);
    return typeId;
}

}

ObjectTranslator::TypeEntry& ObjectTranslator::AddEntry(const Type* type) {
    const auto serial = static_cast<size_t>(type->GetHashCode());
    types.resize(std::max(types.size(), serial + 1));
    types[serial] = std::make_unique<TypeEntry>(ConversionOf(*type), TypeOf<LuaBase>()->IsAssignableFrom(type));
    return *types[serial];
}

int ObjectTranslator::FindTypeId(lua_State* L, const Type* type) {
    TypeEntry& entry = EntryOf(type);
    if (type->IsArray())
        return entry.typeId = common_array_meta;
    if (type->IsDelegate())
        return entry.typeId = common_delegate_meta;
    const Type* model = entry.aliasOf ? entry.aliasOf : type;
    TryDelayWrapLoader(L, model);
    return entry.typeId = EntryOf(model).ownMetatable;
}

int ObjectTranslator::TypeReferences() const {
    int built = 0;
    for (const auto& entry : types)
        built += entry && entry->classTable != LUA_NOREF ? 1 : 0;
    return 2 * built;
}

void ObjectTranslator::TryDelayWrapLoader(lua_State* L, const Type* type) {
    TypeEntry& entry = EntryOf(type);
    if (entry.classTable != LUA_NOREF)
        return;
    const RecursionGuard nesting;
    Lua::Reserve(L, LUA_MINSTACK);
    // Both tables exist before they are filled, since filling them pushes values of this type and of types that
    // lead back to it.
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, type->FullName().c_str());
    entry.ownMetatable = ReferenceMetatable(L);
    lua_newtable(L);
    entry.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    Utils::ReflectionWrap(*this, L, type);
}

void ObjectTranslator::PushClassTable(lua_State* L, const Type* type) {
    TryDelayWrapLoader(L, type);
    PushRegistryTable(L, EntryOf(type).classTable);
}

void ObjectTranslator::PushOwnMetatable(lua_State* L, const Type* type) {
    TryDelayWrapLoader(L, type);
    PushRegistryTable(L, EntryOf(type).ownMetatable);
}

void ObjectTranslator::PrivateAccessible(lua_State* L, const Type* type) {
    if (!std::exchange(EntryOf(type).isPrivateAccessible, true))
        Utils::MakePrivateAccessible(*this, L, type);
}

void ObjectTranslator::Alias(const Type* type, std::string_view alias) {
    const Type* aliased = Type::GetType(alias);
    if (!aliased)
        throw ArgumentException(fmt::format("Can not find {}", alias));
    EntryOf(aliased).aliasOf = type;
    EntryOf(aliased).typeId = LUA_NOREF;
}

void ObjectTranslator::CreateSharedMetatables(lua_State* L) {
    Lua::Reserve(L, LUA_MINSTACK);
    const Lua::StackGuard guard(L);
    PushRegistryTable(L, common_array_meta);
    StaticLuaCallbacks::FillArrayMetatable(*this, L);
    PushRegistryTable(L, common_delegate_meta);
    StaticLuaCallbacks::FillDelegateMetatable(*this, L);
}

}
