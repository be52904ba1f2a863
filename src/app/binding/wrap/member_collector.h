#pragma once

#include "app/binding/wrap/method_wrap.h"

namespace qx::Vesper {

/// The absolute stack positions of the tables that make up a type.
struct MemberTables {
    int metatable;
    /// The methods and getters of objects.
    int members;
    int setters;
    /// The class table.
    int classFields;
    int classGetters;
    int classSetters;
};

/// Enters the members that a type declares itself into its tables: first the public ones, and the others if a script
/// asks for them.
class MemberCollector {
public:
    enum class Visibility { Public, NonPublic };

    MemberCollector(ObjectTranslator& translator, lua_State* L, const Type& type, MemberTables tables,
                    Visibility visibility);

    void AddFunctions() const;
    /// Constants, and the members of an enumeration, are stored by value. Reading them may build other types.
    void AddConstants() const;

private:
    bool IsWanted(bool isPublic) const { return isPublic == (visibility == Visibility::Public); }

    void AddFields() const;
    void AddProperties() const;
    void AddEvents() const;
    void AddMethods() const;
    void AddPatchSlots() const;

    void StoreTop(int table, std::string_view name) const;
    void StoreFunction(int table, std::string_view name, const Lua::NativeFunction& function) const;
    void StoreAccessor(int table, std::string_view name, const Lua::NativeFunction& accessor) const;

    CallRules rules;
    lua_State* L;
    const Type& type;
    MemberTables tables;
    Visibility visibility;
};

}
