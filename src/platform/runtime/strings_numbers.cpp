/*
 * Turns text into numbers and booleans and numbers back into text. Each TryParse function trims
 * the text and gives an empty optional for anything it can't read whole; the Parse functions call
 * these and raise FormatException instead. Real numbers first pass a filter for spelling and
 * commas, then share the integers' parser. Nothing here keeps state.
 */
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qx::Strings {

namespace {

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes no leading plus, so one is removed; "+-5" keeps its plus and fails
    // instead of passing as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number has to use up all of the text: "12a" stops at the "a" and gives nothing, as does
    // a number too large for the type.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

template <class Number>
std::optional<Number> TryParseReal(std::string_view text) {
    text = Trim(text);
    // std::from_chars would also read spellings such as "inf" or "nan", so only these three get
    // past the letter check below.
    if (text == "NaN" || text == "Infinity" || text == "-Infinity")
        return TryParse<Number>(text);
    if (text.find_first_not_of("0123456789+-.,eE") != std::string_view::npos || text.starts_with(','))
        return std::nullopt;
    // Commas are dropped from the whole part only: "1,234.5" is read as 1234.5, while "1.2,3"
    // keeps its comma and fails.
    const size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    return TryParse<Number>(Replace(text.substr(0, wholeEnd), ",", "") + std::string(text.substr(wholeEnd)));
}

template <class Number>
Number Required(std::optional<Number> number, std::string_view text) {
    if (!number)
        throw FormatException(fmt::format("\"{}\" is not a number of the kind required.", text));
    return *number;
}

std::string General(double number, int digits) {
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so it prints without a sign.
    return number == 0 ? "0" : fmt::format("{:.{}G}", number, digits);
}

}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParse<int>(text);
}

std::optional<int64_t> TryParseInt64(std::string_view text) {
    return TryParse<int64_t>(text);
}

std::optional<uint64_t> TryParseUInt64(std::string_view text) {
    return TryParse<uint64_t>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return TryParseReal<double>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return TryParseReal<float>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    const bool isTrue = EqualsIgnoringCase(Trim(text), "true");
    return isTrue || EqualsIgnoringCase(Trim(text), "false") ? std::optional(isTrue) : std::nullopt;
}

int ParseInt(std::string_view text) {
    return Required(TryParseInt(text), text);
}

float ParseFloat(std::string_view text) {
    return Required(TryParseFloat(text), text);
}

double ParseDouble(std::string_view text) {
    return Required(TryParseDouble(text), text);
}

std::string FromDouble(double number) {
    return General(number, 15);
}

std::string FromFloat(float number) {
    // Seven digits hide what widening to double adds: 0.1f prints as "0.1", not
    // "0.100000001490116".
    return General(number, 7);
}

}
