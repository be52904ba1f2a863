#pragma once

#include "app/binding/lua_table.h"
#include "foundation/logging/log.h"

namespace qx::ScriptReads {

/// What the work reads from a menu script table; when a read fails (a value of the wrong kind, a world that has
/// closed) the failure is a warning and the result is empty.
template <class Work>
auto Quietly(const Work& work) -> decltype(work()) {
    try {
        return work();
    } catch (const std::exception& error) {
        Log::Warning("A script table could not be read: {}", error.what());
        return decltype(work())();
    }
}

/// The value under the key, empty when the table or the value is missing.
template <class T>
auto Field(const Ref<Vesper::LuaTable>& table, const Value& key) {
    return Quietly([&] { return table ? table->Get<T>(key) : Vesper::Held<T>(); });
}

/// The table that requiring the module gives; none, and a warning, when there is none.
Ref<Vesper::LuaTable> Module(const std::string& path);

}
