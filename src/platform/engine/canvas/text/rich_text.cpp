/*
 * Turns text with optional markup into one styled character for each UTF-16 unit, so that an index
 * into the result is also an index into the text. StyleText walks the text and offers anything
 * shaped like a tag to Markup, which keeps the open tags and says how the next character looks.
 * Tags that Markup accepts become hidden entries, apart from the first one of a quad. What it
 * turns down is shown as ordinary text.
 */
#include "platform/engine/canvas/text/rich_text.h"

#include "platform/runtime/strings.h"

#include <charconv>

namespace qx::Engine {

namespace {

using Kind = StyledCharacter::Kind;

constexpr size_t maxTagLength = 512;

constexpr std::pair<std::string_view, std::string_view> namedColors[] = {
    {"aqua", "#00ffff"},   {"black", "#000000"},     {"blue", "#0000ff"},    {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},   {"darkblue", "#0000a0"},  {"fuchsia", "#ff00ff"}, {"green", "#008000"},
    {"grey", "#808080"},   {"lightblue", "#add8e6"}, {"lime", "#00ff00"},    {"magenta", "#ff00ff"},
    {"maroon", "#800000"}, {"navy", "#000080"},      {"olive", "#808000"},   {"orange", "#ffa500"},
    {"purple", "#800080"}, {"red", "#ff0000"},       {"silver", "#c0c0c0"},  {"teal", "#008080"},
    {"white", "#ffffff"},  {"yellow", "#ffff00"},
};

// Takes a name from the table or a # with 3, 4, 6 or 8 hex digits. Short forms have each digit
// doubled, and a missing alpha becomes ff: #f80 turns into ff8800ff. Names match in lower case
// only, which StyleText sees to.
std::optional<Color32> ParseColor(std::string_view text) {
    for (const auto& [name, code] : namedColors)
        if (text == name)
            text = code;
    if (!text.starts_with('#'))
        return std::nullopt;
    std::string digits;
    for (const char digit : text.substr(1))
        digits.append(text.size() <= 5 ? 2 : 1, digit);
    if (digits.size() == 6)
        digits += "ff";
    uint32_t code = 0;
    const char* end = digits.data() + digits.size();
    // Parsing must reach the end, so a stray character that is no hex digit makes the whole colour
    // invalid.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, code, 16).ptr != end)
        return std::nullopt;
    return Color32(code >> 24, code >> 16, code >> 8, code);
}

// A lone quote is too short to be a pair and stays as it is.
std::string_view Unquoted(std::string_view value) {
    const bool isQuoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'');
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

float NumberAttribute(std::string_view tag, std::string_view prefix, float fallback) {
    for (const std::string& word : Strings::Split(tag, " /"))
        if (word.starts_with(prefix))
            return Strings::TryParseFloat(Unquoted(std::string_view(word).substr(prefix.size()))).value_or(fallback);
    return fallback;
}

/// The tags that are open. Each kind nests by itself, so tags of different kinds may cross.
class Markup {
public:
    // The plain size and colour form the bottom of the stacks. Close never pops them, so back()
    // has something to give.
    explicit Markup(const StyledCharacter& plain) : plain(plain), sizes{plain.size}, colors{plain.color} {}

    StyledCharacter Look() const {
        // Bit 1 stands for bold and bit 2 for italic. They are added to the plain style, so tags
        // cannot take away boldness that the plain style has.
        const int style = static_cast<int>(plain.style) | (bold > 0) | (italic > 0) << 1;
        return {Kind::Glyph, 0, sizes.back(), static_cast<FontStyle>(style), colors.back()};
    }

