#pragma once

#include "app/binding/wrap/method_wrap.h"

/// The functions through which scripts reach one type's members other than methods. Getters, setters and indexers
/// are accessors for the index closures. All are kept by the translator.
namespace qx::Vesper::MemberWraps {

const Lua::NativeFunction& FieldGetter(CallRules rules, const Field& field);
const Lua::NativeFunction& FieldSetter(CallRules rules, const Field& field);
const Lua::NativeFunction& PropertyGetter(CallRules rules, const Method& getter);
const Lua::NativeFunction& PropertySetter(CallRules rules, const Method& setter);

/// Whether the method is "get_Item" or "set_Item" with an index that cannot be a text, and so cannot be mistaken for
/// a member's name.
bool IsIndexer(const Method& method);
/// Tries the type's public indexers of that name in turn; null when it has none.
const Lua::NativeFunction* Indexer(CallRules rules, const Type& type, std::string_view name);

/// Takes the target unless the event is static, then "+" or "-", then the handler.
const Lua::NativeFunction& GetEventWrap(CallRules rules, const Type& type, const EventInfo& event);
/// The `__call` of the class table.
const Lua::NativeFunction& GetConstructorWrap(CallRules rules, const Type& type);
/// `__CastFrom`: a number or a member's name as a value of the enumeration.
const Lua::NativeFunction& EnumCast(CallRules rules, const Type& type);

/// Pushes the function in a patch slot, or nil.
void PushPatch(ObjectTranslator& translator, lua_State* L, const PatchSlot& slot);
/// Puts the function at `index` into the slot; any other value empties it.
void StorePatch(ObjectTranslator& translator, lua_State* L, int index, PatchSlot& slot);

}
