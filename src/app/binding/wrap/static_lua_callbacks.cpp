/*
 * Implements the metamethods that host objects have in Lua, and installs them in metatables. A
 * callback reads its operands from the Lua stack through the translator, then returns the number
 * of results it pushed or throws. Keep ties a callback to its translator, and Register stores the
 * outcome under the metamethod's name. The array and delegate fillers build on
 * SetCommonMetamethods and then add the index closures. Those closures are found through registry
 * tables, which build a type on the first lookup that misses.
 */
#include "app/binding/wrap/static_lua_callbacks.h"

#include "app/binding/wrap/method_wrap.h"
#include "app/binding/wrap/reflection_wrap.h"

namespace qx::Vesper::StaticLuaCallbacks {

namespace {

int LuaGC(ObjectTranslator& translator, lua_State* L) {
    translator.collectObject(L, 1);
    return 0;
}

// A userdata whose object can't be found gives a placeholder instead of an error, so printing it
// is still possible. Otherwise an object with text "Foo" and hash code 12 gives "Foo: 12".
int ToString(ObjectTranslator& translator, lua_State* L) {
    const Value value = translator.SafeGetCSObj(L, 1);
    Lua::PushText(L, value.IsNull() ? "<invalid host object>"
                                    : fmt::format("{}: {}", value.ToString(), value.GetHashCode()));
    return 1;
}

// Both operands must have the same enum type. Checking the kind of the left one is enough, because
// the type comparison covers the right. The result keeps that type: 6 and 3 give 2 under
// BitwiseAnd and 7 under BitwiseOr.
template <class Operation>
int CombineEnums(ObjectTranslator& translator, lua_State* L, std::string_view name) {
    const Value left = translator.SafeGetCSObj(L, 1);
    const Value right = translator.SafeGetCSObj(L, 2);
    if (left.Kind() != ValueKind::Enum || left.GetType() != right.GetType())
        throw ScriptError("invalid argument for Enum {}", name);
    translator.Push(L, Value::FromInteger(left.GetType(), Operation()(left.AsInteger(), right.AsInteger())));
    return 1;
}

int EnumAnd(ObjectTranslator& translator, lua_State* L) {
    return CombineEnums<std::bit_and<>>(translator, L, "BitwiseAnd");
}

int EnumOr(ObjectTranslator& translator, lua_State* L) {
    return CombineEnums<std::bit_or<>>(translator, L, "BitwiseOr");
}

/// Takes the enumerator and the last position. Gives a pair's key and value, or the next position and the element.
int StepEnumerator(ObjectTranslator& translator, lua_State* L) {
    const auto enumerator = translator.SafeGetCSObj(L, 1).As<Ref<IEnumerator>>();
    // Returning nothing makes the loop's first variable nil, which is how a generic `for` ends.
    if (!enumerator->MoveNext())
        return 0;
    Value element = enumerator->Current();
    const Type* type = element.GetType();
    if (type && type->Name() == "KeyValuePair`2") {
        for (const char* side : {"Key", "Value"})
            translator.PushAny(L, type->FindProperty(side)->getter->Invoke(element, {}));
    } else {
        // SetPairs starts the position at -1, so the first element gets 0, the next 1. For
        // key-value pairs the position is not used, as Lua then passes the last key here.
        lua_pushnumber(L, lua_tonumber(L, 2) + 1);
        translator.PushAny(L, element);
    }
    return 2;
}

void SetPairs(ObjectTranslator& translator, lua_State* L, int metatable) {
    // One step function serves all loops over this metatable's objects. The closure below holds it
    // by reference, so it must outlive that closure.
    const Lua::NativeFunction& step =
        translator.Guard("pairs", [&translator](lua_State* L) { return StepEnumerator(translator, L); });
    lua_pushliteral(L, "__pairs");
    translator.PushFixCSFunction(L, "pairs", [&translator, &step](lua_State* L) {
        const Value enumerator = translator.SafeGetCSObj(L, 1).As<Ref<IEnumerable>>()->GetEnumerator();
        // The three results are what a generic `for` expects: the step function, the enumerator as
        // its state and the first control value.
        Lua::PushFunction(L, step);
        translator.Push(L, enumerator);
        lua_pushinteger(L, -1);
        return 3;
    });
    lua_rawset(L, metatable);
}

// Gives the array as an IList, so that the callers can read and store elements without knowing the
// element type.
Ref<IList> ArrayOperand(const ObjectTranslator& translator, lua_State* L) {
    const Value array = translator.SafeGetCSObj(L, 1);
    if (array.IsNull() || !array.GetType()->IsArray())
        throw ScriptError("#1 parameter is not a array!");
    return TryCast<IList>(array);
}

// Positions count from zero, unlike those of Lua tables: in an array of three elements, 2 is the
// last one and 3 throws.
int ElementIndex(lua_State* L, const Ref<IList>& array) {
    const int index = Truncate(lua_tonumber(L, 2));
    if (index >= array->Count())
        throw ScriptError("index out of range! i ={}, array.Length={}", index, array->Count());
    return index;
}

// Leaves other keys to the rest of the index closure, which knows members such as Length. A string
// of digits is such a key too, since lua_type doesn't convert it.
int ArrayIndexer(ObjectTranslator& translator, lua_State* L) {
    if (lua_type(L, 2) != LUA_TNUMBER)
        return Lua::keyNotHandled;
    const Ref<IList> array = ArrayOperand(translator, L);
    translator.PushAny(L, array->get_Item(ElementIndex(L, array)));
    return 1;
}

int ArrayNewIndexer(ObjectTranslator& translator, lua_State* L) {
    if (lua_type(L, 2) != LUA_TNUMBER)
        return Lua::keyNotHandled;
    const Ref<IList> array = ArrayOperand(translator, L);
    const int index = ElementIndex(L, array);
    // The new value is converted to the array's element type before it is stored.
    array->set_Item(index, translator.GetObject(L, 3, array.AsObject()->GetType()->GetElementType()));
    return 0;
}

// Runs as the accessor behind `Length`, which FillArrayMetatable puts among the members.
int ArrayLength(ObjectTranslator& translator, lua_State* L) {
    lua_pushinteger(L, ArrayOperand(translator, L)->Count());
    return 1;
}

/// Null unless the value is a delegate.
const Type* DelegateTypeAt(const ObjectTranslator& translator, lua_State* L, int index) {
    const Type* type = translator.SafeGetCSObj(L, index).GetType();
    return type && type->IsDelegate() ? type : nullptr;
}

// A null type gives null, so a caller can report a missing delegate and a failed conversion with
// one check.
Ref<DelegateObject> DelegateAt(ObjectTranslator& translator, lua_State* L, int index, const Type* type) {
    return type ? TryCast<DelegateObject>(ObjectCasters::Cast(translator, L, index, type)) : nullptr;
}

// Lua puts the called value at position 1 and its arguments after it, so the delegate stands where
// an instance method expects its object.
int DelegateCall(ObjectTranslator& translator, lua_State* L) {
    const Type* type = DelegateTypeAt(translator, L, 1);
    if (!type)
        throw ScriptError("trying to invoke a value that is not delegate nor callable");
    return OverloadMethodWrap(CallRules(translator, false), *type->FindMethod("Invoke")).Call(L);
}

// Lua also calls `__add` when only the right operand has it. For a function plus a delegate the
// type therefore comes from position 2, and both operands are converted to it. The order is kept,
// so the function comes first in the result.
int DelegateCombine(ObjectTranslator& translator, lua_State* L) {
    const Type* type = DelegateTypeAt(translator, L, lua_type(L, 1) == LUA_TUSERDATA ? 1 : 2);
    const Ref<DelegateObject> first = DelegateAt(translator, L, 1, type);
    const Ref<DelegateObject> second = DelegateAt(translator, L, 2, type);
    if (!first || !second)
        throw ScriptError("one parameter must be a delegate, other one must be delegate or function");
    translator.Push(L, DelegateObject::Combine(first, second));
    return 1;
}

// Only the left operand gives the type, so a function minus a delegate throws, while a delegate
// minus a function is accepted.
int DelegateRemove(ObjectTranslator& translator, lua_State* L) {
    const Type* type = DelegateTypeAt(translator, L, 1);
    if (!type)
        throw ScriptError("#1 parameter must be a delegate");
    const Ref<DelegateObject> removed = DelegateAt(translator, L, 2, type);
    if (!removed)
        throw ScriptError("#2 parameter must be a delegate or a function ");
    translator.Push(L, DelegateObject::Remove(DelegateAt(translator, L, 1, type), removed));
    return 1;
}

int MetaFuncIndex(ObjectTranslator& translator, lua_State* L) {
    const Ref<Type> type = TryCast<Type>(translator.SafeGetCSObj(L, 2));
    if (!type || !lua_istable(L, 1))
        throw ScriptError("#2 parameter must be a host type");
    // Building the type stores its index closures in the table at position 1, where the read below
    // picks them up.
    translator.TryDelayWrapLoader(L, type.Get());
    // Drops whatever the loader left, so that the type object is on top as the key. The read is
    // raw, because a normal one would come back here if the entry were still missing.
    lua_settop(L, 2);
    lua_rawget(L, 1);
    return 1;
}

// Kept apart from ToStringMeta, because SetCommonMetamethods leaves it out for copied types.
constexpr Callback GcMeta{"__gc", "LuaGC", LuaGC};
constexpr Callback ToStringMeta{"__tostring", "ToString", ToString};
constexpr Callback enumMetamethods[] = {{"__band", "Enum BitwiseAnd", EnumAnd}, {"__bor", "Enum BitwiseOr", EnumOr}};
constexpr Callback delegateMetamethods[] = {
    {"__call", "DelegateCall", DelegateCall},
    {"__add", "DelegateCombine", DelegateCombine},
    {"__sub", "DelegateRemove", DelegateRemove},
};

// Holds the translator by reference, so the translator must outlive the function. Callers keep the
// result's address, too.
const Lua::NativeFunction& Keep(ObjectTranslator& translator, const char* label,
                                decltype(Callback::function) function) {
    return translator.Guard(label, [&translator, function](lua_State* L) { return function(translator, L); });
}

/// Leaves two tables above the metatable: that of the members, and on top that of the setters.
void FillSharedMetatable(ObjectTranslator& translator, lua_State* L, const Type* base,
                         const Lua::NativeFunction* indexer, const Lua::NativeFunction* newIndexer) {
    // Taken before the two tables are pushed, so it stays valid as an absolute position: with the
    // metatable at 5, the members are at 6 and the setters at 7.
    const int metatable = lua_gettop(L);
    lua_newtable(L);
    lua_newtable(L);
    SetCommonMetamethods(translator, L, metatable, *base);
    Utils::SetIndexClosures(translator, L, metatable, {.members = metatable + 1, .indexer = indexer},
                            {.members = metatable + 2, .indexer = newIndexer}, base, Utils::objectIndexTables);
}

}

void Register(ObjectTranslator& translator, lua_State* L, int table, std::span<const Callback> callbacks) {
    for (const Callback& callback : callbacks) {
        lua_pushstring(L, callback.name);
        Lua::PushFunction(L, Keep(translator, callback.label, callback.function));
        // A raw store, so no `__newindex` of the table can step in.
        lua_rawset(L, table);
    }
}

void SetCommonMetamethods(ObjectTranslator& translator, lua_State* L, int metatable, const Type& type) {
    Register(translator, L, metatable, std::span(&ToStringMeta, 1));
    if (!IsCopied(type))
        Register(translator, L, metatable, std::span(&GcMeta, 1));
    if (type.IsEnum())
        Register(translator, L, metatable, enumMetamethods);
    if (TypeOf<IEnumerable>()->IsAssignableFrom(&type))
        SetPairs(translator, L, metatable);
}

void FillArrayMetatable(ObjectTranslator& translator, lua_State* L) {
    // This metatable is not tied to one element type, so it falls back on the base type of Bytes
    // rather than on an array type.
    FillSharedMetatable(translator, L, TypeOf<Bytes>()->BaseType(), &Keep(translator, "ArrayIndexer", ArrayIndexer),
                        &Keep(translator, "ArrayNewIndexer", ArrayNewIndexer));
    Lua::PushAccessor(L, Keep(translator, "ArrayLength", ArrayLength));
    // The accessor is at -1, the setters at -2 and the members at -3.
    lua_setfield(L, -3, "Length");
}

void FillDelegateMetatable(ObjectTranslator& translator, lua_State* L) {
    // Must come first, while the metatable is still on top; the next call leaves two tables above
    // it.
    Register(translator, L, lua_gettop(L), delegateMetamethods);
    FillSharedMetatable(translator, L, TypeOf<DelegateObject>(), nullptr, nullptr);
}

// The four tables share one metatable, whose `__index` runs MetaFuncIndex when a type has no entry
// yet.
void CreateIndexTables(ObjectTranslator& translator, lua_State* L) {
    lua_newtable(L);
    Lua::PushFunction(L, Keep(translator, "MetaFuncIndex", MetaFuncIndex));
    lua_setfield(L, -2, "__index");
    for (const Utils::IndexTables& tables : {Utils::objectIndexTables, Utils::classIndexTables}) {
        for (const char* name : {tables.reads, tables.stores}) {
            lua_newtable(L);
            // The new table is on top, so the shared metatable is just below it.
            lua_pushvalue(L, -2);
            lua_setmetatable(L, -2);
            lua_setfield(L, LUA_REGISTRYINDEX, name);
        }
    }
    lua_pop(L, 1);
}

}
