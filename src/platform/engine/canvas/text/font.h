#pragma once

#include "platform/engine/canvas/text/font_face.h"
#include "platform/engine/render/texture2d.h"

#include <map>

namespace qx::Engine {

/// A typeface whose glyphs are drawn into a texture as they are needed. Characters that it lacks come from the
/// system's fonts. When the texture is full the font starts another; the old one stays good for whoever holds it.
class REFLECT WRAPPED Font final : public EngineObject {
public:
    /// The system's fonts alone.
    Font() = default;
    /// From a TrueType or OpenType file. A damaged one logs an error, and leaves the system's fonts.
    explicit Font(const Bytes& fileContent);

    /// What a text without a font of its own uses.
    PROPERTY static Ref<Font> defaultFont();

    bool HasCharacter(char16_t character) const;
    /// White, with the glyphs in its alpha.
    PROPERTY Ref<Texture2D> texture();
    void RequestCharactersInTexture(std::string_view characters, int size, FontStyle style = FontStyle::Normal);

    struct Glyph {
        /// From the pen on the baseline, in pixels.
        Rect box;
        Rect uv;
    };
    /// Where the glyphs are in what `texture` gives afterwards. Those that no texture has room for are empty.
    HIDDEN std::vector<Glyph> Place(std::span<const GlyphKey> keys);
    HIDDEN float Advance(GlyphKey key);
    /// In whole pixels, above and below the baseline.
    HIDDEN float Ascent(int size) const;
    HIDDEN float Descent(int size) const;

private:
    Ref<EngineObject> CopyAsset() const override;
    /// None on a system without fonts.
    FontFace* MainFace() const;
    /// The first face that has the character, or else the main one.
    FontFace* FaceFor(char32_t character) const;
    void StartPage(int side);
    bool AddToPage(GlyphKey key);

    std::shared_ptr<FontFace> ownFace;
    std::map<GlyphKey, float> advances;
    Ref<Texture2D> page;
    int pageSide = 0;
    bool hasNewPixels = false;
    std::map<GlyphKey, Glyph> glyphs;
    /// The page is filled in rows from the bottom.
    struct {
        int x = 0;
        int y = 0;
        int height = 0;
    } row;
};

}
