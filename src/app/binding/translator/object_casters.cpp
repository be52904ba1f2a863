#include "app/binding/translator/object_casters.h"

#include "app/binding/lua_function.h"
#include "app/binding/translator/delegate_bridge.h"
#include "app/binding/translator/object_translator.h"
#include "platform/lua/int64.h"
#include "platform/lua/stack_guard.h"
#include "platform/runtime/convert.h"

namespace qx::Vesper::ObjectCasters {

namespace {

/// Reads one table into a host value.
class TableReader {
public:
    TableReader(ObjectTranslator& translator, lua_State* L, int index, const Type* type, std::string_view what)
        : translator(translator), L(L), table(Lua::AbsoluteIndex(L, index)), type(type), guard(L) {
        if (!lua_checkstack(L, 4))
            throw Exception(fmt::format("stack overflow while cast to {}", what));
    }

    Value ToArray(const Value& target) const {
        Ref<IList> array = TryCast<IList>(target);
        if (!array || array->Count() != Length())
            array = NewSequence(type, Length());
        for (int index = 0; index < array->Count(); ++index) {
            lua_rawgeti(L, table, index + 1);
            array->set_Item(index, PopAs(type->GetElementType(), array->get_Item(index)));
        }
        return array;
    }

    Value ToList(const Value& target) const {
        const Type* element = type->GenericArguments()[0];
        const Ref<IList> list = TryCast<IList>(target.IsNull() ? type->CreateInstance() : target);
        const int existing = list->Count();
        for (int index = 0, length = Length(); index < length; ++index) {
            lua_rawgeti(L, table, index + 1);
            if (!translator.Assignable(L, -1, element))
                lua_pop(L, 1);
            else if (index < existing)
                list->set_Item(index, PopAs(element, list->get_Item(index)));
            else
                list->Add(PopAs(element, nullptr));
        }
        return list;
    }

    Value ToDictionary(const Value& target) const {
        const Type* keyType = type->GenericArguments()[0];
        const Type* valueType = type->GenericArguments()[1];
        const Ref<IDictionary> dictionary = TryCast<IDictionary>(target.IsNull() ? type->CreateInstance() : target);
        for (lua_pushnil(L); lua_next(L, table);) {
            if (!translator.Assignable(L, -2, keyType) || !translator.Assignable(L, -1, valueType)) {
                lua_pop(L, 1);
                continue;
            }
            const Value key = Cast(translator, L, -2, keyType);
            Value existing;
            dictionary->TryGetValue(key, existing);
            dictionary->set_Item(key, PopAs(valueType, existing));
        }
        return dictionary;
    }

    Value ToFields(Value target) const {
        if (target.IsNull())
            target = Blank();
        for (const Type* owner = target.GetType(); owner; owner = owner->BaseType())
            for (const Field& field : owner->Members().fields)
                if (field.IsPublic() && !field.IsStatic() && !field.IsReadOnly())
                    ReadField(target, field);
        return target;
    }

private:
    int Length() const { return static_cast<int>(lua_objlen(L, table)); }

    /// What a table leaves out of one of the engine's structures is 0, whatever its default is.
    Value Blank() const {
        static constexpr std::array<std::byte, Value::inlineSize> zeros{};
        return type->IsWrapped() && type->InlineSize() != 0 ? Value::FromBytes(type, zeros.data())
                                                            : type->CreateInstance();
    }

    Value PopAs(const Type* wanted, const Value& existing) const {
        Value value = Cast(translator, L, -1, wanted, existing);
        lua_pop(L, 1);
        return value;
    }

    void ReadField(Value& target, const Field& field) const {
        Lua::PushText(L, field.name);
        lua_rawget(L, table);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return;
        }
        try {
            field.Set(target, PopAs(field.type, field.Get(target)));
        } catch (const std::exception& error) {
            throw Exception(fmt::format("exception in tran {}, msg={}", field.name, error.what()));
        }
    }

