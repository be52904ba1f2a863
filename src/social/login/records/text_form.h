#pragma once

#include "platform/runtime/runtime.h"

/// The lines that records are logged as.
namespace qx::TextForm {

/// "<label>:<value>" and a line break for each.
inline std::string Lines(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    std::string text;
    for (const auto& [label, value] : entries)
        text.append(label).append(":").append(value.ToString()).append("\n");
    return text;
}

/// The entries of a list, which a script or a message may have left missing or with gaps.
template <class T>
std::vector<Ref<T>> Present(const List<Ref<T>>& list) {
    std::vector<Ref<T>> entries = list ? list.Items() : std::vector<Ref<T>>();
    std::erase(entries, nullptr);
    return entries;
}

}
