/*
 * Describes a whole-number pixel rectangle, taken from a texture's full size or from a Rect whose
 * position and size are truncated separately, and compared field by field.
 */
#pragma once

#include "platform/engine/maths/shapes.h"
#include "platform/engine/render/texture.h"
#include "platform/runtime/numbers.h"

namespace qx::Engine {

struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static PixelArea Of(const Texture& texture) { return {0, 0, texture.width(), texture.height()}; }
    static PixelArea Of(Rect rect) {
        return {Truncate(rect.x), Truncate(rect.y), Truncate(rect.width), Truncate(rect.height)};
    }
    bool operator==(const PixelArea&) const = default;
};

}
