#pragma once

#include "app/binding/translator/object_translator.h"

/// The metamethods and functions that the binding implements itself.
namespace qx::Vesper::StaticLuaCallbacks {

struct Callback {
    const char* name;
    /// Names the callback in a host error.
    const char* label;
    int (*function)(ObjectTranslator& translator, lua_State* L);
};

/// Stores each under its name in the table at that absolute position.
void Register(ObjectTranslator& translator, lua_State* L, int table, std::span<const Callback> callbacks);

/// `__tostring`, and as the type needs them `__gc`, `__pairs`, `__band` and `__bor`.
void SetCommonMetamethods(ObjectTranslator& translator, lua_State* L, int metatable, const Type& type);
/// These two fill the table on top of the stack, and leave their working tables above it.
void FillArrayMetatable(ObjectTranslator& translator, lua_State* L);
void FillDelegateMetatable(ObjectTranslator& translator, lua_State* L);

/// Makes the registry's tables of index closures, which build a type when they are first asked for it.
void CreateIndexTables(ObjectTranslator& translator, lua_State* L);

/// Fills the global `vesper`.
void OpenVesperTable(ObjectTranslator& translator, lua_State* L);

}
