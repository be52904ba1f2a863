#pragma once

#include "script/binding/state/lua_ref.h"
#include "script/dynamic/model/base_dynamic.h"

namespace qx {

/// A script value that the host keeps, through a registry reference. It is used on the thread of its state, and raises
/// on any other; any thread may dispose or drop it. Once the state has closed, it is a handle without a state.
class REFLECT BaseLua : public ScriptDynamic, public IDisposable {
public:
    HIDDEN BaseLua() = default;
    /// Adopts the registry slot, unless `refid` is 0.
    HIDDEN explicit BaseLua(lua_State* l, int refid = 0);

    /// The script thread through which the value came.
    HIDDEN lua_State* L() const { return manager && !manager->IsClosed() ? _L : nullptr; }
    /// The script thread on whose stack the handle works: L() while that is inside a call, and otherwise the state's
    /// home, as a suspended or dead coroutine cannot run one. Null without a state.
    HIDDEN virtual lua_State* WorkThread() const;
    /// Pushes the value on any thread of its state; nil for a handle without one.
    HIDDEN virtual void PushOnto(lua_State* l);

    HIDDEN int Refid() const override { return reference ? reference->Refid() : 0; }
    /// The earlier slot, if any, is not freed: it is left to whoever knows its number.
    HIDDEN void Refid(int id) override;
    HIDDEN void Dispose() override;

    /// Only to a boolean, by the scripts' rules.
    HIDDEN Value ConvertBinding(const Type* type) override;
    /// The same slot of the same state; two references to one table differ.
    HIDDEN bool Equals(const Value& other) const override;
    HIDDEN int GetHashCode() const override;
    HIDDEN std::string ToString() const override;

protected:
    HIDDEN void Attach(lua_State* l);
    /// References a copy of the value at `index` of L(), if it is of that script type.
    HIDDEN void ReferIf(int scriptType, int index);
    HIDDEN void ShareReference(const BaseLua& twin);
    /// The number that tells this handle from others of its kind.
    HIDDEN virtual int Slot() const { return Refid(); }
    /// Null without a state.
    HIDDEN lua_State* Home() const { return manager ? manager->Home() : nullptr; }

    HIDDEN Ref<LuaThreadRefMan> manager;
    HIDDEN lua_State* _L = nullptr;

private:
    HIDDEN Ref<LuaRef> reference;
};

/// A view of a stack slot. It owns nothing, and reads whatever the slot holds at the time.
class BaseLuaOnStack : public BaseLua {
public:
    BaseLuaOnStack(lua_State* l, int index) : BaseLua(l), stackPos(l ? Lua::AbsoluteIndex(l, index) : 0) {}

    int StackPos() const { return stackPos; }
    void StackPos(int index) { stackPos = index; }

    lua_State* WorkThread() const override { return Home() ? _L : nullptr; }
    void PushOnto(lua_State* l) override;
    using BaseLua::Refid;
    void Refid(int) override {}
    std::string ToString() const override;

protected:
    int Slot() const override { return stackPos; }
    /// LUA_TNONE without a state or a slot.
    int ScriptType() const;

private:
    int stackPos;
};

/// A table or function handle in another of its forms; empty for an empty source, or one without a state or a value.
/// A view made from a held value is of a new slot on top of the stack, which the caller pops. Two held tables share
/// their reference, so disposing either releases both.
template <class To, class From>
Ref<To> ConvertHandle(const Ref<From>& source) {
    lua_State* l = source && source->L() ? source->WorkThread() : nullptr;
    if (!l)
        return nullptr;
    if constexpr (std::is_base_of_v<BaseLuaOnStack, From>) {
        return New<To>(l, source->StackPos());
    } else if constexpr (std::is_base_of_v<BaseLuaOnStack, To>) {
        if (source->Refid() == 0)
            return nullptr;
        source->PushOnto(l);
        return New<To>(l, -1);
    } else {
        return New<To>(*source);
    }
}

}
