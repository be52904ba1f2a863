/*
 * Lets scripts wrap, convert, build and walk host values. Arguments mostly go through UnwrappedAt,
 * which gives the host value behind a script value, and types through TypeAt. ClrFuncPairs hands a
 * loop ClrFuncNext together with a list or a dictionary's enumerator, which carries the walk from
 * call to call. Lists count from 0 on the host side and from 1 in a Lua table, so copying between
 * them shifts the index by one.
 */
#include "script/dynamic/globals/clr_functions.h"

#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx::Assembly2Lua {

using DynamicHelper::ConvertType;
using DynamicHelper::UnwrapDynamic;

namespace {

Value UnwrappedAt(lua_State* L, int index) {
    return UnwrapDynamic(LuaTransHelper::GetLua(L, index));
}

const Type* TypeAt(lua_State* L, int index, const Type* fallback = nullptr) {
    const Type* type = DynamicHelper::AsType(UnwrappedAt(L, index));
    return type ? type : fallback;
}

// The table index must be absolute, since the loop pushes values above it. The length comes from
// lua_objlen, so for a table with holes it may be that of a border before the last element.
Ref<IList> ArrayOfTable(lua_State* L, int table, const Type* elementType) {
    const Ref<IList> array = NewArray(elementType, Truncate(static_cast<double>(lua_objlen(L, table))));
    for (int i = 0; i < array->Count(); ++i) {
        lua_pushinteger(L, i + 1);
        TableAccess::Get(L, table);
        array->set_Item(i, ConvertType(UnwrappedAt(L, -1), elementType));
        lua_pop(L, 1);
    }
    return array;
}

void PushTableOf(lua_State* L, const IList& list) {
    lua_createtable(L, list.Count(), 0);
    for (int i = 0; i < list.Count(); ++i) {
        LuaTransHelper::PushLua(L, list.get_Item(i));
        lua_rawseti(L, -2, i + 1);
    }
}

int PushEntry(lua_State* L, const IDictionaryEnumerator& entries) {
    return LuaTransHelper::PushAll(L, std::array{entries.Key(), entries.Value()});
}

void PushTableOf(lua_State* L, IDictionary& dictionary) {
    lua_newtable(L);
    // An absolute index, because the key and value pushed for an entry move the top.
    const int table = lua_gettop(L);
    for (const auto entries = Cast<IDictionaryEnumerator>(dictionary.GetEnumerator()); entries->MoveNext();) {
        PushEntry(L, *entries);
        TableAccess::Set(L, table, TableAccess::Metamethods::Skip);
    }
}

int NextOfList(lua_State* L, const IList& list, const Value& previousKey) {
    // No key counts as -1, so the walk starts at index 0. In a list of 3, key 1 gives index 2 and
    // key 2 ends the walk; an empty list ends at once, since its bound is -1. The bound is checked
    // before 1 is added, so a huge key cannot overflow.
    const Value previous = previousKey.IsNull() ? -1 : DynamicHelper::ConvertTypeRaw(previousKey, TypeOf<int>());
    if (previous.IsNull() || previous.As<int>() < -1 || previous.As<int>() >= list.Count() - 1)
        return 0;
    const int index = previous.As<int>() + 1;
    return LuaTransHelper::PushAll(L, std::array<Value, 2>{index, list.get_Item(index)});
}

}

int ClrFuncWrap(lua_State* L) {
    LuaUserDataHelper::PushUserData(L, LuaTransHelper::GetLua(L, 1));
    return 1;
}

int ClrFuncUnwrap(lua_State* L) {
    LuaTransHelper::PushLua(L, UnwrappedAt(L, 1));
    return 1;
}

int ClrFuncConvert(lua_State* L) {
    const Type* type = TypeAt(L, 2);
    // Unwrapped, since a conversion to System.Object gives the wrapper and not what it holds.
    const Value converted = UnwrapDynamic(DynamicHelper::ConvertTypeEx(LuaTransHelper::GetLua(L, 1), type));
    LuaUserDataHelper::PushUserDataOfType(L, converted, type);
    return 1;
}

int ClrFuncIs(lua_State* L) {
    lua_pushboolean(L, UnwrappedAt(L, 1).IsInstanceOf(TypeAt(L, 2)));
    return 1;
}

