/*
 * Builds the `__index` and `__newindex` closures of a type, and runs host functions from Lua. A
 * closure carries its lookup tables as upvalues and tries them in turn; last it calls the base
 * type's closure, which can do the same one level up. The host functions started here go through
 * Run, which records the calling thread until the function returns or throws.
 */
#include "platform/lua/index_closures.h"

#include <utility>

namespace qx::Lua {

constinit thread_local lua_State* Detail::callingThread = nullptr;

namespace {

// These are the numbers that lua_upvalueindex takes, so PushClosure must push in this order. The
// last one doubles as the count.
enum Upvalue { Members = 1, Fields, Indexer, Base, Closures, BaseClosure };

int Run(lua_State* L, const void* function) {
    const Detail::Calling calling(L);
    return (*static_cast<const NativeFunction*>(function))(L);
}

int RunUpvalue(lua_State* L) {
    return Run(L, lua_touserdata(L, lua_upvalueindex(1)));
}

/// Pushes what the table has under the key, and gives its type.
int PushEntry(lua_State* L, Upvalue table) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(table));
    return lua_type(L, -1);
}

int RunIndexer(lua_State* L) {
    const void* indexer = lua_touserdata(L, lua_upvalueindex(Indexer));
    return indexer ? Run(L, indexer) : keyNotHandled;
}

/// Passes the first arguments on to the base type's closure; false when there is none.
bool AskBase(lua_State* L, int arguments, int results) {
    if (lua_isnil(L, lua_upvalueindex(BaseClosure))) {
        if (lua_isnil(L, lua_upvalueindex(Base)))
            return false;
        // The first miss that gets here stores the base closure in its own upvalue, and later ones
        // skip the lookup.
        lua_pushvalue(L, lua_upvalueindex(Base));
        lua_gettable(L, lua_upvalueindex(Closures));
        lua_replace(L, lua_upvalueindex(BaseClosure));
    }
    lua_pushvalue(L, lua_upvalueindex(BaseClosure));
    // The copies go by absolute position, since failed lookups have left their nils above the
    // arguments.
    for (int position = 1; position <= arguments; ++position)
        lua_pushvalue(L, position);
    lua_call(L, arguments, results);
    return true;
}

int Index(lua_State* L) {
    lua_settop(L, 2);
    const int kind = PushEntry(L, Members);
    if (kind == LUA_TLIGHTUSERDATA)
        return Run(L, lua_touserdata(L, -1));
    if (kind != LUA_TNIL || (lua_istable(L, lua_upvalueindex(Fields)) && PushEntry(L, Fields) != LUA_TNIL))
        return 1;
    if (const int results = RunIndexer(L); results != keyNotHandled)
        return results;
    return AskBase(L, 2, 1) ? 1 : 0;
}

int NewIndex(lua_State* L) {
    lua_settop(L, 3);
    if (PushEntry(L, Members) == LUA_TLIGHTUSERDATA)
        return Run(L, lua_touserdata(L, -1));
    // A member that is no accessor does not stop a store, which goes on to the indexer and then to
    // the base closure. Once that has been called, no error is raised here.
    if (RunIndexer(L) != keyNotHandled || AskBase(L, 3, 0))
        return 0;
    return luaL_error(L, "cannot set %s, no such field", lua_isstring(L, 2) ? lua_tostring(L, 2) : luaL_typename(L, 2));
}

void PushClosure(lua_State* L, lua_CFunction function, const IndexParts& parts) {
    const auto pushPart = [L](int position) { position ? lua_pushvalue(L, position) : lua_pushnil(L); };
    Reserve(L, BaseClosure);
    pushPart(parts.members);
    pushPart(parts.fields);
    lua_pushlightuserdata(L, const_cast<NativeFunction*>(parts.indexer));
    pushPart(parts.base);
    pushPart(parts.closures);
    lua_pushnil(L);
    lua_pushcclosure(L, function, BaseClosure);
}

}

lua_State* Detail::CallingThreadOf(lua_State* state, lua_State* thread) {
    // Threads of one Lua world share a registry, so a different address means that the running
    // call belongs to another world, and its thread must not be used here.
    return lua_topointer(thread, LUA_REGISTRYINDEX) != lua_topointer(state, LUA_REGISTRYINDEX) ? state : thread;
}

void PushFunction(lua_State* L, const NativeFunction& function) {
    PushAccessor(L, function);
    lua_pushcclosure(L, RunUpvalue, 1);
}

void PushAccessor(lua_State* L, const NativeFunction& accessor) {
    lua_pushlightuserdata(L, const_cast<NativeFunction*>(&accessor));
}

void PushIndexClosure(lua_State* L, const IndexParts& parts) {
    PushClosure(L, Index, parts);
}

void PushNewIndexClosure(lua_State* L, const IndexParts& parts) {
    PushClosure(L, NewIndex, parts);
}

bool PushMembersOf(lua_State* L, int index) {
    const lua_CFunction function = lua_tocfunction(L, index);
    // The function is compared first, so that nothing is pushed for a foreign closure.
    return (function == Index || function == NewIndex) && lua_getupvalue(L, index, Members);
}

}
