#pragma once

#include "app/binding/lua_env.h"
#include "app/binding/translator/object_translator.h"
#include "platform/lua/index_closures.h"
#include "platform/lua/tracebacks.h"

namespace qx::Vesper {

/// One operation on an environment, on the thread of its script that called the host, else on its main thread: it
/// holds the lock, has room for some pushes, and restores the stack.
class EnvScope {
public:
    [[gnu::always_inline]] explicit EnvScope(LuaEnv& env, size_t extraSlots = 0)
        // The translator is read by get(): the check for null of operator* cannot fail while the state is open.
        // NOLINTNEXTLINE(readability-redundant-smartptr-get)
        : entered(env), L(Lua::CallingThread(env.L())), translator(*env.translator.get()), top(lua_gettop(L)) {
        // Lua gives every frame LUA_MINSTACK slots.
        if (top + workingSlots + extraSlots > LUA_MINSTACK) [[unlikely]]
            Lua::Reserve(L, workingSlots + extraSlots);
    }
    /// Cuts the stack back to the height that it had, however the scope is left. A Lua error carries its value on top
    /// of the stack, so raise one only after the scope has gone.
    [[gnu::always_inline]] ~EnvScope() { lua_settop(L, top); }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

    /// The height of the stack when the scope began.
    int Top() const { return top; }

    /// Pushes the message handler for protected calls, as the scope's first value, and gives its position.
    int PushHandler() const {
        lua_rawgeti(L, LUA_REGISTRYINDEX, Env().errorFuncRef);
        return Top() + 1;
    }

    /// Whether no other operation on the environment is under way on this thread.
    bool IsOutermost() const { return Env().luaLock.HeldOnce(); }

    /// The position of the message handler: the one that the environment keeps at the bottom of its main thread's
    /// stack, else one pushed as PushHandler does. Outside all other operations that stack is as the environment
    /// left it; inside one it may be a frame of a function that the host runs for a script.
    int FindHandler() const {
        if (Top() > 0 && ((IsOutermost() && L == Env().rawL) || lua_tocfunction(L, 1) == Lua::HandleMessage)) [[likely]]
            return 1;
        return PushHandler();
    }

    /// Raises the error on top of the stack unless the protected operation succeeded.
    void Check(bool succeeded) const {
        if (!succeeded) [[unlikely]]
            Env().ThrowExceptionFromError(L, Top());
    }

private:
    static constexpr size_t workingSlots = 12;

    /// Holds the lock while the scope lasts, and is the scope's way to its environment.
    struct Entered {
        [[gnu::always_inline]] explicit Entered(LuaEnv& env) : env(env) { env.luaLock.lock(); }
        [[gnu::always_inline]] ~Entered() { env.luaLock.unlock(); }
        Entered(const Entered&) = delete;
        Entered& operator=(const Entered&) = delete;

        LuaEnv& env;
    };

    LuaEnv& Env() const { return entered.env; }

    Entered entered;

public:
    lua_State* const L;
    ObjectTranslator& translator;

private:
    const int top;
};

}
