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
/// The table of a data module, such as "data.HomeShirt"; raises, naming the module, when it gives none.
Ref<LuaTable> DataModule(std::string_view module);

/// An error met while reading one field of a record: it names the field, and RecordError adds the record.
class FieldError : public Exception {
public:
    FieldError(std::string_view field, const std::exception& error);
};

/// Reads one field of a record. Whatever it raises (a value that is missing, of the wrong type, or that the table
/// raises on being read) raises again as a FieldError that names the field.
template <class Read>
decltype(auto) ReadField(std::string_view field, Read&& read) {
    try {
        return read();
    } catch (const FieldError&) {
        throw;
    } catch (const std::exception& error) {
        throw FieldError(field, error);
    }
}

/// One field of a record, read through ReadField.
template <class T>
T FieldOf(const Ref<LuaTable>& table, const char* key) {
    return ReadField(key, [&] { return table->Get<T>(key); });
}

/// Raises the error met while building a model of the entry of a data module again, naming the module, the entry
/// and, when the error came from ReadField, the field. Call inside a catch block.
[[noreturn]] void RecordError(std::string_view module, const Value& entry, const std::exception& error);

/// Builds a model of the entry of a data module; an error names the module, the entry and the field.
template <class Build>
decltype(auto) FromRecord(std::string_view module, const Value& entry, Build&& build) {
    try {
        return build();
    } catch (const std::exception& error) {
        RecordError(module, entry, error);
    }
}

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
