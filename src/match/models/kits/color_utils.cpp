/*
 * Parses colours from text and measures how alike two of them are. The similarity tests compare a
 * weighted channel difference with thresholds held by MatchInfoModel, while the hue distance and
 * the HSV test work from the colours alone.
 */
#include "match/models/kits/color_utils.h"

#include "foundation/logging/log.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "platform/runtime/strings.h"

namespace qx {

namespace {

using CoreGame::UI::Models::MatchInfoModel;
using Engine::Color;

/// 1 for equal colours and 0 for black against white, with the channels weighted as the eye sees them.
double Similarity(Color a, Color b) {
    // The weights add up to 1, so channels from 0 to 1 give a result from 0 to 1. Pure red against
    // black gives 1 - 0.297 = 0.703.
    return 1 - 0.297 * std::abs(a.r - b.r) - 0.593 * std::abs(a.g - b.g) - 0.11 * std::abs(a.b - b.b);
}

bool IsZero(float number) {
    return std::abs(number) < Constants::TOLERANCE;
}

float HueOf(Color color) {
    const auto [r, g, b, a] = color;
    const auto [min, max] = std::minmax({r, g, b});
    const float delta = max - min;
    // A grey has no spread between its channels, and the divisions below would divide by zero.
    if (IsZero(delta))
        return 0;
    // Adding 360 keeps the hue from going negative: (1, 0, 0.5) gives -30 and then 330.
    if (IsZero(max - r))
        return (g - b) * 60 / delta + (g < b ? 360 : 0);
    return IsZero(max - g) ? (b - r) * 60 / delta + 120 : (r - g) * 60 / delta + 240;
}

struct Hsv {
    explicit Hsv(Color color) { Color::RGBToHSV(color, hue, saturation, value); }

    float hue;
    float saturation;
    float value;
};

}

Color ColorUtils::ParseColorString(std::string_view colorString) {
    if (colorString.empty()) {
        Log::Warning("colorString is null or empty");
        return Color::black();
    }
    const std::vector<std::string> parts = Strings::Split(colorString, ",");
    if (parts.size() != 3 && parts.size() != 4)
        throw Exception("Illegal color string length!");
    return {Strings::ParseFloat(parts[0]), Strings::ParseFloat(parts[1]), Strings::ParseFloat(parts[2]),
            parts.size() == 4 ? Strings::ParseFloat(parts[3]) : 1};
}

bool ColorUtils::IsCloseColor(Color color1, Color color2) {
    return Similarity(color1, color2) > MatchInfoModel::GetInstance()->ClosedColorThreshold();
}

bool ColorUtils::IsCloseColorBase(Color color1, Color color2) {
    return Similarity(color1, color2) > MatchInfoModel::GetInstance()->ClosedColorStrictThreshold();
}

Dictionary<std::string, float> ColorUtils::GetHsvFromRgb(Color color) {
    const auto [min, max] = std::minmax({color.r, color.g, color.b});
    // Black would divide by zero, so its saturation is set to 0. For (1, 0.5, 0.5) it is 1 - 0.5 =
    // 0.5.
    return {{"saturation", IsZero(max) ? 0 : 1 - min / max}, {"value", max}, {"hue", HueOf(color)}};
}

float ColorUtils::CalcColorDiffValue(Color color1, Color color2) {
    const float distance = std::abs(HueOf(color1) - HueOf(color2));
    // Takes the shorter way round the circle: hues 350 and 10 differ by 340, which becomes 20.
    return distance > 180 ? 360 - distance : distance;
}

bool ColorUtils::IsCloseColorNew(Color color1, Color color2) {
    const Hsv a(color1);
    const Hsv b(color2);
    const float dh = std::abs(a.hue - b.hue);
    const float ds = std::abs(a.saturation - b.saturation);
    const float dv = std::abs(a.value - b.value);
    // Hue runs from 0 to 1 here, not in degrees, so a difference above 0.95 means neighbours
    // across the wrap at red. Saturation and value may not both differ by 0.5 or more: 0.6 and 0.6
    // fails, 0.6 and 0.1 passes.
    return (dh < 0.08f || dh > 0.95f) && ds < 0.75f && dv < 0.75f && (ds < 0.5f || dv < 0.5f);
}

}
