#pragma once

#include "platform/engine/canvas/text/text_style.h"
#include "platform/engine/maths/color.h"

#include <vector>

namespace qx::Engine {

/// One UTF-16 unit of a text, and how it looks.
struct StyledCharacter {
    enum class Kind {
        Glyph,
        /// Markup, a control character, or the second half of a pair.
        Hidden,
        LineBreak,
        /// The first character of a quad tag: a blank box, `size` high and `size * aspect` wide.
        Quad,
    };

    Kind kind = Kind::Glyph;
    char32_t character = 0;
    /// In the text's units.
    float size = 0;
    FontStyle style = FontStyle::Normal;
    Color32 color;
    float aspect = 1;
};

/// Reads <b>, <i>, <size=20>, <color=#RRGGBB> (also #RGB, with alpha, or a name), their closing tags, and
/// <quad size=20 width=1.5 />. Anything else is plain text, as is everything without `hasMarkup`. A tag that is never
/// closed lasts to the end. The alpha of `plain` also fades the colours of tags.
std::vector<StyledCharacter> StyleText(std::u16string_view text, const StyledCharacter& plain, bool hasMarkup);

}
