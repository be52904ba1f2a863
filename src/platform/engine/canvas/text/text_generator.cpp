/*
 * Turns a text into quads and cells, and keeps them until another text, setting or font page is
 * asked for. Populating settles the font size, lays the text out, drops lines if the settings say
 * so, places the glyphs and then walks the lines, adding one quad and one cell at a time so that
 * both lists share their indices. The preferred sizes run a layout of their own and leave the kept
 * result alone.
 */
#include "platform/engine/canvas/text/text_generator.h"

#include "platform/engine/canvas/axes.h"
#include "platform/engine/canvas/text/text_layout.h"
#include "platform/runtime/strings.h"

namespace qx::Engine {

namespace {

using Kind = StyledCharacter::Kind;

// A rectangle that was given a text's preferred size holds it despite rounding.
constexpr float slack = 0.05f;
// What follows is not laid out.
constexpr size_t maxCharacters = 32'000;

Ref<Font> FontOf(const TextGenerationSettings& settings) {
    return settings.font ? settings.font : Font::defaultFont();
}

Vector2 RoomOf(const TextGenerationSettings& settings) {
    return settings.generationExtents * settings.scaleFactor;
}

// The text is cut before it is styled, so markup counts towards the limit as well. Without
// wrapping the width is infinite, and only line breaks in the text end a line.
TextLayout LayOut(std::string_view text, const TextGenerationSettings& settings, int size, bool mayWrap = true) {
    const StyledCharacter plain{.size = static_cast<float>(size), .style = settings.fontStyle, .color = settings.color};
    const bool wraps = mayWrap && settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    return {
        StyleText(Strings::ToUtf16(text).substr(0, maxCharacters), plain, settings.richText),
        *FontOf(settings),
        {settings.scaleFactor, plain.size, settings.lineSpacing, wraps ? RoomOf(settings).x + slack : Mathf::Infinity}};
}

// Searches by halving, assuming that a text which fits at one size fits at smaller ones. With
// limits of 10 and 40 the first try is 25: if it fits, the next is 33, otherwise the upper limit
// becomes 24. The lower limit itself is not tried, so it is the answer even when nothing fits.
int SizeToUse(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.resizeTextForBestFit)
        return settings.fontSize;
    const Vector2 room = RoomOf(settings);
    int fitting = std::clamp(settings.resizeTextMinSize, 1, GlyphKey::MaxSize);
    for (int limit = std::min(settings.resizeTextMaxSize, GlyphKey::MaxSize); fitting < limit;) {
        // Rounds up so that the search ends: between 10 and 11 it tries 11, whereas rounding down
        // would try 10 for ever.
        const int size = (fitting + limit + 1) / 2;
        const TextLayout layout = LayOut(text, settings, size);
        if (layout.Width() <= room.x + slack && layout.Height() <= room.y + slack)
            fitting = size;
        else
            limit = size - 1;
    }
    return fitting;
}

// The height is the bottom of the last line, so it shrinks with each line removed. One line stays
// however low the room is, because the height and the trailing quad need a last line.
void TruncateLines(TextLayout& layout, float height) {
    while (layout.lines.size() > 1 && layout.Height() > height + slack)
        layout.lines.pop_back();
    // No glyphs are placed for the removed lines. The advances keep their old length, which is
    // harmless as they are read by the same indices.
    layout.characters.resize(layout.lines.back().end);
}

/// One for each character.
std::vector<Font::Glyph> PlaceGlyphs(const TextLayout& layout, Font& font) {
    // Whatever is not a glyph asks for a tiny space instead of being skipped, so that keys, glyphs
    // and characters stay in step.
    std::vector<GlyphKey> keys;
    keys.reserve(layout.characters.size());
    for (const StyledCharacter& character : layout.characters)
        keys.push_back(character.kind == Kind::Glyph ? layout.KeyOf(character) : GlyphKey{U' ', 1, FontStyle::Normal});
    std::vector<Font::Glyph> glyphs = font.Place(keys);
    for (size_t place = 0; place < glyphs.size(); ++place)
        if (const StyledCharacter& character = layout.characters[place]; character.kind == Kind::Quad)
            glyphs[place].box = Rect(0, 0, layout.advances[place], layout.KeyOf(character).size);
    return glyphs;
}

}

