#pragma once

#include "platform/runtime/collections/dictionary.h"
#include "platform/runtime/collections/list.h"

/// Strict JSON for the host's own files and messages, as host values.
namespace qx::Json {

using Map = Dictionary<std::string, Value>;
using Items = List<Value>;

/// Objects become Maps in their written order and arrays Items; whole numbers are 64-bit integers and others doubles.
/// Malformed or too deeply nested text raises FormatException.
/// Of a repeated key the first value counts, and `onRepeatedKey` hears of each further one.
Value Parse(std::string_view text, const std::function<void(const std::string&)>& onRepeatedKey = nullptr);

/// Compact text of null, booleans, numbers, texts, lists, arrays and dictionaries; an enumeration is its number and
/// anything else its text. A value that contains itself raises.
std::string Write(const Value& value);

}