int ClrFuncArray(lua_State* L) {
    // The element type matters for a table or a length; a string gives bytes whatever type was
    // asked for. A negative length gives an empty array.
    const Type* elementType = TypeAt(L, 2, TypeOf<Object>());
    Value array;
    if (lua_istable(L, 1))
        array = ArrayOfTable(L, 1, elementType);
    else if (LuaTransHelper::IsString(L, 1))
        array = ToBytes(Lua::TextAt(L, 1));
    else if (LuaTransHelper::IsNumber(L, 1))
        array = NewArray(elementType, std::max(0, Truncate(lua_tonumber(L, 1))));
    else
        return 0;
    LuaUserDataHelper::PushUserData(L, array);
    return 1;
}

int ClrFuncDict(lua_State* L) {
    if (!lua_istable(L, 1))
        return 0;
    // Both types are read before the walk, because with fewer arguments its keys and values take
    // these same stack slots.
    const Type* keyType = TypeAt(L, 2, TypeOf<Object>());
    const Type* valueType = TypeAt(L, 3, TypeOf<Object>());
    const Type* type = CollectionType(CollectionKind::Dictionary, keyType, valueType);
    if (!type)
        throw ArgumentException("There are no dictionaries of those types.");
    const auto dictionary = type->CreateInstance().As<Ref<IDictionary>>();
    for (lua_pushnil(L); lua_next(L, 1); lua_pop(L, 1)) {
        const Value key = ConvertType(UnwrappedAt(L, -2), keyType);
        // One key that converts to null stops the whole dictionary, rather than being left out of
        // it.
        if (key.IsNull())
            throw ArgumentNullException("key");
        dictionary->Add(key, ConvertType(UnwrappedAt(L, -1), valueType));
    }
    LuaTransHelper::PushLua(L, dictionary);
    return 1;
}

int ClrFuncTable(lua_State* L) {
    // Leaves the argument on top, so that a table can be returned as it is, and makes a missing
    // one nil.
    lua_settop(L, 1);
    if (lua_istable(L, 1))
        return 1;
    const Value value = UnwrappedAt(L, 1);
    if (const Ref<IList> list = TryCast<IList>(value))
        PushTableOf(L, *list);
    else if (const Ref<IDictionary> dictionary = TryCast<IDictionary>(value))
        PushTableOf(L, *dictionary);
    else
        return lua_isuserdata(L, 1) ? ClrFuncEx(L) : 0;
    return 1;
}

int ClrFuncNext(lua_State* L) {
    const Value value = UnwrappedAt(L, 1);
    const Value previousKey = UnwrappedAt(L, 2);
    if (const Ref<IList> list = TryCast<IList>(value))
        return NextOfList(L, *list, previousKey);
    const Ref<IDictionaryEnumerator> entries = TryCast<IDictionaryEnumerator>(value);
    if (!entries)
        return 0;
    // Nil starts the walk over. Another key is not looked up: the enumerator goes on from its own
    // position, so two loops cannot share one.
    if (previousKey.IsNull())
        entries->Reset();
    return entries->MoveNext() ? PushEntry(L, *entries) : 0;
}

int ClrFuncPairs(lua_State* L) {
    lua_settop(L, 1);
    const Value value = UnwrappedAt(L, 1);
    // Pushed before the kind of value is known; when the function then returns 0, Lua drops it.
    lua_pushcfunction(L, HostFunction<ClrFuncNext>);
    if (TryCast<IList>(value))
        lua_pushvalue(L, 1);
    else if (const Ref<IDictionary> dictionary = TryCast<IDictionary>(value))
        LuaTransHelper::PushLua(L, dictionary->GetEnumerator());
    else
        return 0;
    // The first previous key, which makes ClrFuncNext start at the beginning.
    lua_pushnil(L);
    return 3;
}

int ClrFuncEx(lua_State* L) {
    // Makes index 1 valid even without an argument, and drops the rest, so that the tests below
    // see one value.
    lua_settop(L, 1);
    // The io library keeps its files in the environment of its functions and files, and reads them back unchecked.
    if (lua_iscfunction(L, 1))
        lua_pushvalue(L, LUA_GLOBALSINDEX);
    else if (lua_isuserdata(L, 1) && !LuaUserDataHelper::GetUserData(L, 1))
        lua_pushnil(L);
    else
        LuaUserDataHelper::PushExtraTable(L, 1);
    return 1;
}

}
