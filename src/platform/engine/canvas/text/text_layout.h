#pragma once

#include "platform/engine/canvas/text/font.h"
#include "platform/engine/canvas/text/rich_text.h"

namespace qx::Engine {

/// Styled characters broken into lines. All lengths are pixels.
struct TextLayout {
    struct Line {
        /// Its characters, with the spaces or the break that end it.
        size_t begin = 0;
        size_t end = 0;
        /// Without those spaces.
        float width = 0;
        float ascent = 0;
        float descent = 0;
        /// Down from the top of the text.
        float baseline = 0;

        float Bottom() const { return baseline + descent; }
    };
    struct Rules {
        /// Pixels for each unit.
        float scale = 1;
        /// Decides the height of an empty line.
        float plainSize = 14;
        float lineSpacing = 1;
        float maxWidth = Mathf::Infinity;
    };

    /// Breaks after spaces and hyphens and around Chinese characters, and inside a word only when that is too long.
    TextLayout(std::vector<StyledCharacter> styled, Font& font, const Rules& rules);

    GlyphKey KeyOf(const StyledCharacter& character) const;
    float Width() const;
    float Height() const { return lines.back().Bottom(); }

    std::vector<StyledCharacter> characters;
    std::vector<float> advances;
    /// There is always one.
    std::vector<Line> lines;

private:
    int PixelSize(float size) const;
    float AdvanceOf(const StyledCharacter& character, Font& font) const;
    size_t EndOfLine(size_t begin) const;
    void AddLine(size_t begin, size_t end, const Font& font);

    Rules rules;
};

}
