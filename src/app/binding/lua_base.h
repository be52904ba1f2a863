#pragma once

#include "platform/runtime/runtime.h"

struct lua_State;

namespace qx::Vesper {

class EnvScope;
class LuaEnv;

/// What a typed read of a T gives: classes and interfaces come as references, so `Get<LuaTable>` is a Ref<LuaTable>.
template <class T>
using Held = std::conditional_t<std::is_polymorphic_v<T>, Ref<T>, T>;

/// A handle that keeps one value of the menus' Lua world alive. Any thread may drop it, and the environment's next
/// tick then releases the value. A disposed handle raises NullReferenceException when used, and one whose
/// environment has been disposed InvalidOperationException. Passed to a script, a handle is the value itself.
class REFLECT LuaBase : public Object, public IDisposable {
public:
    ~LuaBase() override;

    /// Releases the value at once. A second call does nothing.
    void Dispose() override;
    /// True for a handle of the same class on the same value.
    bool Equals(const Value& other) const override;
    int GetHashCode() const override;

    /// Pushes the value on a thread of its own environment.
    HIDDEN void push(lua_State* L) const;

protected:
    /// Takes a reference to the value at `index`.
    HIDDEN LuaBase(lua_State* L, int index, bool isDelegate = false);

    /// Raises once the handle is disposed.
    HIDDEN LuaEnv& Env() const { return disposed ? ThrowDisposed() : luaEnv; }
    /// The value as a `type`.
    HIDDEN Value ConvertTo(const Type* type) const;
    HIDDEN int Reference() const { return luaReference; }

private:
    friend class InvokeSession;

    HIDDEN [[noreturn]] static LuaEnv& ThrowDisposed();

    HIDDEN LuaEnv& luaEnv;
    HIDDEN Ref<Object> keptEnv;
    HIDDEN const void* identity;
    HIDDEN int luaReference;
    HIDDEN bool isDelegate;
    HIDDEN std::atomic<bool> disposed = false;
};

}
