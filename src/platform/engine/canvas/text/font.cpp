/*
 * Draws glyphs into a texture page on demand and remembers where each one went. Place makes sure
 * of a page, adds the missing glyphs through AddToPage, and moves to a fresh page when one does
 * not fit. StartPage forgets all earlier places, so positions belong only to the page they were
 * given for. Advances are cached apart from the page and survive its replacement.
 */
#include "platform/engine/canvas/text/font.h"

#include "platform/runtime/console.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/kept.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

constexpr int firstPageSide = 512;
constexpr int largestPageSide = 2048;
// Keeps neighbours from bleeding in, and the page's corner blank.
constexpr int gutter = 2;
constexpr size_t maxKnownAdvances = 50'000;

struct DefaultFont {
    Ref<Font> font;
};

}

Font::Font(const Bytes& fileContent) : ownFace(FontFace::Open(std::string(ViewOf(fileContent)))) {
    if (!ownFace)
        Console::Error("The font file is damaged, or of an unknown kind.");
}

Ref<Font> Font::defaultFont() {
    Ref<Font>& font = Kept<DefaultFont>().font;
    if (!font) {
        font = New<Font>();
        font->name("Default");
    }
    return font;
}

// FaceFor falls back to the main face even when that lacks the character, hence the second check.
bool Font::HasCharacter(char16_t character) const {
    const FontFace* face = FaceFor(character);
    return face && face->Has(character);
}

Ref<Texture2D> Font::texture() {
    MainThread::Require("A font");
    // Scripts can reach the page, and do anything to it.
    if (!page || !page->isReadable() || page->width() != pageSide || page->height() != pageSide)
        StartPage(firstPageSide);
    return page;
}

void Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
    std::vector<GlyphKey> keys;
    for (const char32_t character : Strings::ToCodePoints(characters))
        keys.push_back({character, std::clamp(size, 1, GlyphKey::MaxSize), style});
    Place(keys);
}

std::vector<Font::Glyph> Font::Place(std::span<const GlyphKey> keys) {
    texture();
    const auto addAll = [&] { return std::ranges::all_of(keys, [&](GlyphKey key) { return AddToPage(key); }); };
    // Each new page is empty, so all keys are added again. From 512 the side goes to 1024 and then
    // 2048, where one last attempt is made. A full page of 2048 is replaced by an empty one of the
    // same size, which then holds only the glyphs asked for now.
    for (bool isLastTry = false; !addAll() && !isLastTry; isLastTry = pageSide == largestPageSide)
        StartPage(std::min(pageSide * 2, largestPageSide));
    if (std::exchange(hasNewPixels, false))
        page->Apply();

    std::vector<Glyph> placed;
    // Keys that found no room even on the last page get an empty Glyph, so the result still
    // matches the keys one to one.
    for (const GlyphKey key : keys) {
        const auto found = glyphs.find(key);
        placed.push_back(found == glyphs.end() ? Glyph() : found->second);
    }
    return placed;
}

float Font::Advance(GlyphKey key) {
    MainThread::Require("A font");
    // Clearing comes before the insertion, which would otherwise leave `entry` pointing into an
    // emptied map.
    if (advances.size() > maxKnownAdvances)
        advances.clear();
    // A new entry starts at 0 and keeps that when there is no face.
    const auto [entry, isNew] = advances.try_emplace(key);
    if (FontFace* face = isNew ? FaceFor(key.character) : nullptr)
        entry->second = face->Advance(key);
    return entry->second;
}

float Font::Ascent(int size) const {
    return MainFace() ? Mathf::Round(MainFace()->Ascent() * size) : 0;
}

float Font::Descent(int size) const {
    return MainFace() ? Mathf::Round(MainFace()->Descent() * size) : 0;
}

// The copy shares the opened face but starts with no page and no cached advances.
Ref<EngineObject> Font::CopyAsset() const {
    const Ref<Font> copy = New<Font>();
    copy->ownFace = ownFace;
    return copy;
}

FontFace* Font::MainFace() const {
    return ownFace || FontFace::System().empty() ? ownFace.get() : FontFace::System().front().get();
}

FontFace* Font::FaceFor(char32_t character) const {
    MainThread::Require("A font");
    if (!ownFace || !ownFace->Has(character))
        for (const std::shared_ptr<FontFace>& face : FontFace::System())
            if (face->Has(character))
                return face.get();
    return MainFace();
}

void Font::StartPage(int side) {
    page = New<Texture2D>(side, side);
    page->name("Font Texture");
    page->wrapMode = TextureWrapMode::Clamp;
    std::ranges::fill(page->RawPixels(), Color32(255, 255, 255, 0));
    pageSide = side;
    hasNewPixels = true;
    glyphs.clear();
    row = {gutter, gutter, 0};
}

bool Font::AddToPage(GlyphKey key) {
    if (glyphs.contains(key))
        return true;
    FontFace* face = FaceFor(key.character);
    const GlyphPicture picture = face ? face->Render(key) : GlyphPicture();
    // Blank glyphs, such as a space, are remembered with an empty box and take no room.
    if (picture.coverage.empty())
        return glyphs.try_emplace(key).second;
    // At x 490 a glyph 24 wide would end at 516 with its gutter, past a side of 512, so it opens a
    // new row above the tallest glyph of this one.
    if (row.x + picture.width + gutter > pageSide)
        row = {gutter, row.y + row.height + gutter, 0};
    if (row.x + picture.width + gutter > pageSide || row.y + picture.height + gutter > pageSide)
        return false;

    const std::span<Color32> pixels = page->RawPixels();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            pixels[(row.y + picture.height - 1 - y) * pageSide + row.x + x].a = picture.coverage[y * picture.width + x];
    hasNewPixels = true;

    const Vector2 size(picture.width, picture.height);
    // The box starts at the glyph's lower left corner: top 10 and height 12 put it 2 pixels below
    // the baseline.
    glyphs[key] = {{Vector2(picture.left, picture.top - picture.height), size},
                   {Vector2(row.x, row.y) / pageSide, size / pageSide}};
    row.x += picture.width + gutter;
    row.height = std::max(row.height, picture.height);
    return true;
}

}
