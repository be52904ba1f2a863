#include "app/binding/translator/interface_bridge.h"

#include "app/binding/env_scope.h"
#include "platform/lua/protected_access.h"

namespace qx::Vesper {

Value InterfaceBridge::CallMethod(const char* name, const Type* resultType) const {
    const RecursionGuard nesting;
    const EnvScope scope(Env());
    const int handler = PushField(scope, name);
    if (!lua_isfunction(scope.L, -1)) {
        lua_pushfstring(scope.L, "no such function %s", name);
        scope.Check(false);
    }
    lua_pushvalue(scope.L, handler + 1);
    scope.Check(lua_pcall(scope.L, 1, 1, handler) == 0);
    return scope.translator.GetObject(scope.L, -1, resultType);
}

Value InterfaceBridge::ReadProperty(const char* name) const {
    const EnvScope scope(Env());
    PushField(scope, name);
    return scope.translator.GetObject(scope.L, -1);
}

int InterfaceBridge::PushField(const EnvScope& scope, const char* name) const {
    const int handler = scope.PushHandler();
    push(scope.L);
    lua_pushvalue(scope.L, -1);
    lua_pushstring(scope.L, name);
    scope.Check(Lua::ProtectedGet(scope.L, handler));
    return handler;
}

}
