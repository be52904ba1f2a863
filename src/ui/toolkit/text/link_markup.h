#pragma once

#include <optional>
#include <string>
#include <vector>

/// Finds links and inline pictures in a text, from left to right. Places count UTF-16 units, as a text's quads do.
/// The scans are written out because players' own words pass through them, and a long one overflows std::regex's stack.
namespace qx::LinkMarkup {

/// <a href="target">label</a>, where the target has no blank and no ">".
struct Link {
    size_t begin;
    size_t end;
    std::u16string_view target;
    std::u16string_view label;
};

/// <quad name=ball size=24 width=1 />, exactly in this order and spacing. Both numbers may end in "%".
struct Picture {
    size_t begin;
    std::string name;
    /// None for a percentage.
    std::optional<float> size;
};

/// The links refer into the text.
std::vector<Link> FindLinks(std::u16string_view text);
std::vector<Picture> FindPictures(std::u16string_view text);

}
