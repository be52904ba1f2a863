/*
 * Builds text from a format with numbered items in braces. Format copies plain text and hands each
 * item to FormatItem, which picks the argument, has FormatValue write it and pads the result.
 * Numbers with a format go on to FormatNumber, which treats it as a letter with an optional digit
 * count or else passes it to ByPattern. Decimal output from both ends in Fixed, where rounding,
 * sign, leading zeros and grouping are settled.
 */
#include "platform/runtime/host_types.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qx::Strings {

namespace {

// Limits the count after a format letter and the decimals of a pattern.
constexpr int maxDigits = 99;
// Widths must stay below this in both directions. FormatItem also uses it for a width that does
// not parse, so that the same check rejects it.
constexpr int maxWidth = 10'000;

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw FormatException(fmt::format("The format \"{}\" is not valid.", format));
}

/// Halves round away from zero, as they look in the number's own text.
std::string Fixed(double number, int decimals, int wholeDigits = 1, bool isGrouped = false) {
    // 1.005 is stored slightly below its text; the nudge lifts it over the half, so two decimals
    // give "1.01". From 1e14 on the number is used as it is, because the nudge would grow into its
    // whole digits.
    const double nudged = std::abs(number) * (1 + 4 * std::numeric_limits<double>::epsilon());
    std::string text = fmt::format("{:.{}f}", std::abs(number) < 1e14 ? nudged : std::abs(number), decimals);
    // Judged after rounding, so -0.004 with two decimals is "0.00" without a sign.
    const bool isNegative = number < 0 && text.find_first_not_of("0.") != std::string::npos;
    auto whole = static_cast<int>(std::min(text.find('.'), text.size()));
    text.insert(0, std::max(wholeDigits - whole, 0), '0');
    whole = std::max(whole, wholeDigits);
    // Goes from right to left so that an inserted comma does not shift the places still to come:
    // 1234567 gets commas at 4 and then 1, "1,234,567".
    for (int position = whole - 3; isGrouped && position > 0; position -= 3)
        text.insert(position, ",");
    return isNegative ? "-" + text : text;
}

std::string ByPattern(double number, std::string_view pattern) {
    const size_t first = pattern.find_first_of("0#.");
    if (first == std::string_view::npos)
        return std::string(pattern);
    // Everything from the first to the last placeholder is the number; text around it is copied.
    // In "#,##0.0#" the whole part is "#,##0" and the fraction "0#".
    const size_t end = pattern.find_last_of("0#.") + 1;
    const std::string_view digits = pattern.substr(first, end - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view fraction = digits.substr(std::min(whole.size() + 1, digits.size()));
    const auto zeros = [](std::string_view run) { return static_cast<int>(std::ranges::count(run, '0')); };

    const int decimals = std::min(static_cast<int>(fraction.size()), maxDigits);
    std::string text =
        Fixed(Contains(pattern, "%") ? number * 100 : number, decimals, zeros(whole), Contains(whole, ","));
    // Each "#" in the fraction allows one trailing zero to go. With "#,##0.0#", 1234.5 is first
    // "1,234.50" and then "1,234.5".
    for (int optional = decimals - zeros(fraction); optional > 0 && text.ends_with('0'); --optional)
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return fmt::format("{}{}{}", pattern.substr(0, first), text, pattern.substr(end));
}

std::string FormatNumber(const Value& value, std::string_view format) {
    // A single counts with the digits of its own text, not with those of its binary value.
    const double number =
        value.Kind() == ValueKind::Single ? TryParseDouble(value.ToString()).value_or(0) : value.AsNumber();
    // NaN and the infinities have no digits to lay out, so they keep their own text whatever the
    // format.
    if (!std::isfinite(number))
        return value.ToString();
    // The format must not be empty here, which FormatValue ensures.
    const std::optional<int> digits = TryParseInt(format.substr(1));
    const char letter = ToUpper(format.substr(0, 1))[0];
    // A letter counts only when alone or followed by a whole number; "0.00" is a pattern.
    if (letter < 'A' || letter > 'Z' || (format.size() > 1 && !digits))
        return ByPattern(number, format);
    if (digits.value_or(0) < 0 || digits.value_or(0) > maxDigits)
        ThrowBadFormat(format);
    if (letter == 'F' || letter == 'N')
        return Fixed(number, digits.value_or(2), 1, letter == 'N');
    if (letter == 'P')
        return Fixed(number * 100, digits.value_or(2), 1, true) + " %";
    // The width counts the minus sign, so a negative number gets one more: -5 with "D3" is "-005".
    if (letter == 'D' && value.IsInteger())
        return fmt::format("{:0{}}", value.AsInteger(), std::max(digits.value_or(1), 1) + (number < 0));
    if (letter == 'X' && value.IsInteger()) {
        // Reading an Int32 as 32 bits keeps a negative one to eight digits at most, unless the
        // format asks for more.
        const uint64_t bits = value.Kind() == ValueKind::Int32 ? value.As<uint32_t>() : value.As<uint64_t>();
        const std::string text = fmt::format("{:0{}X}", bits, std::max(digits.value_or(1), 1));
        return format[0] == 'x' ? ToLower(text) : text;
    }
    ThrowBadFormat(format);
}

/// `item` is what stands between the braces.
std::string FormatItem(std::string_view item, std::span<const Value> args) {
    const std::string_view head = item.substr(0, item.find(':'));
    // Looks only before the colon, so the comma in "0:#,##0" stays part of the number format.
    const size_t comma = head.find(',');
    const int index = TryParseInt(head.substr(0, comma)).value_or(-1);
    const int width = comma == std::string_view::npos ? 0 : TryParseInt(head.substr(comma + 1)).value_or(maxWidth);
    if (index < 0 || index >= std::ssize(args) || width >= maxWidth || width <= -maxWidth)
        ThrowBadFormat(fmt::format("{{{}}}", item));
    const std::string text = FormatValue(args[index], item.substr(std::min(head.size() + 1, item.size())));
    // Longer text is never cut. 2.5 in "{0,6:F1}" gets three spaces in front, and with -6 they
    // follow it.
    const std::string padding(std::max(std::abs(width) - Utf16Length(text), 0), ' ');
    return width < 0 ? text + padding : padding + text;
}

}

std::string FormatValue(const Value& value, std::string_view format) {
    if (!format.empty() && value.IsNumber())
        return FormatNumber(value, format);
    if (!format.empty() && value.Is<DateTime>())
        return value.As<DateTime>().ToString(format);
    // Other types ignore the format: a string under "F2" stays as it is.
    return value.ToString();
}

std::string Format(std::string_view format, std::span<const Value> args) {
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (i + 1 < format.size() && format[i + 1] == c) {
            // Writes one brace of the pair and steps over the other.
            text += format[i++];
        } else {
            const size_t close = format.find('}', i);
            // A closing brace that is not doubled has no item to end, so it raises.
            if (c == '}' || close == std::string_view::npos)
                ThrowBadFormat(format);
            text += FormatItem(format.substr(i + 1, close - i - 1), args);
            i = close;
        }
    }
    return text;
}

std::string Format(std::string_view format, std::initializer_list<Value> args) {
    return Format(format, std::span(args));
}

}
