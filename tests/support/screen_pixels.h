#pragma once

#include "platform/engine/render/texture2d.h"
#include "support/frames.h"

namespace qx::Testing {

/// From the active render texture or else the screen, as the last frame left it; y counts from the bottom.
inline Engine::Color ReadPixel(int x, int y) {
    const auto picture = New<Engine::Texture2D>(1, 1);
    picture->ReadPixels(Engine::Rect(x, y, 1, 1), 0, 0);
    return picture->GetPixel(0, 0);
}

/// Compares red, green and blue, and allows for rounding.
inline ::testing::AssertionResult HasPixel(int x, int y, Engine::Color wanted) {
    const Engine::Color found = ReadPixel(x, y);
    const Engine::Color error = found - wanted;
    if (std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b)}) < 0.02f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pixel is " << found.ToString();
}

}
