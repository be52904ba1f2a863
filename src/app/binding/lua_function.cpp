/*
 * Calls a script function through an InvokeSession, changes its environment on the stack, and
 * turns it into a delegate.
 */
#include "app/binding/lua_function.h"

#include "app/binding/invoke_session.h"

#include <fmt/format.h>

namespace qx::Vesper {

Array<Value> LuaFunction::Call(std::span<const Value> args, std::span<const Type* const> returnTypes) const {
    // Declared before the session, so it is destroyed after it.
    InvokeSession::Nesting nesting;
    InvokeSession session(*this, args.size(), nesting);
    for (const Value& argument : args)
        session.InParam(argument);
    session.Invoke(LUA_MULTRET);
    // Types {null, int} become {int}, so the first result is read as an int. An empty list is
    // tested first, because it has no entry 0.
    return session.Results(returnTypes.subspan(!returnTypes.empty() && !returnTypes[0] ? 1 : 0));
}

void LuaFunction::SetEnv(const Ref<LuaTable>& env) const {
    const EnvScope scope(Env());
    push(scope.L);
    env->push(scope.L);
    RequireTableOnTop(scope.L);
    // The function lies just below the table, which this call pops.
    lua_setfenv(scope.L, -2);
}

std::string LuaFunction::ToString() const {
    return fmt::format("function :{}", Reference());
}

Value LuaFunction::ToDelegate(const Type* type) const {
    if (!type)
        Value().ThrowIsNot(type);
    if (!type->IsDelegate())
        throw InvalidOperationException(type->Name() + " is not a delegate type");
    return ConvertTo(type);
}

}
