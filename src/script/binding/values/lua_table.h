#pragma once

#include "script/binding/state/table_access.h"
#include "script/binding/values/lua_table_helper.h"

namespace qx {

/// What a table handle adds to `Base`, which says how the table is reached. An access through a handle that has no
/// table logs an info line, and gives null or false. A failing metamethod or a key that cannot be one raises.
template <class Base>
class TableHandle : public Base {
public:
    Value GetFieldImp(const Value& key) override;
    bool SetFieldImp(const Value& key, const Value& value) override;
    std::string ToString() const override;

    /// The same view for as long as somebody holds it.
    Ref<LuaTableFieldsProvider> FieldsProvider();

protected:
    /// How one of the four classes behaves, and what it calls itself.
    struct Form {
        TableAccess::Metamethods metamethods;
        const char* name;
        const char* logName;
    };

    using Base::Base;
    virtual Form GetForm() const = 0;

private:
    /// Null, after the info line, when there is no table.
    lua_State* ThreadForAccess() const;

    Weak<LuaTableFieldsProvider> _FieldsProvider;
};

/// A table that is held by a registry reference.
class HeldTable : public TableHandle<BaseLua> {
public:
    /// A new, empty table.
    explicit HeldTable(lua_State* l);
    /// Without a reference unless the value is a table.
    HeldTable(lua_State* l, int stackpos) : TableHandle(l) { ReferIf(LUA_TTABLE, stackpos); }
    /// Shares the other's reference.
    explicit HeldTable(const BaseLua& twin) { ShareReference(twin); }
};

/// A view of a table on the stack.
class ViewedTable : public TableHandle<BaseLuaOnStack> {
public:
    /// Pushes a new, empty table, which the caller pops.
    explicit ViewedTable(lua_State* l);
    ViewedTable(lua_State* l, int stackpos) : TableHandle(l, stackpos) {}
};

namespace LuaWrap {

class LuaTable final : public HeldTable {
    using HeldTable::HeldTable;
    Form GetForm() const override { return {TableAccess::Metamethods::Apply, "LuaTable", "luatable"}; }
};

}

class LuaRawTable final : public HeldTable {
    using HeldTable::HeldTable;
    Form GetForm() const override { return {TableAccess::Metamethods::Skip, "LuaRawTable", "luatable raw"}; }
};

class LuaOnStackTable final : public ViewedTable {
    using ViewedTable::ViewedTable;
    Form GetForm() const override { return {TableAccess::Metamethods::Apply, "LuaTableOnStack", "luatable on stack"}; }
};

class LuaOnStackRawTable final : public ViewedTable {
    using ViewedTable::ViewedTable;
    Form GetForm() const override {
        return {TableAccess::Metamethods::Skip, "LuaTableRawOnStack", "luatable raw on stack"};
    }
};

extern template class TableHandle<BaseLua>;
extern template class TableHandle<BaseLuaOnStack>;

}
