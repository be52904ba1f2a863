/*
 * Converts between UTF-8, UTF-16 and code points, and replaces whatever is malformed with U+FFFD
 * instead of failing. Decoding takes one code point at a time off the front of the text; encoding
 * goes through FromCodePoints, which checks each code point before it writes. The unchecked
 * library calls rely on those checks having been made first.
 */
#include "platform/runtime/strings.h"

#include <utf8.h>

namespace qx::Strings {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

/// Takes the first code point off the text; a bad sequence costs one byte.
char32_t TakeCodePoint(std::string_view& text) {
    auto position = text.begin();
    uint32_t codePoint = 0;
    const bool isValid = utf8::internal::validate_next(position, text.end(), codePoint) == utf8::internal::UTF8_OK;
    // Dropping at least one byte each time lets the callers' loops end. A cut-off sequence E2 82
    // gives two replacement characters, one for each byte.
    text.remove_prefix(isValid ? position - text.begin() : 1);
    return isValid ? codePoint : replacementCharacter;
}

}

std::string ValidUtf8(std::string_view bytes) {
    return utf8::is_valid(bytes.begin(), bytes.end()) ? std::string(bytes) : FromCodePoints(ToCodePoints(bytes));
}

std::u16string ToUtf16(std::string_view text) {
    // The unchecked conversion below reads whole sequences without looking for the end, so it must
    // be given valid text.
    const std::string valid = ValidUtf8(text);
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::u32string codePoints;
    for (size_t i = 0; i < units.size(); ++i) {
        // D83D DE00 is a pair: 0x10000 + (0x3D << 10 | 0x200) gives U+1F600. A surrogate without
        // its partner goes on as it is, and FromCodePoints replaces it.
        const bool isPair = (units[i] & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00;
        codePoints +=
            static_cast<char32_t>(isPair ? 0x10000 + ((units[i] & 0x3FF) << 10 | (units[i + 1] & 0x3FF)) : units[i]);
        // Adds one for a pair, to skip its second half.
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
    // A bad byte counts as one unit, which agrees with the U+FFFD that ToUtf16 writes for it.
    while (!text.empty())
        length += TakeCodePoint(text) > 0xFFFF ? 2 : 1;
    return length;
}

}
