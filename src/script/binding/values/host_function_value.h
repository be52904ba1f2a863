#pragma once

#include "script/binding/values/base_lua.h"

namespace qx {

/// A host function as a value: pushed, it is the function itself, which a script calls like any other. It belongs to
/// no state, and so serves every one.
class HostFunctionValue final : public BaseLua {
public:
    explicit HostFunctionValue(lua_CFunction function) : function(function) {}

    lua_CFunction Function() const { return function; }

    void PushOnto(lua_State* l) override;
    bool Equals(const Value& other) const override;
    int GetHashCode() const override;
    std::string ToString() const override { return "host function"; }

private:
    const lua_CFunction function;
};

}
