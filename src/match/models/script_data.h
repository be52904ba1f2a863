#pragma once

#include "app/binding/lua_table.h"
#include "platform/runtime/stored_property.h"

// What the models share for reading the scripts' tables. A model raises when a number, boolean or table that it needs
// is missing, while a missing text stays none.
namespace qx::CoreGame::UI::Models {

using Vesper::LuaTable;
using OptionalText = std::optional<std::string>;

inline bool IsEmpty(const OptionalText& text) {
    return !text || text->empty();
}

/// The table under the key; raises when there is none, naming the key.
Ref<LuaTable> RequiredTable(const Ref<LuaTable>& table, const Value& key);
/// The same for a record of a data module, such as "data.Coach".
Ref<LuaTable> DataRecord(std::string_view module, const Value& key);
/// Whether an optional integer is there and has that value.
bool HasValue(const Ref<LuaTable>& table, std::string_view key, int value);
/// The text that "data.Translation" has under the key.
OptionalText Translate(const OptionalText& key);

/// A new table of the menus' world. A null value makes no entry.
Ref<LuaTable> NewTable(std::initializer_list<std::pair<const char*, Value>> entries = {});

/// A key of a script table, and the property that it fills.
template <class Model, class T>
struct KeyedProperty {
    const char* key;
    void (Model::*set)(T);
};

/// Reads the keys in order.
template <class T, class Model>
void ReadProperties(Model& model, const Ref<LuaTable>& table,
                    std::type_identity_t<std::initializer_list<KeyedProperty<Model, T>>> properties) {
    for (const auto& [key, set] : properties)
        (model.*set)(table->Get<T>(key));
}

}
