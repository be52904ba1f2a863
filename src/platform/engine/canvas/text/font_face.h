#pragma once

#include "platform/engine/canvas/text/text_style.h"

#include <compare>
#include <memory>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace qx::Engine {

struct GlyphKey {
    static constexpr int MaxSize = 500;

    char32_t character;
    /// In pixels, from 1 to MaxSize.
    int size;
    FontStyle style;

    auto operator<=>(const GlyphKey&) const = default;
};

struct GlyphPicture {
    /// The top left corner, from the pen on the baseline.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    /// Row by row from the top.
    std::vector<uint8_t> coverage;
};

/// One font file, opened by FreeType. A glyph that cannot be read is blank.
class FontFace {
public:
    /// None unless the bytes are a scalable font.
    static std::shared_ptr<FontFace> Open(std::string fileContent);
    /// The installed Latin and Chinese faces, in that order.
    static const std::vector<std::shared_ptr<FontFace>>& System();

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool Has(char32_t character) const;
    /// Shares of the font size, both positive.
    float Ascent() const;
    float Descent() const;
    /// In whole pixels.
    float Advance(GlyphKey key);
    GlyphPicture Render(GlyphKey key);

private:
    bool Load(GlyphKey key);

    std::string content;
    /// A library of its own, so that a face may be opened on any thread.
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
};

}