    RecursionGuard nesting;
    ObjectTranslator& translator;
    lua_State* L;
    int table;
    const Type* type;
    Lua::StackGuard guard;
};

Value CastTable(ObjectTranslator& translator, lua_State* L, int index, const Type* type, Value target) {
    const auto reader = [&](std::string_view what) { return TableReader(translator, L, index, type, what); };
    switch (translator.ConversionTo(type)) {
    case Conversion::Table:
        return New<LuaTable>(L, index);
    case Conversion::Interface:
        return translator.CreateInterfaceBridge(L, index, type);
    case Conversion::Array:
        return reader("Array").ToArray(target);
    case Conversion::List:
        return reader("IList").ToList(target);
    case Conversion::Dictionary:
        return reader("IDictionary").ToDictionary(target);
    case Conversion::Structure:
    case Conversion::PlainClass:
        return reader(type->FullName()).ToFields(std::move(target));
    default:
        return nullptr;
    }
}

/// The value on the stack stays what it is, which a key in a traversal relies on.
std::string TextOfNumber(lua_State* L, int index) {
    return fmt::format("{:.14g}", lua_tonumber(L, index));
}

/// For 64-bit integers and for numbers that a script holds as objects.
Value NumberInUserdata(const ObjectTranslator& translator, lua_State* L, int index, const Type* type) {
    Value held = translator.SafeGetCSObj(L, index);
    if (const std::optional<Lua::Integer64> integer = Lua::Integer64At(L, index))
        held = integer->isUnsigned ? Value(integer->bits) : Value(static_cast<int64_t>(integer->bits));
    if (!held.IsNumber() && held.Kind() != ValueKind::Char)
        return type->DefaultValue();
    const bool isFloating = type == TypeOf<float>() || type == TypeOf<double>();
    return isFloating ? Value::FromNumber(type, held.AsNumber()) : Value::FromInteger(type, held.AsInteger());
}

}

Value CastPrimitive(const ObjectTranslator& translator, lua_State* L, int index, const Type* type) {
    const ValueKind kind = type->PrimitiveKind();
    if (kind == ValueKind::Boolean)
        return lua_toboolean(L, index) && translator.SafeGetCSObj(L, index) != Value(false);
    if (kind == ValueKind::Pointer)
        return lua_islightuserdata(L, index) ? lua_touserdata(L, index) : static_cast<void*>(nullptr);
    const double number = lua_tonumber(L, index);
    if (number == 0 && lua_type(L, index) == LUA_TUSERDATA)
        return NumberInUserdata(translator, L, index, type);
    switch (kind) {
    case ValueKind::Int32:
        return static_cast<int>(Truncate<int64_t>(number));
    case ValueKind::Single:
        return static_cast<float>(number);
    case ValueKind::Double:
        return number;
    default:
        return Value::FromNumber(type, number);
    }
}

Value Cast(ObjectTranslator& translator, lua_State* L, int index, const Type* type, Value target) {
    if (type->IsPrimitive())
        return CastPrimitive(translator, L, index, type);
    const int kind = lua_type(L, index);
    if (kind == LUA_TUSERDATA)
        if (Value held = translator.SafeGetCSObj(L, index); held.IsInstanceOf(type))
            return held;

    switch (translator.ConversionTo(type)) {
    case Conversion::Any:
        return translator.GetObject(L, index);
    case Conversion::Nullable:
        return kind <= LUA_TNIL ? Value() : Cast(translator, L, index, type->GetElementType(), std::move(target));
    case Conversion::String:
        if (kind == LUA_TNUMBER)
            return TextOfNumber(L, index);
        return kind == LUA_TSTRING ? Value(Lua::TextAt(L, index)) : Value();
    case Conversion::Bytes:
        return kind == LUA_TSTRING ? Value(ToBytes(Lua::TextAt(L, index))) : Value();
    case Conversion::Decimal:
        if (kind != LUA_TNUMBER)
            throw InvalidCastException(fmt::format("invalid lua value for decimal, LuaType={}", lua_typename(L, kind)));
        return Decimal(lua_tonumber(L, index));
    case Conversion::Enum:
        if (kind == LUA_TSTRING)
            return Convert::ParseEnum(type, Lua::TextAt(L, index));
        if (kind != LUA_TNUMBER)
            throw InvalidCastException("invalid value for enum " + type->FullName());
        return Value::FromNumber(type, lua_tonumber(L, index));
    case Conversion::Function:
        return kind == LUA_TFUNCTION ? Value(New<LuaFunction>(L, index)) : Value();
    case Conversion::Delegate:
        return kind == LUA_TFUNCTION ? translator.CreateDelegateBridge(L, index)->GetDelegateByType(type) : Value();
    default:
        return kind == LUA_TTABLE ? CastTable(translator, L, index, type, std::move(target)) : Value();
    }
}

}
