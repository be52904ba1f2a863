#include "app/binding/lua_function.h"
#include "app/binding/translator/object_checkers.h"
#include "app/binding/translator/object_translator.h"
#include "platform/lua/int64.h"
#include "platform/lua/stack_guard.h"

namespace qx::Vesper {

namespace {

Value NumberValue(double number) {
    const int whole = Truncate(number);
    return whole == number ? Value(whole) : Value(number);
}

/// The kinds that read an object of another class as nothing.
bool IgnoresOtherObjects(Conversion conversion) {
    return conversion >= Conversion::String && conversion <= Conversion::Function;
}

}

Value ObjectTranslator::GetObject(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
        return NumberValue(lua_tonumber(L, index));
    case LUA_TSTRING:
        return Lua::TextAt(L, index);
    case LUA_TTABLE:
        return New<LuaTable>(L, index);
    case LUA_TFUNCTION:
        return New<LuaFunction>(L, index);
    default:
        if (const std::optional<Lua::Integer64> integer = Lua::Integer64At(L, index))
            return integer->isUnsigned ? Value(integer->bits) : Value(static_cast<int64_t>(integer->bits));
        return SafeGetCSObj(L, index);
    }
}

Value ObjectTranslator::GetComposite(lua_State* L, int index, const Type* type) {
    const Conversion conversion = ConversionTo(type);
    HostBlock* block = Lua::BlockAt<HostBlock>(L, index);
    if (block && (IsCopied(*type) ? block->copiedType == type : !IgnoresOtherObjects(conversion)))
        return Content(*block);
    if (!IsCopied(*type) || conversion == Conversion::Decimal)
        return ObjectCasters::Cast(*this, L, index, type);

    if (lua_type(L, index) == LUA_TUSERDATA)
        throw InvalidCastException("invalid userdata for " + type->FullName());
    Value value = ObjectCasters::Cast(*this, L, index, type);
    if (value.IsNull())
        throw NullReferenceException(fmt::format("A {} is not a {}.", luaL_typename(L, index), type->FullName()));
    return value;
}

Value ObjectTranslator::GetParams(lua_State* L, int index, const Type* arrayType) {
    const int count = std::max(lua_gettop(L) - index + 1, 0);
    const Ref<SequenceBase> values = NewSequence(arrayType, count);
    for (int element = 0; element < count; ++element)
        values->set_Item(element, GetObject(L, index + element, arrayType->GetElementType()));
    return values;
}

const Type* ObjectTranslator::FindType(lua_State* L, int index) const {
    if (lua_type(L, index) == LUA_TSTRING) {
        const Type* named = Type::GetType(Lua::TextAt(L, index));
        return named && !named->IsMenuHidden() ? named : nullptr;
    }
    Lua::Reserve(L, 2);
    const Lua::StackGuard guard(L);
    lua_pushvalue(L, index);
    if (lua_istable(L, -1)) {
        lua_pushliteral(L, "UnderlyingSystemType");
        lua_rawget(L, -2);
    }
    return TryCast<Type>(SafeGetCSObj(L, -1)).Get();
}

bool ObjectTranslator::Assignable(lua_State* L, int index, const Type* type) {
    HostBlock* block = Lua::BlockAt<HostBlock>(L, index);
    if (!block)
        return ObjectCheckers::Check(*this, L, index, type);
    const Value content = Content(*block);
    return content.IsNull() ? !type->IsValueType() : content.IsInstanceOf(type);
}

}
