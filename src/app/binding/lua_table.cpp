/*
 * Reads, stores and walks script tables through the Lua stack. Each operation opens an EnvScope,
 * pushes the table from its handle and works on the top of the stack, and the reads convert what
 * they find there. Accesses that may run a metamethod, and the steps of a traversal, go through
 * protected calls, so that a script error comes out as a host exception.
 */
#include "app/binding/lua_table.h"

#include "app/binding/env_scope.h"
#include "platform/lua/protected_access.h"

#include <fmt/format.h>

namespace qx::Vesper {

namespace {

Value ReadTop(const EnvScope& scope, const Type* type) {
    if (!type)
        Value().ThrowIsNot(type);
    // A Nullable is a value type too, but can hold nil: a missing key read as an int raises, and
    // read as an optional int gives none.
    if (lua_isnil(scope.L, -1) && type->IsValueType() && type->Kind() != TypeKind::Nullable)
        throw InvalidCastException("can not assign nil to " + type->FullName());
    return scope.translator.GetObject(scope.L, -1, type);
}

}

bool LuaTable::ContainsKey(const Value& key) const {
    const EnvScope scope(Env());
    PushField(scope, key);
    // A stored false counts as contained, and so does a key that only the metatable's `__index`
    // supplies.
    return !lua_isnil(scope.L, -1);
}

void LuaTable::Set(const Value& key, const Value& value) const {
    const EnvScope scope(Env());
    // The handler goes below the operands, and its index is handed to the protected call.
    const int handler = scope.PushHandler();
    push(scope.L);
    scope.translator.PushAny(scope.L, key);
    scope.translator.PushAny(scope.L, value);
    scope.Check(Lua::ProtectedSet(scope.L, handler));
}

void LuaTable::SetInPath(std::string_view path, const Value& value) const {
    const EnvScope scope(Env());
    const int handler = scope.PushHandler();
    push(scope.L);
    scope.translator.PushAny(scope.L, value);
    scope.Check(Lua::ProtectedSetByPath(scope.L, path, handler));
}

int LuaTable::Length() const {
    const EnvScope scope(Env());
    push(scope.L);
    // lua_objlen ignores `__len`, and in a table with holes it may give the border before any of
    // them.
    return static_cast<int>(lua_objlen(scope.L, -1));
}

void LuaTable::SetMetaTable(const Ref<LuaTable>& metaTable) const {
    const EnvScope scope(Env());
    PushTable(scope);
    metaTable->PushTable(scope);
    lua_setmetatable(scope.L, -2);
}

std::string LuaTable::ToString() const {
    return fmt::format("table :{}", Reference());
}

Value LuaTable::Read(const Value& key, const Type* type) const {
    const EnvScope scope(Env());
    PushField(scope, key);
    return ReadTop(scope, type);
}

Value LuaTable::ReadPath(std::string_view path, const Type* type) const {
    const EnvScope scope(Env());
    const int handler = scope.PushHandler();
    push(scope.L);
    scope.Check(Lua::ProtectedGetByPath(scope.L, path, handler));
    return ReadTop(scope, type);
}

void LuaTable::Traverse(const Type* keyType, const Type* valueType, const PairAction& action) const {
    const EnvScope scope(Env());
    lua_State* const L = scope.L;
    const int handler = scope.PushHandler();
    // If the handler is at 5, the table is at 6, the current key at 7 and its value at 8. The nil
    // pushed below is the key that starts a traversal.
    const int table = handler + 1;
    const int key = handler + 2;
    push(L);
    lua_pushnil(L);
    while (true) {
        // The action may add keys, after which `next` can fail.
        lua_settop(L, key);
        lua_pushvalue(L, table);
        // `next` uses up this copy of the table and the previous key, and leaves the new pair in
        // their place, or nil at `key` after the last pair.
        lua_insert(L, key);
        scope.Check(Lua::ProtectedNext(L, handler));
        if (lua_isnil(L, key))
            return;
        if (scope.translator.Assignable(L, key, keyType))
            action(scope.translator.GetObject(L, key, keyType),
                   valueType ? scope.translator.GetObject(L, key + 1, valueType) : Value());
    }
}

void LuaTable::PushField(const EnvScope& scope, const Value& key) const {
    push(scope.L);
    scope.translator.PushAny(scope.L, key);
    // No handler is pushed here: a failure raises an Exception that names the key, with the error
    // text from the stack.
    if (!Lua::ProtectedGet(scope.L))
        throw Exception(fmt::format("get field [{}] error:{}", key.ToString(), scope.translator.ErrorText(scope.L)));
}

void LuaTable::PushTable(const EnvScope& scope) const {
    push(scope.L);
    RequireTableOnTop(scope.L);
}

}
