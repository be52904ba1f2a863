#pragma once

#include "script/binding/values/base_lua.h"
#include "script/dynamic/model/fields_provider.h"

namespace qx {

/// A table as a dictionary. It reads and writes through the handle, so the view of a raw table is raw.
class LuaTableFieldsProvider : public BaseFieldsProvider {
public:
    explicit LuaTableFieldsProvider(Ref<BaseLua> tab) : _Tab(std::move(tab)) {}

    /// The length of the array part; 0 when there is no table.
    int ArrLength() const;

protected:
    Ref<FieldEnumerator> GetEnumeratorImp() override;
    Value SetValueImp(const Value& key, const Value& value) override;
    Value GetValueImp(const Value& key) override { return _Tab->GetFieldImp(key); }

    Ref<BaseLua> _Tab;
};

/// The enumerators go in the order of `next`, and yield nothing for no state or a value that is not a table.
class LuaTableHelper {
public:
    static Ref<FieldEnumerator> GetTableEnumerator(lua_State* l, const Value& tab);
    static Ref<FieldEnumerator> GetOnStackTableEnumerator(lua_State* l, int index);
    static Ref<FieldEnumerator> GetEmptyTableEnumerator();

    static void ClearTable(lua_State* l, int index);
};

}
