#include "platform/runtime/strings.h"

#include <fmt/format.h>
#include <utf8.h>

#include <algorithm>
#include <charconv>

namespace qx::Strings {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

/// Takes the first code point off the text; a bad sequence costs one byte.
char32_t TakeCodePoint(std::string_view& text) {
    auto position = text.begin();
    uint32_t codePoint = 0;
    const bool isValid = utf8::internal::validate_next(position, text.end(), codePoint) == utf8::internal::UTF8_OK;
    text.remove_prefix(isValid ? position - text.begin() : 1);
    return isValid ? codePoint : replacementCharacter;
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

template <class Number>
std::optional<Number> TryParseReal(std::string_view text) {
    text = Trim(text);
    if (text == "NaN" || text == "Infinity" || text == "-Infinity")
        return TryParse<Number>(text);
    if (text.find_first_not_of("0123456789+-.,eE") != std::string_view::npos || text.starts_with(','))
        return std::nullopt;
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
    return number == 0 ? "0" : fmt::format("{:.{}G}", number, digits);
}

}

std::vector<std::string> Split(std::string_view text, std::string_view separators, EmptyFields emptyFields) {
    std::vector<std::string> fields;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start || emptyFields == EmptyFields::Keep)
            fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

bool Contains(std::string_view text, std::string_view wanted) {
    return text.find(wanted) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t found = 0; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

int StableHash(std::string_view text) {
    uint32_t hash = 2166136261U;
    for (const char c : text)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619U;
    return static_cast<int>(hash);
}

std::string ValidUtf8(std::string_view bytes) {
    return utf8::is_valid(bytes.begin(), bytes.end()) ? std::string(bytes) : FromCodePoints(ToCodePoints(bytes));
}

std::u16string ToUtf16(std::string_view text) {
    const std::string valid = ValidUtf8(text);
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::u32string codePoints;
    for (size_t i = 0; i < units.size(); ++i) {
        const bool isPair = (units[i] & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00;
        codePoints +=
            static_cast<char32_t>(isPair ? 0x10000 + ((units[i] & 0x3FF) << 10 | (units[i + 1] & 0x3FF)) : units[i]);
        i += isPair;
    }
    return FromCodePoints(codePoints);
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty())
        codePoints += TakeCodePoint(text);
    return codePoints;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        const bool isValid = codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
        utf8::unchecked::append(isValid ? codePoint : replacementCharacter, std::back_inserter(text));
    }
    return text;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty())
        length += TakeCodePoint(text) > 0xFFFF ? 2 : 1;
    return length;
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

std::string FromDouble(double number) {
    return General(number, 15);
}

std::string FromFloat(float number) {
    return General(number, 7);
}

}
