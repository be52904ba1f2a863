/*
 * Keeps 64-bit integers in userdata blocks and gives them operators through one shared metatable.
 * The arithmetic and comparing operators read both sides with Operand, which also takes numbers
 * and decimal texts, and work on the raw bits or on a widened value. An arithmetic result is a new
 * block, and its operands stay as they were.
 */
#include "platform/lua/int64.h"

#include "platform/lua/native_library.h"
#include "platform/lua/tagged_block.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace qx::Lua {

namespace {

constexpr const char* metatableName = "vesper_int64";

struct IntegerBlock : Tagged<IntegerBlock> {
    Integer64 value;
};

bool IsNegative(Integer64 value) {
    return !value.isUnsigned && static_cast<int64_t>(value.bits) < 0;
}

/// Holds the values of both kinds, and the quotient of the lowest by -1.
__int128 Widened(Integer64 value) {
    // With all bits set, the value is -1 when signed and 18446744073709551615 when unsigned, so
    // mixed kinds compare by value and not by bits.
    return IsNegative(value) ? __int128{static_cast<int64_t>(value.bits)} : __int128{value.bits};
}

Integer64 Operand(lua_State* L, int index) {
    if (const std::optional<Integer64> value = Integer64At(L, index))
        return *value;
    if (lua_type(L, index) == LUA_TNUMBER) {
        const double number = lua_tonumber(L, index);
        // A negative number keeps its two's complement bits. From 2^63 on a value no longer fits a
        // signed integer and counts as unsigned, as 1e19 does.
        return {number < 0 ? static_cast<uint64_t>(Truncate<int64_t>(number)) : Truncate<uint64_t>(number),
                number >= 0x1p63};
    }
    // Signed comes first, so a text is unsigned just when the signed parser refuses it.
    if (const std::optional<int64_t> parsed = Strings::TryParseInt64(TextAt(L, index)))
        return {static_cast<uint64_t>(*parsed), false};
    const std::optional<uint64_t> parsed = Strings::TryParseUInt64(TextAt(L, index));
    if (!parsed)
        luaL_typerror(L, index, "64-bit integer");
    return {parsed.value_or(0), true};
}

int PushResult(lua_State* L, uint64_t bits) {
    // The result is unsigned when either operand is, so both must still be at positions 1 and 2.
    // For the unary minus Lua passes the operand twice.
    PushInteger64(L, {bits, Operand(L, 1).isUnsigned || Operand(L, 2).isUnsigned});
    return 1;
}

template <class Operation>
int Arithmetic(lua_State* L) {
    // The bits wrap modulo 2^64, which serves both kinds: signed -1 plus unsigned 1 gives 0.
    return PushResult(L, Operation()(Operand(L, 1).bits, Operand(L, 2).bits));
}

template <class Operation>
int Division(lua_State* L) {
    const __int128 divisor = Widened(Operand(L, 2));
    if (divisor == 0)
        return luaL_error(L, "division by zero");
    // Rounds toward zero as C++ does: -7 / 2 is -3 and -7 % 2 is -1, where Lua's own numbers give
    // 1 for the remainder.
    return PushResult(L, static_cast<uint64_t>(Operation()(Widened(Operand(L, 1)), divisor)));
}

template <class Relation>
int Comparison(lua_State* L) {
    lua_pushboolean(L, Relation()(Widened(Operand(L, 1)), Widened(Operand(L, 2))));
    return 1;
}

int Negate(lua_State* L) {
    return PushResult(L, -Operand(L, 1).bits);
}

void PushAsText(lua_State* L, Integer64 value) {
    PushText(L, IsNegative(value) ? std::to_string(static_cast<int64_t>(value.bits)) : std::to_string(value.bits));
}

int ToText(lua_State* L) {
    PushAsText(L, Operand(L, 1));
    return 1;
}

int Concatenate(lua_State* L) {
    for (const int index : {1, 2}) {
        if (const std::optional<Integer64> value = Integer64At(L, index))
            PushAsText(L, *value);
        else
            lua_pushstring(L, luaL_checkstring(L, index));
    }
    lua_concat(L, 2);
    return 1;
}

template <bool isUnsigned>
int Make(lua_State* L) {
    // Keeps the bits and sets just the kind: unsigned(-1) gives 18446744073709551615.
    PushInteger64(L, {Operand(L, 1).bits, isUnsigned});
    return 1;
}

int ToNumber(lua_State* L) {
    // Above 2^53 a double has gaps: 9007199254740993 becomes 9007199254740992.
    lua_pushnumber(L, static_cast<double>(Widened(Operand(L, 1))));
    return 1;
}

// Lua 5.1 calls the comparing metamethods only for two operands of the same type, so `==` with a
// plain number is false without a call here, and `<` raises an error.
constexpr luaL_Reg metamethods[] = {
    {"__add", Arithmetic<std::plus<>>},
    {"__sub", Arithmetic<std::minus<>>},
    {"__mul", Arithmetic<std::multiplies<>>},
    {"__div", Division<std::divides<>>},
    {"__mod", Division<std::modulus<>>},
    {"__unm", Negate},
    {"__eq", Comparison<std::equal_to<>>},
    {"__lt", Comparison<std::less<>>},
    {"__le", Comparison<std::less_equal<>>},
    {"__tostring", ToText},
    {"__concat", Concatenate},
    {},
};

constexpr luaL_Reg functions[] = {{"new", Make<false>}, {"unsigned", Make<true>}, {"tonumber", ToNumber}, {}};

}

void OpenInt64(lua_State* L) {
    luaL_newmetatable(L, metatableName);
    luaL_register(L, nullptr, metamethods);
    lua_pop(L, 1);
    lua_newtable(L);
    luaL_register(L, nullptr, functions);
    ProvideModule(L, "int64");
}

void PushInteger64(lua_State* L, Integer64 value) {
    NewBlock<IntegerBlock>(L)->value = value;
    luaL_getmetatable(L, metatableName);
    // Before OpenInt64 has run the name gives nil, and the block stays without operators.
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
}

std::optional<Integer64> Integer64At(lua_State* L, int index) {
    const IntegerBlock* block = BlockAt<IntegerBlock>(L, index);
    return block ? std::optional(block->value) : std::nullopt;
}

}
