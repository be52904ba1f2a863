/*
 * Breaks styled characters into lines, filling each as far as the width allows. The constructor
 * measures all advances first, because both finding a line's end and adding the line read them.
 * Each line begins where the one before it ended, so together they cover every character, and each
 * baseline is reckoned from the previous line.
 */
#include "platform/engine/canvas/text/text_layout.h"

namespace qx::Engine {

namespace {

using Kind = StyledCharacter::Kind;

constexpr int spacesPerTab = 4;
constexpr std::u32string_view neverFirst = U"，。、；：？！）》】」』”’…％,.;:?!)]%";
constexpr std::u32string_view neverLast = U"（《【「『“‘([";

// A no-break space is not among these, so it is laid out like a letter.
bool IsSpace(const StyledCharacter& styled) {
    return styled.kind == Kind::Glyph && (styled.character == U' ' || styled.character == U'\t');
}

/// Chinese and its kin are written without spaces, and pictures stand alone.
bool StandsAlone(const StyledCharacter& styled) {
    // Hangul syllables lie outside these ranges, so Korean words are broken at spaces.
    const char32_t code = styled.character;
    return styled.kind == Kind::Quad || (code >= 0x2E80 && code < 0xA000) || (code >= 0xF900 && code < 0xFB00) ||
           (code >= 0xFF00 && code < 0xFFF0) || code >= 0x1F000;
}

// The order decides: a space allows a break even before closing punctuation, while punctuation
// outranks the hyphen and characters that stand alone.
bool MayBreakBetween(const StyledCharacter& before, const StyledCharacter& after) {
    if (IsSpace(before))
        return true;
    if (neverFirst.find(after.character) != std::u32string_view::npos ||
        neverLast.find(before.character) != std::u32string_view::npos)
        return false;
    return before.character == U'-' || StandsAlone(before) || StandsAlone(after);
}

}

TextLayout::TextLayout(std::vector<StyledCharacter> styled, Font& font, const Rules& rules)
    : characters(std::move(styled)), rules(rules) {
    for (const StyledCharacter& character : characters)
        advances.push_back(AdvanceOf(character, font));
    size_t begin = 0;
    // Runs once even for an empty text, which gives the one line that the width and height rely
    // on.
    do {
        AddLine(begin, EndOfLine(begin), font);
        begin = lines.back().end;
    } while (begin < characters.size());
    // A final break opens an empty line: a letter and a break make two lines, the second without
    // characters.
    if (!characters.empty() && characters.back().kind == Kind::LineBreak)
        AddLine(begin, begin, font);
}

GlyphKey TextLayout::KeyOf(const StyledCharacter& character) const {
    return {IsSpace(character) ? U' ' : character.character, PixelSize(character.size), character.style};
}

float TextLayout::Width() const {
    return std::ranges::max(lines, {}, &Line::width).width;
}

int TextLayout::PixelSize(float size) const {
    return std::clamp(RoundToEven(size * rules.scale), 1, GlyphKey::MaxSize);
}

float TextLayout::AdvanceOf(const StyledCharacter& character, Font& font) const {
    if (character.kind == Kind::Quad)
        return Mathf::Max(Mathf::Round(PixelSize(character.size) * character.aspect), 0);
    if (character.kind != Kind::Glyph)
        return 0;
    return font.Advance(KeyOf(character)) * (character.character == U'\t' ? spacesPerTab : 1);
}

// With advances of 10 and a maximum of 35, "ab cd" reaches 40 at the c and breaks before it, at 3.
// "abcd" has no such place and is cut before the d.
size_t TextLayout::EndOfLine(size_t begin) const {
    float width = 0;
    std::optional<size_t> previous;
    std::optional<size_t> lastBreak;
    for (size_t place = begin; place < characters.size(); ++place) {
        const StyledCharacter& character = characters[place];
        if (character.kind == Kind::LineBreak)
            return place + 1;
        // Skipped characters never begin a wrapped line, so a tag or the second half of a pair
        // stays with what precedes it.
        if (character.kind == Kind::Hidden)
            continue;
        width += advances[place];
        // A line takes at least one visible character, however narrow the room, or the constructor
        // would never finish. Spaces may run past the edge without causing a break.
        if (previous && !IsSpace(character)) {
            if (MayBreakBetween(characters[*previous], character))
                lastBreak = place;
            if (width > rules.maxWidth)
                return lastBreak.value_or(place);
        }
        previous = place;
    }
    return characters.size();
}

void TextLayout::AddLine(size_t begin, size_t end, const Font& font) {
    Line line{begin, end};
    int largestSize = 0;
    float pen = 0;
    for (size_t place = begin; place < end; ++place) {
        const StyledCharacter& character = characters[place];
        pen += advances[place];
        // A quad raises only the ascent. A line break counts with its own size, which gives a
        // blank line its height.
        if (character.kind == Kind::Quad)
            line.ascent = Mathf::Max(line.ascent, PixelSize(character.size));
        else if (character.kind != Kind::Hidden)
            largestSize = std::max(largestSize, PixelSize(character.size));
        if (advances[place] > 0 && !IsSpace(character))
            line.width = pen;
    }
    const int size = largestSize > 0 ? largestSize : PixelSize(rules.plainSize);
    line.ascent = Mathf::Max(line.ascent, font.Ascent(size));
    line.descent = font.Descent(size);
    // Line spacing scales the whole step: a descent of 3, an ascent of 11 and a spacing of 1.5
    // move the baseline by 21.
    line.baseline =
        lines.empty() ? line.ascent
                      : lines.back().baseline + Mathf::Round((lines.back().descent + line.ascent) * rules.lineSpacing);
    lines.push_back(line);
}

}
