#pragma once

#include "app/binding/translator/object_translator.h"

namespace qx::Vesper {

/// How the arguments of a member's calls are tested and read. Those of a wrapped class go through the translator's
/// typed reads, which raise for an object of the wrong class; the others go through the casters, which give nothing.
class CallRules {
public:
    CallRules(ObjectTranslator& translator, bool isWrapped) : translator(translator), isWrapped(isWrapped) {}

    bool Accepts(lua_State* L, int index, const Type* type) const;
    Value Read(lua_State* L, int index, const Type* type) const {
        return isWrapped || type->IsPrimitive() ? translator.GetObject(L, index, type)
                                                : ObjectCasters::Cast(translator, L, index, type);
    }
    /// The first argument. Whether it is of the member's class is for the member to check.
    Value ReadTarget(lua_State* L) const {
        Value target = translator.SafeGetCSObj(L, 1);
        if (target.IsNull()) [[unlikely]]
            RefuseForeignUserdata(L);
        return target;
    }
    /// Lets a structure that a member may have changed reach the script's copy.
    void WriteBack(lua_State* L, int index, const Value& value) const {
        if (value.IsStruct() && lua_type(L, index) == LUA_TUSERDATA)
            translator.Update(L, index, value);
    }

    ObjectTranslator& translator;
    const bool isWrapped;

private:
    static void RefuseForeignUserdata(lua_State* L);
};

/// One overload, called with the script's arguments.
class OverloadMethodWrap {
public:
    OverloadMethodWrap(CallRules rules, const Method& method);

    /// Whether the arguments fit. The target is not tested, and of a parameter array only the first element.
    bool Check(lua_State* L) const;
    /// Pushes the result, and then each argument that is passed by reference.
    int Call(lua_State* L) const;

    bool HasDefalutValue() const { return std::ranges::any_of(method.Parameters(), &Parameter::IsOptional); }

private:
    // Written out in Call for the common counts, and in CallWithMany for the others: only the steps that every call
    // takes are in line, and the rest are calls of their own, so that the common way stays short.
    [[gnu::always_inline]] int CallWith(lua_State* L, std::span<Value> args) const;
    [[gnu::noinline]] int CallWithMany(lua_State* L, size_t count) const;
    /// Makes an argument that is still none the number of that kind.
    [[gnu::always_inline]] static void PlaceNumber(Value& argument, ValueKind kind, double number);
    [[gnu::noinline]] Value ReadTarget(lua_State* L) const;
    [[gnu::noinline]] void ReadArgument(lua_State* L, int position, Value& argument, const Parameter& parameter) const;
    [[gnu::noinline]] int PushResultAndWrittenArguments(lua_State* L, const Value& result,
                                                        std::span<const Value> args) const;
    /// Gives how many were read: optional ones that the script left out are left to the method.
    [[gnu::noinline]] size_t ReadArguments(lua_State* L, std::span<Value> args) const;
    int PushWrittenArguments(lua_State* L, std::span<const Value> args) const;

    CallRules rules;
    const Method& method;
    bool targetNeeded;
    bool writesArguments;
    /// Whether each parameter is read from a position of its own: none is optional, variadic or out.
    bool readsInPlace;
    /// For each parameter, the kind of a number that the typed read would give for a script's number, else Null.
    std::vector<ValueKind> numberKinds;
    /// The position of the first argument: after the target, or a constructor's class table.
    int luaStackPosStart;
};

/// The overloads of one name. The first in declaration order that fits is called; a lone one without optional
/// parameters is called untested, unless it is a constructor. Open generic methods are left out.
class MethodWrap {
public:
    MethodWrap(ObjectTranslator& translator, const Type& type, std::span<const Method* const> methods, bool isWrapped);

    int operator()(lua_State* L) const { return isDirect ? overloads.front().Call(L) : Resolve(L); }

private:
    int Resolve(lua_State* L) const;

    std::vector<OverloadMethodWrap> overloads;
    /// What the error calls the method when no overload fits.
    std::string methodName;
    bool isDirect;
};

}
