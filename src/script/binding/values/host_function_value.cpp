/*
 * Pushes, compares and hashes a host function by its pointer alone, so two values over the same
 * function are equal and hash alike.
 */
#include "script/binding/values/host_function_value.h"

#include <functional>

namespace qx {

void HostFunctionValue::PushOnto(lua_State* l) {
    Lua::Reserve(l, 1);
    lua_pushcfunction(l, function);
}

bool HostFunctionValue::Equals(const Value& other) const {
    const auto* twin = dynamic_cast<const HostFunctionValue*>(other.AsObject());
    return twin && twin->function == function;
}

int HostFunctionValue::GetHashCode() const {
    return static_cast<int>(std::hash<lua_CFunction>()(function));
}

}
