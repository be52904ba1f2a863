#include "app/binding/translator/object_checkers.h"

#include "platform/lua/int64.h"

namespace qx::Vesper::ObjectCheckers {

namespace {

constexpr unsigned nil = 1 << LUA_TNIL;
constexpr unsigned number = 1 << LUA_TNUMBER;
constexpr unsigned table = 1 << LUA_TTABLE;

/// The script's own kinds of value that pass, one bit for each.
constexpr unsigned AcceptedKinds(Conversion conversion) {
    switch (conversion) {
    case Conversion::Any:
        return ~0u;
    case Conversion::Boolean:
        return 1 << LUA_TBOOLEAN;
    case Conversion::Number:
    case Conversion::Int64:
    case Conversion::UInt64:
    case Conversion::Decimal:
        return number;
    case Conversion::Pointer:
        return 1 << LUA_TLIGHTUSERDATA;
    case Conversion::String:
    case Conversion::Bytes:
        return nil | 1 << LUA_TSTRING;
    case Conversion::Function:
    case Conversion::Delegate:
        return nil | 1 << LUA_TFUNCTION;
    case Conversion::Enum:
        return 0;
    case Conversion::Structure:
        return table;
    case Conversion::Table:
    case Conversion::Interface:
    case Conversion::Array:
    case Conversion::List:
    case Conversion::Dictionary:
    case Conversion::PlainClass:
        return nil | table;
    case Conversion::Nullable:
    case Conversion::None:
        return nil;
    }
}

}

bool Check(ObjectTranslator& translator, lua_State* L, int index, const Type* type) {
    const Conversion conversion = translator.ConversionTo(type);
    const int kind = std::max(lua_type(L, index), LUA_TNIL);
    if (AcceptedKinds(conversion) & 1 << kind)
        return true;
    if (conversion == Conversion::Nullable)
        return Check(translator, L, index, type->GetElementType());
    if (kind != LUA_TUSERDATA)
        return false;
    if (const std::optional<Lua::Integer64> integer = Lua::Integer64At(L, index))
        return conversion == (integer->isUnsigned ? Conversion::UInt64 : Conversion::Int64);
    return translator.SafeGetCSObj(L, index).IsInstanceOf(type);
}

}
