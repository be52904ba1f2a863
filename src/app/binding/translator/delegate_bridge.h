#pragma once

#include "app/binding/lua_base.h"

namespace qx::Vesper {

/// A script function as the host calls it: the target of delegates, and the content of patch slots. A function has at
/// most one bridge at a time (ObjectTranslator::CreateDelegateBridge). Any thread may call it.
class DelegateBridge final : public LuaBase, public IPatch {
public:
    DelegateBridge(lua_State* L, int index) : LuaBase(L, index, true) {}

    using LuaBase::Reference;

    /// The same delegate for as long as anything holds it. Call it under the environment's lock.
    Value GetDelegateByType(const Type* delegateType);

    Value RunPatch(const Method& method, std::span<Value> args) override;

    /// Calls the function as the method, with the receivers that precede the method's own arguments. Out parameters
    /// are not passed, and a parameter array is spread. The function returns the result and then the new value of
    /// each parameter that is passed by reference.
    Value Invoke(const Method& signature, std::span<Value> args) const;

private:
    std::vector<std::pair<const Type*, Weak<DelegateObject>>> bindTo;
};

}
