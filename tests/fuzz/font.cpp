// Font files: opening a face, and measuring and drawing glyphs of it at sizes and styles chosen by the input's end.
#include "fuzz.h"
#include "platform/engine/canvas/text/font_face.h"

using namespace qx;

QX_FUZZ_TARGET {
    std::string_view bytes = Fuzzing::BytesOf(data, size);
    const uint8_t pixels = Fuzzing::TakeByte(bytes);
    const uint8_t style = Fuzzing::TakeByte(bytes);
    const std::shared_ptr<Engine::FontFace> face = Engine::FontFace::Open(std::string(bytes));
    if (!face)
        return 0;
    face->Ascent();
    face->Descent();
    for (const char32_t character : std::u32string_view(U"Ag\u00e9\u4e2d ")) {
        const Engine::GlyphKey key{character, pixels % Engine::GlyphKey::MaxSize + 1,
                                   static_cast<Engine::FontStyle>(style % 4)};
        face->Has(character);
        face->Advance(key);
        const Engine::GlyphPicture picture = face->Render(key);
        if (picture.coverage.size() != static_cast<size_t>(picture.width) * picture.height)
            __builtin_trap();
    }
    return 0;
}
