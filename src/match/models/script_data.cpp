/*
 * Gives the models one way to look up script tables and report what is missing. RequiredTable and
 * DataRecord both end in TableIn, which raises with the owner and key in its message, while
 * Translate passes a missing text on as none.
 */
#include "match/models/script_data.h"

#include "app/binding/lua_table_utils.h"
#include "app/binding/ui_world.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Models {

namespace {

Ref<LuaTable> TableIn(std::string_view owner, const Ref<LuaTable>& table, const Value& key) {
    Ref<LuaTable> found = table->Get<LuaTable>(key);
    if (!found)
        throw NullReferenceException(fmt::format("{} has no table under \"{}\".", owner, key.ToString()));
    return found;
}

}

Ref<LuaTable> RequiredTable(const Ref<LuaTable>& table, const Value& key) {
    return TableIn("The match data", table, key);
}

// The module is checked before the key, so a missing module and a missing record raise different
// messages.
Ref<LuaTable> DataRecord(std::string_view module, const Value& key) {
    return TableIn(module, DataModule(module), key);
}

Ref<LuaTable> DataModule(std::string_view module) {
    Ref<LuaTable> table = LuaTableUtils::GetVesperTable(module);
    if (!table)
        throw NullReferenceException(fmt::format("The game data {} is not a table.", module));
    return table;
}

// Worded to continue RecordError's sentence: ... in its entry "7", its field "height": ...
FieldError::FieldError(std::string_view field, const std::exception& error)
    : Exception(fmt::format("its field \"{}\": {}", field, error.what())) {}

void RecordError(std::string_view module, const Value& entry, const std::exception& error) {
    // A field error goes on after a comma, any other after a colon. The cast needs the error by
    // reference with its real type intact.
    const bool isOfField = dynamic_cast<const FieldError*>(&error) != nullptr;
    throw Exception(fmt::format("The game data {}, in its entry \"{}\"{} {}", module, entry.ToString(),
                                isOfField ? "," : ":", error.what()));
}

bool HasValue(const Ref<LuaTable>& table, std::string_view key, int value) {
    // An empty optional equals no integer, so a missing key gives false even when the value asked
    // for is 0.
    return table->Get<std::optional<int>>(key) == value;
}

OptionalText Translate(const OptionalText& key) {
    return LuaTableUtils::GetVesperTable("data.Translation")->Get<OptionalText>(key);
}

Ref<LuaTable> NewTable(std::initializer_list<std::pair<const char*, Value>> entries) {
    Ref<LuaTable> table = Vesper::UiWorld::Env()->NewTable();
    for (const auto& [key, value] : entries)
        table->Set(key, value);
    return table;
}

}
