/*
 * Shuffles a list in place and converts Lua tables to engine values, giving a fallback where a
 * table is missing or unreadable.
 */
#include "match/models/utils.h"

#include <chrono>
#include <random>

namespace qx {

namespace {

// Calls read only when there is a table. Just Exception and its subclasses lead to the fallback;
// anything else passes through.
template <class T, class Read>
T ReadOr(const Ref<Vesper::LuaTable>& table, T fallback, const Read& read) {
    try {
        return table ? read() : fallback;
    } catch (const Exception&) {
        return fallback;
    }
}

template <class T>
T TripleOr(const Ref<Vesper::LuaTable>& table, T fallback) {
    // One unreadable entry drops all three, so the result is never a mix of table and fallback.
    return ReadOr(table, fallback, [&] { return T{table->Get<float>(1), table->Get<float>(2), table->Get<float>(3)}; });
}

}

void Utils::Shuffle(const Ref<IList>& list) {
    std::mt19937_64 generator(std::chrono::steady_clock::now().time_since_epoch().count());
    // A missing list counts as empty and is left alone.
    for (int i = 0, count = list ? list->Count() : 0; i < count; ++i) {
        const int j = std::uniform_int_distribution(0, count - 1)(generator);
        const Value item = list->get_Item(i);
        list->set_Item(i, list->get_Item(j));
        list->set_Item(j, item);
    }
}

Engine::Color Utils::LuaTableToColor(const Ref<Vesper::LuaTable>& table) {
    return TripleOr(table, Engine::Color::white());
}

Engine::Vector3 Utils::LuaTableToVector3(const Ref<Vesper::LuaTable>& table) {
    return TripleOr(table, Engine::Vector3::zero());
}

Array<std::optional<std::string>> Utils::LuaTableToStringArray(const Ref<Vesper::LuaTable>& table) {
    using Texts = Array<std::optional<std::string>>;
    return ReadOr(table, Texts(nullptr), [&] {
        // Filled locally, so a failure halfway gives none and not a partial array.
        Texts texts(table->Length());
        for (int i = 0; i < texts.Length(); ++i)
            texts[i] = table->Get<std::optional<std::string>>(i + 1);
        return texts;
    });
}

}
