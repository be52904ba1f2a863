/*
 * Converts colours to hue, saturation and value, to text, and to 8-bit channels, where 1.0 becomes
 * 255.
 */
#include "platform/engine/maths/color.h"

#include "platform/runtime/numbers.h"

#include <fmt/format.h>

#include <algorithm>

namespace qx::Engine {

void Color::RGBToHSV(Color color, float& hue, float& saturation, float& value) {
    value = std::max({color.r, color.g, color.b});
    const float spread = value - std::min({color.r, color.g, color.b});
    // Black would divide by zero here, as any grey would in the hue below; both get 0 instead.
    saturation = value == 0 ? 0 : spread / value;
    const float sixths = spread == 0        ? 0
                         : value == color.r ? (color.g - color.b) / spread
                         : value == color.g ? 2 + (color.b - color.r) / spread
                                            : 4 + (color.r - color.g) / spread;
    // Reds that lean to blue come out negative and wrap round: (1, 0, 0.5) gives -0.5 sixths, a
    // hue of about 0.917.
    hue = sixths < 0 ? sixths / 6 + 1 : sixths / 6;
}

std::string Color::ToString() const {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

Color32::Color32(Color color)
    : Color32(RoundToEven<uint8_t>(color.r * 255), RoundToEven<uint8_t>(color.g * 255),
              RoundToEven<uint8_t>(color.b * 255), RoundToEven<uint8_t>(color.a * 255)) {}

}
