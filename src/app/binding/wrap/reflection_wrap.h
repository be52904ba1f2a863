#pragma once

#include "app/binding/translator/object_translator.h"

/// How a host type looks to scripts: the metatable of its objects, and its class table under `CS`.
namespace qx::Vesper::Utils {

/// The registry's tables from a type object to its index closures, which the closures of its subclasses fall back on.
struct IndexTables {
    const char* reads;
    const char* stores;
};
constexpr IndexTables objectIndexTables{"LuaIndexs", "LuaNewIndexs"};
constexpr IndexTables classIndexTables{"LuaClassIndexs", "LuaClassNewIndexs"};

/// Fills the type's empty metatable and class table with its public members and nested types, and puts the class
/// table in its place.
void ReflectionWrap(ObjectTranslator& translator, lua_State* L, const Type* type);
/// Adds the members and nested types that are not public.
void MakePrivateAccessible(ObjectTranslator& translator, lua_State* L, const Type* type);

/// Gives the metatable at `metatable` an `__index` and a `__newindex` over those parts, which fall back on `base`.
void SetIndexClosures(ObjectTranslator& translator, lua_State* L, int metatable, Lua::IndexParts reads,
                      Lua::IndexParts stores, const Type* base, IndexTables tables);

/// Stores the type's class table under `CS`, at the path that the name gives.
void SetCSTable(ObjectTranslator& translator, lua_State* L, const Type* type, std::string_view name);

}