    /// Takes what stands between the brackets, and gives the tag's first character; none when it is no tag.
    std::optional<StyledCharacter> Apply(std::string_view tag) {
        // Taken before the tag is applied, so the tag's own characters carry the look that was in
        // force in front of it. A quad uses this look for its defaults and leaves the open tags
        // unchanged.
        StyledCharacter first = Look();
        first.kind = Kind::Hidden;
        if (tag.starts_with("quad ")) {
            first.kind = Kind::Quad;
            first.size = NumberAttribute(tag, "size=", first.size);
            first.aspect = NumberAttribute(tag, "width=", 1);
        } else if (!(tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag))) {
            return std::nullopt;
        }
        return first;
    }

private:
    bool Open(std::string_view tag) {
        if (tag == "b" || tag == "i") {
            ++(tag == "b" ? bold : italic);
        } else if (tag.starts_with("size=")) {
            // An unreadable number pushes the current size again, so that the closing tag still
            // has its own entry to pop. Colours do the same.
            sizes.push_back(NumberAttribute(tag, "size=", sizes.back()));
        } else if (tag.starts_with("color=")) {
            const std::optional<Color32> color = ParseColor(Unquoted(tag.substr(6)));
            // The alpha is scaled by the plain colour's, so faded text stays faded: 128 in the tag
            // and 128 in the plain colour give 64. An enclosing colour tag has no part in this.
            colors.push_back(color ? Color32(color->r, color->g, color->b, color->a * plain.color.a / 255)
                                   : colors.back());
        } else {
            return false;
        }
        return true;
    }

    // A closing tag with nothing open is refused, and so appears as text.
    bool Close(std::string_view name) {
        if (name == "b" && bold > 0)
            --bold;
        else if (name == "i" && italic > 0)
            --italic;
        else if (name == "size" && sizes.size() > 1)
            sizes.pop_back();
        else if (name == "color" && colors.size() > 1)
            colors.pop_back();
        else
            return false;
        return true;
    }

    StyledCharacter plain;
    std::vector<float> sizes;
    std::vector<Color32> colors;
    int bold = 0;
    int italic = 0;
};

/// With its brackets; empty unless the text starts with something shaped like a tag.
std::u16string_view LeadingTag(std::u16string_view text) {
    // Another < before the > means that the first one opened no tag: in "<b <i>" only "<i>" is
    // taken. The closing bracket must lie within the first 512 units, which bounds the search at
    // each <.
    const size_t end =
        text.starts_with(u'<') ? text.substr(0, maxTagLength).find_first_of(u"<>", 1) : std::u16string_view::npos;
    return end != std::u16string_view::npos && text[end] == u'>' ? text.substr(0, end + 1) : u"";
}

Kind KindOf(char32_t character) {
    if (character == U'\n')
        return Kind::LineBreak;
    // Hiding the carriage return makes "\r\n" a single line break. The other two codes are the
    // zero-width space and the byte order mark.
    const bool isInvisible = (character < U' ' && character != U'\t') || character == 0x200B || character == 0xFEFF;
    return isInvisible ? Kind::Hidden : Kind::Glyph;
}

}

std::vector<StyledCharacter> StyleText(std::u16string_view text, const StyledCharacter& plain, bool hasMarkup) {
    Markup markup(plain);
    std::vector<StyledCharacter> styled;
    // Fills up with hidden entries to the number of units consumed. "<b>a</b>" gives three hidden,
    // one bold glyph and four hidden, eight for eight units.
    const auto add = [&](StyledCharacter character, size_t units) {
        styled.push_back(character);
        character.kind = Kind::Hidden;
        styled.insert(styled.end(), units - 1, character);
    };

    // The size of the result doubles as the position in the text, so each turn must add exactly as
    // many entries as it reads units.
    while (styled.size() < text.size()) {
        const std::u16string_view rest = text.substr(styled.size());
        if (const std::u16string_view tag = hasMarkup ? LeadingTag(rest) : u""; !tag.empty()) {
            if (const auto first = markup.Apply(Strings::ToLower(Strings::FromUtf16(tag.substr(1, tag.size() - 2))))) {
                add(*first, tag.size());
                continue;
            }
        }
        const bool isPair = rest.size() > 1 && rest[0] >> 10 == 0xD800 >> 10;
        StyledCharacter character = markup.Look();
        // Joins a surrogate pair into one code point: D83D and DE00 give 0x10000 + 0xF600 =
        // 0x1F600. The second unit becomes a hidden entry.
        character.character = isPair ? 0x10000 + ((rest[0] & 0x3FF) << 10 | (rest[1] & 0x3FF)) : rest[0];
        character.kind = KindOf(character.character);
        add(character, isPair ? 2 : 1);
    }
    return styled;
}

}
