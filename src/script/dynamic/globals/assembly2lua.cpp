/*
 * Builds the global clr as a tree of Lua tables that grows as scripts index it. A namespace table
 * holds its dotted prefix. Reading a missing field runs ClrMetaIndex, which joins prefix and name,
 * looks for a host type, and stores either the type's wrapper or a deeper namespace table.
 */
#include "script/dynamic/globals/assembly2lua.h"

#include "platform/runtime/reflection/registry.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/state/table_access.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/globals/clr_functions.h"
#include "script/dynamic/types/generic_types.h"

namespace qx::Assembly2Lua {

namespace {

constexpr const char* pathKey = "___path";
constexpr size_t maxTypeParameters = 4;

constexpr luaL_Reg functions[] = {
    {"wrap", HostFunction<ClrFuncWrap>},
    {"unwrap", HostFunction<ClrFuncUnwrap>},
    {"as", HostFunction<ClrFuncConvert>},
    {"is", HostFunction<ClrFuncIs>},
    {"array", HostFunction<ClrFuncArray>},
    {"dict", HostFunction<ClrFuncDict>},
    {"table", HostFunction<ClrFuncTable>},
    {"next", HostFunction<ClrFuncNext>},
    {"pairs", HostFunction<ClrFuncPairs>},
    {"ex", HostFunction<ClrFuncEx>},
    {},
};

// The path is empty for the root and otherwise ends in a dot, so that a name can be appended as it
// is.
void PushNamespace(lua_State* L, std::string_view path) {
    lua_newtable(L);
    Lua::PushText(L, path);
    lua_setfield(L, -2, pathKey);
    PushClrHierarchyMetatable(L);
    lua_setmetatable(L, -2);
}

Ref<ClrTypeWrapper> FindTypeWrapper(const std::string& fullName) {
    std::vector<const Type*> definitions = Registry::GenericDefinitions(fullName);
    std::erase_if(definitions, [](const Type* type) { return type->GenericArguments().size() > maxTypeParameters; });
    return GenericHelper::GetTypeWrapper(Registry::Find(fullName), definitions);
}

/// (namespace table, name). The answer stays in the table, so a name is resolved once.
int ClrMetaIndex(lua_State* L) {
    if (lua_gettop(L) < 2 || !lua_istable(L, 1))
        return 0;
    const std::string name = LuaTransHelper::GetString(L, 2).value_or("");
    // For clr.System.Object, the name System joins the root's empty path and, if it is no type,
    // gives a table with the path "System."; there Object makes "System.Object". The raw read
    // keeps a table without a path from running this function again.
    lua_pushstring(L, pathKey);
    lua_rawget(L, 1);
    const std::string fullName = LuaTransHelper::GetString(L, -1).value_or("") + name;

    if (const Ref<ClrTypeWrapper> wrapper = FindTypeWrapper(fullName))
        LuaUserDataHelper::PushUserData(L, wrapper);
    else
        PushNamespace(L, fullName + ".");
    // A copy is stored and the original stays on top as the result. Later reads find the field and
    // do not reach __index.
    Lua::PushText(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}

}

void PushClrHierarchyMetatable(lua_State* L) {
    if (L && TableAccess::PushRegistryTable(L, "___clrmeta")) {
        lua_pushcfunction(L, HostFunction<ClrMetaIndex>);
        lua_setfield(L, -2, "__index");
    }
}

void Init(lua_State* L) {
    const LuaStateRecover guard(L);
    PushNamespace(L, "");
    // A null library name makes luaL_register fill the table on top. As plain fields, the
    // functions are found before a type lookup.
    luaL_register(L, nullptr, functions);
    LuaUserDataHelper::PushUserDataOfType(L, nullptr, TypeOf<Object>());
    lua_setfield(L, -2, "null");
    LuaTransHelper::SetGlobal(L, "clr");
}

}
