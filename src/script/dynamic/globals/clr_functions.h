#pragma once

#include "platform/lua/lua_api.h"

/// The functions of the global `clr`. One that gets an argument of the wrong kind has no results. Where a type is
/// expected, any other value counts as none.
namespace qx::Assembly2Lua {

/// (value): the value as a userdata, even a number or nil.
int ClrFuncWrap(lua_State* L);
/// (value): the host value behind it, as a script value.
int ClrFuncUnwrap(lua_State* L);
/// (value, type): the converted value as a userdata with that type's members; a userdata of null on failure.
int ClrFuncConvert(lua_State* L);
/// (value, type)
int ClrFuncIs(lua_State* L);
/// (table, element type), (length, element type) or (string), which gives its bytes.
int ClrFuncArray(lua_State* L);
/// (table, key type, value type)
int ClrFuncDict(lua_State* L);
/// (value): a copy of a host list or dictionary, a table itself, or the extra fields of another userdata.
int ClrFuncTable(lua_State* L);
/// (list or dictionary enumerator, previous key). The keys of a list start at 0.
int ClrFuncNext(lua_State* L);
/// (list or dictionary): the three values of a generic `for`.
int ClrFuncPairs(lua_State* L);
/// (value): its environment, which for a host object holds its extra fields.
int ClrFuncEx(lua_State* L);

}
