/*
 * Cuts, trims, compares, replaces and hashes text byte by byte. Letter case changes for ASCII
 * only, so the bytes of longer UTF-8 sequences pass through untouched.
 */
#include "platform/runtime/strings.h"

#include <algorithm>

namespace qx::Strings {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

}

std::vector<std::string> Split(std::string_view text, std::string_view separators, EmptyFields emptyFields) {
    std::vector<std::string> fields;
    // Running up to and including size() yields the field after a final separator: "a," gives "a"
    // and "", and an empty text gives one empty field unless empty ones are dropped.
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
    // The result points into the caller's text. For blank text find_last_not_of gives npos, and
    // npos + 1 wraps to 0, an empty view.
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
    // Inserted text is not searched again: replacing "aa" by "b" in "aaa" gives "ba". An empty
    // from would match forever, so it leaves the text as it is.
    for (size_t found = 0; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

int StableHash(std::string_view text) {
    uint32_t hash = 2166136261U;
    // The unsigned cast gives bytes above 127 the same hash whether char is signed or not, and
    // uint32_t wraps on overflow.
    for (const char c : text)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619U;
    return static_cast<int>(hash);
}

}
