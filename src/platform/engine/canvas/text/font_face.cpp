/*
 * Opens font files with FreeType and turns single glyphs into advances and coverage pictures.
 * Advance and Render both go through Load, which sets the pixel size and leaves the outline in the
 * face's one glyph slot. That slot is overwritten by the next Load, so its content is used or
 * copied at once. System opens the installed faces on first use and keeps them.
 */
#include "platform/engine/canvas/text/font_face.h"

#include "platform/runtime/console.h"
#include "platform/runtime/io/files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace qx::Engine {

namespace {

constexpr std::array systemFontPaths{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

// Outlines are in 64ths of a pixel.
constexpr int subpixels = 64;
// A file can claim any extent for a glyph.
constexpr int maxGlyphSide = 3 * GlyphKey::MaxSize;
// In 16.16 fixed point, 0x3600 is about 0.21, so a point 100 pixels above the baseline moves 21 to
// the right and the baseline stays put.
constexpr FT_Matrix slant{0x10000, 0x3600, 0, 0x10000};

bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}

bool IsItalic(FontStyle style) {
    return style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
}

// In 64ths of a pixel: bold at size 48 gives 48 * 64 / 24 = 128, which is 2 pixels.
int Thickening(GlyphKey key) {
    return IsBold(key.style) ? key.size * subpixels / 24 : 0;
}

}

std::shared_ptr<FontFace> FontFace::Open(std::string fileContent) {
    const auto opened = std::make_shared<FontFace>();
    // FreeType reads from these bytes for as long as the face lives and does not copy them. They
    // must be in their final place before the face is opened.
    opened->content = std::move(fileContent);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(opened->content.data());
    const bool isOpen = FT_Init_FreeType(&opened->library) == 0 &&
                        FT_New_Memory_Face(opened->library, bytes, std::ssize(opened->content), 0, &opened->face) == 0;
    // Ascent and Descent divide by units_per_EM, so a face with none is refused here.
    return isOpen && FT_IS_SCALABLE(opened->face) && opened->face->units_per_EM > 0 ? opened : nullptr;
}

const std::vector<std::shared_ptr<FontFace>>& FontFace::System() {
    static const auto faces = [] {
        std::vector<std::shared_ptr<FontFace>> found;
        for (const char* path : systemFontPaths) {
            if (std::shared_ptr<FontFace> face = Files::Exists(path) ? Open(Files::ReadAll(path)) : nullptr)
                found.push_back(std::move(face));
            else
                Console::Warning(std::string("The system font is missing: ") + path);
        }
        return found;
    }();
    return faces;
}

FontFace::~FontFace() {
    // This also frees the faces that were opened from the library.
    FT_Done_FreeType(library);
}

bool FontFace::Has(char32_t character) const {
    // Index 0 is the glyph for missing characters.
    return FT_Get_Char_Index(face, character) != 0;
}

float FontFace::Ascent() const {
    return Mathf::Abs(face->ascender) / face->units_per_EM;
}

float FontFace::Descent() const {
    return Mathf::Abs(face->descender) / face->units_per_EM;
}

float FontFace::Advance(GlyphKey key) {
    return Load(key) ? Mathf::Round(static_cast<float>(face->glyph->advance.x + Thickening(key)) / subpixels) : 0;
}

GlyphPicture FontFace::Render(GlyphKey key) {
    if (!Load(key))
        return {};
    FT_GlyphSlot glyph = face->glyph;
    // Thickening and slanting come before the box is taken, so that the limit below applies to the
    // final outline.
    FT_Outline_Embolden(&glyph->outline, Thickening(key));
    if (IsItalic(key.style))
        FT_Outline_Transform(&glyph->outline, &slant);
    FT_BBox box;
    FT_Outline_Get_CBox(&glyph->outline, &box);
    // Checked before rendering, which needs memory in proportion to the box. The limit of 1500
    // pixels also lets a glyph fit on the largest font page.
    if (std::max(box.xMax - box.xMin, box.yMax - box.yMin) > maxGlyphSide * subpixels ||
        FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0 || glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return {};

    const FT_Bitmap& bitmap = glyph->bitmap;
    GlyphPicture picture{glyph->bitmap_left, glyph->bitmap_top, static_cast<int>(bitmap.width),
                         static_cast<int>(bitmap.rows)};
    // Rows in the bitmap lie `pitch` bytes apart, which may be more than the width; the copy is
    // packed without that padding.
    for (ptrdiff_t y = 0; y < picture.height && picture.width > 0; ++y)
        std::copy_n(bitmap.buffer + y * bitmap.pitch, picture.width, std::back_inserter(picture.coverage));
    return picture;
}

bool FontFace::Load(GlyphKey key) {
    // Setting the size costs more than loading a glyph, even when it stays the same.
    if (face->size->metrics.y_ppem != key.size && FT_Set_Pixel_Sizes(face, 0, key.size) != 0)
        return false;
    return FT_Load_Char(face, key.character, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

}
