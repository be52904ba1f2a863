#pragma once

struct lua_State;

namespace qx::Assembly2Lua {

/// Installs the global `clr`: host types by their dotted names, `null`, and the functions that make and take apart
/// host values. A name that is no type gives a namespace table, never nil.
void Init(lua_State* L);

/// Pushes the state's metatable of namespace tables, made when it is missing. Does nothing for no state.
void PushClrHierarchyMetatable(lua_State* L);

}
