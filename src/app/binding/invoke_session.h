#pragma once

#include "app/binding/env_scope.h"

#include <optional>

namespace qx::Vesper {

/// One protected call of a script function: give the arguments, invoke, read the results. Sessions nest, and each
/// holds the lock and restores the stack however it ends. The function's handle may go away during the call.
class InvokeSession {
public:
    /// Bounds the nesting of calls. The caller keeps it beside the session rather than in it: a function that is
    /// handed the address of any part of the session, as the guard's own would be, has the compiler keep the whole
    /// session in memory across every call into Lua.
    using Nesting = std::optional<RecursionGuard>;

    [[gnu::always_inline]] InvokeSession(const LuaBase& function, size_t argumentCount, Nesting& nesting)
        : scope(function.Env(), argumentCount), handler(scope.FindHandler()),
          callee(std::max(handler, scope.Top()) + 1) {
        // Only a call from inside another operation can be part of a recursion.
        if (!scope.IsOutermost())
            nesting.emplace();
        lua_rawgeti(scope.L, LUA_REGISTRYINDEX, function.luaReference);
    }
    // Written out in the caller's cleanup too, which would otherwise be given the session's address.
    [[gnu::always_inline]] ~InvokeSession() = default;
    InvokeSession(const InvokeSession&) = delete;
    InvokeSession& operator=(const InvokeSession&) = delete;

    void InParam(const Value& value) {
        scope.translator.PushAny(scope.L, value);
        ++arguments;
    }
    /// A host value of any type, pushed as InParam pushes its Value: a floating number as a number.
    template <class T>
    void InArgument(const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            lua_pushnumber(scope.L, static_cast<double>(value));
            ++arguments;
        } else {
            InParam(Value::From(value));
        }
    }
    /// Each element as an argument of its own.
    void InParams(const Ref<IList>& values) {
        const int count = values ? values->Count() : 0;
        Lua::Reserve(scope.L, count + size_t{LUA_MINSTACK});
        for (int index = 0; index < count; ++index)
            InParam(values->get_Item(index));
    }

    /// Keeps that many results, filled up with nil, or all for LUA_MULTRET.
    void Invoke(int results) const { scope.Check(lua_pcall(scope.L, arguments, results, handler) == 0); }

    /// Positions count from 0.
    [[gnu::always_inline]] Value OutParam(int position, const Type* type) const {
        return scope.translator.GetObject(scope.L, callee + position, type);
    }
    /// The result at that position as an R, as OutParam reads it for R's type.
    template <class R>
    [[gnu::always_inline]] Held<R> OutResult(int position) const {
        // A number other than 0 reads as itself, which is what the typed read gives a floating type first.
        if constexpr (std::is_same_v<R, double>)
            if (const double number = lua_tonumber(scope.L, callee + position); number != 0)
                return number;
        return OutParam(position, TypeOf<Held<R>>()).template As<Held<R>>();
    }
    /// No array when there are none. Those beyond `types` are read untyped.
    Array<Value> Results(std::span<const Type* const> types) const {
        const int count = lua_gettop(scope.L) - callee + 1;
        if (count == 0)
            return nullptr;
        Lua::Reserve(scope.L, LUA_MINSTACK);
        Array<Value> results(count);
        for (int position = 0; position < count; ++position) {
            const bool isTyped = position < std::ssize(types) && types[position];
            results[position] = OutParam(position, isTyped ? types[position] : TypeOf<Value>());
        }
        return results;
    }

private:
    EnvScope scope;
    int handler;
    /// Where the function is, and then its results.
    int callee;
    int arguments = 0;
};

// A call's whole session is written out where it is made, so that it takes no call of its own.
template <class... Args>
void LuaFunction::Action(const Args&... args) const {
    InvokeSession::Nesting nesting;
    InvokeSession session(*this, sizeof...(Args), nesting);
    (session.InArgument(args), ...);
    session.Invoke(0);
}

template <class R, class... Args>
Held<R> LuaFunction::Func(const Args&... args) const {
    InvokeSession::Nesting nesting;
    InvokeSession session(*this, sizeof...(Args), nesting);
    (session.InArgument(args), ...);
    session.Invoke(1);
    return session.template OutResult<R>(0);
}

}
