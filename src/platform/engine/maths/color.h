/*
 * A colour comes as four floats, for arithmetic, or as four bytes, and the two convert into each
 * other implicitly. The operators work channel by channel, alpha included, and do not clamp, so
 * results can leave 0 to 1. Lerp clamps only its parameter.
 */
#pragma once

#include "platform/engine/maths/mathf.h"

#include <cstdint>
#include <string>

namespace qx::Engine {

/// Channels run from 0 to 1.
struct REFLECT WRAPPED Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    // Alpha starts at 0 as well, so a default colour is transparent; the constructor below makes a
    // colour opaque when alpha is left out.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    PROPERTY static constexpr Color clear() { return {}; }
    PROPERTY static constexpr Color black() { return {0, 0, 0}; }
    PROPERTY static constexpr Color white() { return {1, 1, 1}; }
    PROPERTY static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
    PROPERTY static constexpr Color red() { return {1, 0, 0}; }
    PROPERTY static constexpr Color green() { return {0, 1, 0}; }
    PROPERTY static constexpr Color blue() { return {0, 0, 1}; }

    static constexpr Color Lerp(Color from, Color to, float t) { return from + (to - from) * Mathf::Clamp01(t); }
    /// All three from 0 to 1; a grey has hue 0.
    static void RGBToHSV(Color color, OUT float& hue, OUT float& saturation, OUT float& value);

    friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    // May give negative channels, which Lerp needs: from 1 to 0 at 0.25 is 1 + (0 - 1) * 0.25 =
    // 0.75.
    friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    // Alpha is scaled too: white() * 0.5f has 0.5 in all four channels.
    friend constexpr Color operator*(Color p, float factor) { return p * Color(factor, factor, factor, factor); }
    friend constexpr bool operator==(Color, Color) = default;

    std::string ToString() const;
};

/// A colour with a byte for each channel.
struct REFLECT WRAPPED Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(Color color);

    // Byte 255 must land on exactly 1, hence 255 and not 256; 51 becomes 0.2.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(Color32, Color32) = default;
};

}
