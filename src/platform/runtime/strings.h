#pragma once

#include "platform/runtime/value.h"

#include <vector>

/// Text is UTF-8, and nothing here depends on the locale. Host code formats with fmt::format.
namespace qx::Strings {

enum class EmptyFields { Keep, Drop };

/// Cuts at each of the separator characters.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               EmptyFields emptyFields = EmptyFields::Keep);
std::string_view Trim(std::string_view text);
/// These three know ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool Contains(std::string_view text, std::string_view wanted);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// The same on every run and machine.
int StableHash(std::string_view text);

/// Bad sequences become U+FFFD, here and in the conversions below.
std::string ValidUtf8(std::string_view bytes);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);
/// The length that scripts see.
int Utf16Length(std::string_view text);

/// An optional sign and decimal digits, with white space around them; none when malformed or out of range.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<uint64_t> TryParseUInt64(std::string_view text);
/// A decimal number with "." and an optional exponent; "," may group the whole digits. Also "NaN" and "Infinity".
std::optional<double> TryParseDouble(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
/// "true" or "false" in any letter case.
std::optional<bool> TryParseBool(std::string_view text);
/// These raise where the Try forms give none.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

/// 15 and 7 significant digits, in the form "1E+15" or "1E-05" when very large or small.
std::string FromDouble(double number);
std::string FromFloat(float number);

/// Fills in "{0}", "{1,-8}" and "{2:F2}"; "{{" is a brace. Number formats are F, N, D, X and P with a count of digits,
/// and patterns such as "0.00" or "#.##". A malformed format or a missing argument raises.
std::string Format(std::string_view format, std::span<const Value> args);
std::string Format(std::string_view format, std::initializer_list<Value> args);
/// One value by one of the formats above, or a DateTime by its own.
std::string FormatValue(const Value& value, std::string_view format);

}