// Each setting is compared below: one added to the settings must be compared too.
static_assert(sizeof(TextGenerationSettings) == 88, "Compare the new setting in Holds.");

// Fonts are compared as they were set, so none matches only none; the page comparison then looks
// at the font really used.
bool TextGenerator::Holds(std::string_view text, const TextGenerationSettings& settings) const {
    if (!populatedWith || text != populatedText)
        return false;
    const TextGenerationSettings& last = *populatedWith;
    // The glyphs keep their places on a page until the font starts another one, which is then another texture.
    return last.font.Get() == settings.font.Get() && page == FontOf(settings)->texture() &&
           last.color == settings.color && last.fontSize == settings.fontSize && last.fontStyle == settings.fontStyle &&
           last.lineSpacing == settings.lineSpacing && last.richText == settings.richText &&
           last.textAnchor == settings.textAnchor && last.horizontalOverflow == settings.horizontalOverflow &&
           last.verticalOverflow == settings.verticalOverflow &&
           last.resizeTextForBestFit == settings.resizeTextForBestFit &&
           last.resizeTextMinSize == settings.resizeTextMinSize &&
           last.resizeTextMaxSize == settings.resizeTextMaxSize &&
           last.generationExtents == settings.generationExtents && last.pivot == settings.pivot &&
           last.scaleFactor == settings.scaleFactor;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    // A text shown again as it was, as a label taken from its pool or a panel shown after it was hidden, is laid out
    // once.
    if (Holds(text, settings))
        return;
    const Vector2 room = RoomOf(settings);
    usedSize = SizeToUse(text, settings);
    TextLayout layout = LayOut(text, settings, usedSize);
    if (settings.verticalOverflow == VerticalWrapMode::Truncate)
        TruncateLines(layout, room.y);
    const std::vector<Font::Glyph> glyphs = PlaceGlyphs(layout, *FontOf(settings));
    // Read after the glyphs are placed, because placing them can make the font start another page.
    page = FontOf(settings)->texture();
    shownLines = static_cast<int>(layout.lines.size());
    vertices.clear();
    cells.clear();

    const Vector2 alignment = AlignmentOf(settings.textAnchor);
    // Puts the origin at the pivot: a room of 200 by 100 with a pivot of 0.5 each way reaches from
    // (-100, -50) to (100, 50).
    const Rect area(-Vector2::Scale(room, settings.pivot), room);
    // Y points up. In that room a text 40 high, aligned to the middle, starts at 50 - (100 - 40) *
    // 0.5 = 20. A text higher than the room gives a negative share and sticks out above. Rounding
    // keeps the baselines on whole pixels when their offsets are whole.
    const float top = Mathf::Round(area.yMax() - (room.y - layout.Height()) * alignment.y);
    Vector2 pen;
    // The pen lies on the baseline: the glyph's box is relative to it, while the cell begins a
    // descent below it and spans the whole line.
    const auto add = [&](const TextLayout::Line& line, const Font::Glyph& glyph, Color32 color, float advance) {
        AddQuad({pen + glyph.box.min(), glyph.box.size()}, glyph.uv, color);
        cells.emplace_back(pen.x, pen.y - line.descent, advance, line.ascent + line.descent);
        pen.x += advance;
    };
    for (const TextLayout::Line& line : layout.lines) {
        pen = {Mathf::Round(area.x + (room.x - line.width) * alignment.x), top - line.baseline};
        for (size_t place = line.begin; place < line.end; ++place)
            add(line, glyphs[place], layout.characters[place].color, layout.advances[place]);
    }
    // Has to follow the loop, since the pen still stands at the end of the last line. This empty
    // quad marks the place after the last character, and its cell has no width.
    add(layout.lines.back(), {}, settings.color, 0);
    populatedText = text;
    populatedWith = settings;
}

// Measures at the plain font size even when best fit is on.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) const {
    return LayOut(text, settings, settings.fontSize, false).Width();
}

// Counts all lines, including those that populating would truncate.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) const {
    return LayOut(text, settings, settings.fontSize).Height();
}

void TextGenerator::AddQuad(Rect box, Rect uv, Color32 color) {
    for (const Vector2 corner : {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)})
        vertices.push_back({Vector3::FromXY(UI::PointIn(box, corner)), color, UI::PointIn(uv, corner)});
}

}
