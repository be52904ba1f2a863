#pragma once

#include "platform/runtime/json.h"
#include "platform/runtime/runtime.h"

/// Records as JSON objects whose members are named as their public fields. Errors name members, but never quote
/// their values, which may be credentials.
namespace qx::RecordJson {

/// Raises unless the text is one JSON object.
Json::Map ParseObject(std::string_view json);

/// A parsed value as that type. Members without a field are skipped, and null is an empty text, an empty list or no
/// record. A value of another kind, or a number that does not fit, raises.
Value FromJson(const Value& parsed, const Type* type, std::string_view memberName);

template <class T>
Ref<T> Read(std::string_view json) {
    return FromJson(ParseObject(json), TypeOf<T>(), {}).template As<Ref<T>>();
}

void LogUnreadable(const std::exception& error);

/// As Read, but a text that cannot be read is logged and gives a new, empty record.
template <class T>
Ref<T> ReadOrEmpty(std::string_view json) {
    try {
        return Read<T>(json);
    } catch (const std::exception& error) {
        LogUnreadable(error);
        return New<T>();
    }
}

/// Raises for a missing member too.
template <class T>
T Member(const Json::Map& members, const std::string& name) {
    return FromJson(members[name], TypeOf<T>(), name).template As<T>();
}

std::string Write(const Ref<Object>& record);

}
