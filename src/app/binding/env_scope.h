#pragma once

#include "app/binding/lua_env.h"
#include "app/binding/translator/object_translator.h"
#include "platform/lua/index_closures.h"
#include "platform/lua/stack_guard.h"
#include "platform/lua/tracebacks.h"

namespace qx::Vesper {

/// One operation on an environment, on the thread of its script that called the host, else on its main thread: it
/// holds the lock, has room for some pushes, and restores the stack.
class EnvScope {
public:
    [[gnu::always_inline]] explicit EnvScope(LuaEnv& env, size_t extraSlots = 0)
        : lock(env.luaLock), env(env), L(Lua::CallingThread(env.L())), translator(*env.translator), guard(L) {
        // Lua gives every frame LUA_MINSTACK slots.
        if (Top() + workingSlots + extraSlots > LUA_MINSTACK) [[unlikely]]
            Lua::Reserve(L, workingSlots + extraSlots);
    }

    /// The height of the stack when the scope began.
    int Top() const { return guard.Top(); }

    /// Pushes the message handler for protected calls, as the scope's first value, and gives its position.
    int PushHandler() const {
        lua_rawgeti(L, LUA_REGISTRYINDEX, env.errorFuncRef);
        return Top() + 1;
    }

    /// Whether no other operation on the environment is under way on this thread.
    bool IsOutermost() const { return env.luaLock.HeldOnce(); }

    /// The position of the message handler: the one that the environment keeps at the bottom of its main thread's
    /// stack, else one pushed as PushHandler does. Outside all other operations that stack is as the environment
    /// left it; inside one it may be a frame of a function that the host runs for a script.
    int FindHandler() const {
        if (Top() > 0 && ((IsOutermost() && L == env.rawL) || lua_tocfunction(L, 1) == Lua::HandleMessage)) [[likely]]
            return 1;
        return PushHandler();
    }

    /// Raises the error on top of the stack unless the protected operation succeeded.
    void Check(bool succeeded) const {
        if (!succeeded) [[unlikely]]
            env.ThrowExceptionFromError(L, Top());
    }

private:
    static constexpr size_t workingSlots = 12;

    std::lock_guard<ReentrantLock> lock;
    LuaEnv& env;

public:
    lua_State* const L;
    ObjectTranslator& translator;

private:
    Lua::StackGuard guard;
};

}
