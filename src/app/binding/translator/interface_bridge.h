#pragma once

#include "app/binding/lua_base.h"

namespace qx::Vesper {

/// The base of the classes through which a script table implements an interface. Register each with
/// ObjectTranslator::AddInterfaceBridgeCreator and CreateBridge.
class InterfaceBridge : public LuaBase {
public:
    InterfaceBridge(lua_State* L, int index) : LuaBase(L, index) {}

protected:
    /// Calls the table's function of that name with the table, and reads one result as a `resultType`.
    Value CallMethod(const char* name, const Type* resultType = TypeOf<Value>()) const;
    /// The table's field, untyped.
    Value ReadProperty(const char* name) const;

private:
    /// Pushes the message handler, the table and the field, and gives the position of the first.
    int PushField(const EnvScope& scope, const char* name) const;
};

template <class Bridge>
Ref<Object> CreateBridge(lua_State* L, int index) {
    return New<Bridge>(L, index);
}

class EnumeratorBridge final : public InterfaceBridge, public IEnumerator {
public:
    using InterfaceBridge::InterfaceBridge;

    bool MoveNext() override { return CallMethod("MoveNext", TypeOf<bool>()).As<bool>(); }
    Value Current() const override { return ReadProperty("Current"); }
    void Reset() override { CallMethod("Reset"); }
};

}
