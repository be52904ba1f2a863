/*
 * Parses JSON text in one pass and builds the Lua value on the stack as it reads. Decode runs a
 * Decoder, whose PushValue recurses through FillObject and FillArray while one cursor moves
 * forward over the text. A bad scalar is logged and becomes nil without stopping the parse, but a
 * broken string or container sends false up to Decode, which drops the partial result.
 */
#include "foundation/logging/log.h"
#include "platform/runtime/strings.h"
#include "script/dynamic/globals/json_text.h"

#include <charconv>

namespace qx::Json2Lua {

namespace {

// Bounds the recursion along with the nesting: 1000 open containers pass, and one more inside them
// fails the document.
constexpr int maxDepth = 1000;

constexpr std::pair<std::string_view, double> quotedNumbers[] = {
    {"INFINITY", std::numeric_limits<double>::infinity()},
    {"NEGINFINITY", -std::numeric_limits<double>::infinity()},
    {"NaN", std::numeric_limits<double>::quiet_NaN()},
};

void WarnAbout(std::string_view text) {
    Log::Warning("improper JSON formatting:{}", text);
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Whether a well-formed number that a double cannot hold is too small for it, rather than too large: the decimal
/// place of its first significant digit, moved by the exponent, lies below the units.
bool IsTiny(std::string_view token) {
    const size_t exponentAt = token.find_first_of("eE");
    const std::string_view digits = token.substr(0, exponentAt);
    const size_t point = std::min(digits.find('.'), digits.size());
    const size_t first = digits.find_first_of("123456789");
    if (first == std::string_view::npos)
        return true;
    // In 0.001e-400 the digit 1 lies at place -3 and the exponent moves it to -403, so the number
    // is tiny. In 123e400 the first digit goes from place 2 to 402, so the number is too large.
    int64_t place = first < point ? static_cast<int64_t>(point - first) - 1 : -static_cast<int64_t>(first - point);
    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = token.substr(exponentAt + 1);
        const bool isNegative = exponent.starts_with('-');
        if (exponent.starts_with('+') || isNegative)
            exponent.remove_prefix(1);
        int64_t power = 0;
        // Capped so that a long run of exponent digits cannot overflow; ten times the cap still
        // fits.
        for (const char digit : exponent)
            power = std::min<int64_t>(power * 10 + (digit - '0'), int64_t{1} << 40);
        place += isNegative ? -power : power;
    }
    return place < 0;
}

std::optional<double> ParseNumber(std::string_view token) {
    // from_chars does not accept a leading plus.
    if (token.starts_with('+'))
        token.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
    if (end != token.data() + token.size())
        return std::nullopt;
    // A number too small for a double is 0, as a script's own arithmetic would make it.
    if (error == std::errc::result_out_of_range && IsTiny(token))
        return 0.0;
    // from_chars also reads inf and nan, which are refused here when bare. An empty token passes
    // the end check above and is caught by its error.
    if (error != std::errc() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

char Unescaped(char letter) {
    // A letter outside this set stands for itself, which covers the escaped quote, backslash and
    // slash.
    const size_t position = std::string_view("bfnrt").find(letter);
    return position == std::string_view::npos ? letter : "\b\f\n\r\t"[position];
}

/// Each Push function pushes one value and returns true, or returns false with anything left on the stack.
class Decoder {
public:
    Decoder(lua_State* L, std::string_view text) : L(L), at(text.data()), end(text.data() + text.size()) {}

    bool PushDocument() {
        if (!PushValue(0))
            return false;
        SkipSpace();
        return at == end;
    }

private:
    void SkipSpace() {
        while (at != end && IsSpace(*at))
            ++at;
    }

    // Space is skipped even when the wanted character is not there, while the character found
    // stays for the next attempt. PushScalar relies on this to start right at its token.
    bool Take(char wanted) {
        SkipSpace();
        if (at == end || *at != wanted)
            return false;
        ++at;
        return true;
    }

    bool PushValue(int depth) {
        if (Take('"'))
            return PushString();
        const bool isObject = Take('{');
        if (!isObject && !Take('[')) {
            PushScalar(depth > 0);
            return true;
        }
        // Room for the table, a key and a value.
        if (depth >= maxDepth || !lua_checkstack(L, 3))
            return false;
        lua_newtable(L);
        return isObject ? FillObject(depth + 1) : FillArray(depth + 1);
    }

    bool FillObject(int depth) {
        if (Take('}'))
            return true;
        do {
            const std::optional<std::string_view> key = Take('"') ? ReadString() : std::nullopt;
            if (!key || !Take(':'))
                return false;
            // Pushed before the value is read, since reading another string can invalidate the
            // key's view.
            Lua::PushText(L, *key);
            if (!PushValue(depth))
                return false;
            // A null value stores nothing, and removes what the same key set earlier in the
            // object.
            lua_rawset(L, -3);
        } while (Take(','));
        return Take('}');
    }

    bool FillArray(int depth) {
        if (Take(']'))
            return true;
        int count = 0;
        do {
            if (!PushValue(depth))
                return false;
            // The count moves on for null too, so [1,null,3] keeps 3 at index 3.
            lua_rawseti(L, -2, ++count);
        } while (Take(','));
        return Take(']');
    }

    void PushScalar(bool isInContainer) {
        const char* start = at;
        // At the top level the whole rest is one token, so the text 1 2 is one malformed scalar
        // and not a number with something after it.
        at = isInContainer ? std::find_if(at, end, [](char c) { return c == ',' || c == ']' || c == '}'; }) : end;
        std::string_view token(start, at);
        while (!token.empty() && IsSpace(token.back()))
            token.remove_suffix(1);

        if (const std::optional<double> number = ParseNumber(token))
            return lua_pushnumber(L, *number);
        for (const bool truth : {true, false})
            if (Strings::EqualsIgnoringCase(token, truth ? "true" : "false"))
                return lua_pushboolean(L, truth);
        if (!Strings::EqualsIgnoringCase(token, "null"))
            WarnAbout(token);
        lua_pushnil(L);
    }

    bool PushString() {
        const std::optional<std::string_view> string = ReadString();
        if (!string)
            return false;
        const auto* number = std::ranges::find(quotedNumbers, *string, &std::pair<std::string_view, double>::first);
        if (number != std::end(quotedNumbers))
            lua_pushnumber(L, number->second);
        else
            Lua::PushText(L, *string);
        return true;
    }

    /// From after the opening quote. The result is valid until the next string is read.
    std::optional<std::string_view> ReadString() {
        unescaped.clear();
        while (true) {
            const char* start = at;
            at = std::find_if(at, end, [](char c) { return c == '"' || c == '\\'; });
            const std::string_view run(start, at);
            // The second test guarantees ReadEscape a character after the backslash.
            if (at == end || (*at == '\\' && at + 1 == end))
                return std::nullopt;
            if (*at == '"') {
                ++at;
                // An empty buffer means that nothing came before this run, so the view can point
                // into the text itself without a copy.
                return unescaped.empty() ? run : std::string_view(unescaped.append(run));
            }
            unescaped += run;
            ReadEscape();
        }
    }

    void ReadEscape() {
        // A whole run of code units at once, so that surrogates meet their partners.
        std::u16string units;
        // The units d83d and de00 make one character when converted together; apart, neither is a
        // character.
        while (const std::optional<char16_t> unit = TakeCodeUnit())
            units += *unit;
        if (units.empty()) {
            unescaped += Unescaped(at[1]);
            at += 2;
        } else {
            unescaped += Strings::FromUtf16(units);
        }
    }

    std::optional<char16_t> TakeCodeUnit() {
        constexpr int length = 6;
        uint16_t unit = 0;
        if (end - at < length || at[0] != '\\' || at[1] != 'u' ||
            std::from_chars(at + 2, at + length, unit, 16).ptr != at + length)
            return std::nullopt;
        at += length;
        return unit;
    }

    lua_State* L;
    const char* at;
    const char* end;
    std::string unescaped;
};

}

void Decode(lua_State* L, std::string_view text) {
    Lua::Reserve(L, 1);
    const int top = lua_gettop(L);
    if (Decoder(L, text).PushDocument())
        return;
    // Drops half-built tables and keys, so that nil is the one value pushed.
    lua_settop(L, top);
    WarnAbout(text);
    lua_pushnil(L);
}

}
