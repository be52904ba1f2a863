#pragma once

#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/text/text_generator.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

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

/// The lower-left and upper-right corners on the screen of an object of an overlay whose units are pixels.
inline std::pair<Engine::Vector2, Engine::Vector2> ScreenCorners(const Ref<Engine::SceneObject>& object) {
    const Array<Engine::Vector3> corners(4);
    Cast<Engine::RectTransform>(object->transform())->GetWorldCorners(corners);
    return {Engine::Vector2(corners[0].x, corners[0].y), Engine::Vector2(corners[2].x, corners[2].y)};
}

/// Whether two boxes given by their lower-left and upper-right corners share more than an edge.
inline bool Overlap(const std::pair<Engine::Vector2, Engine::Vector2>& a,
                    const std::pair<Engine::Vector2, Engine::Vector2>& b) {
    return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y && b.first.y < a.second.y;
}

/// The lower-left and upper-right corners on the screen of the glyphs that a text draws.
inline std::pair<Engine::Vector2, Engine::Vector2> DrawnBox(const Ref<Engine::UI::Text>& text) {
    const List<Engine::UIVertex> vertices = text->cachedTextGenerator()->verts();
    Engine::Vector2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
    // The generator's last quad marks where the pen stopped, and is not drawn.
    for (int i = 0; i + 4 < vertices.Count(); ++i) {
        const Engine::Vector3 at = text->transform()->TransformPoint(vertices[i].position / text->pixelsPerUnit());
        low = Engine::Vector2(std::min(low.x, at.x), std::min(low.y, at.y));
        high = Engine::Vector2(std::max(high.x, at.x), std::max(high.y, at.y));
    }
    EXPECT_LT(low.x, high.x) << "the text draws nothing";
    return {low, high};
}

/// The pixels of a plate, an image of one colour, that do not have its colour: none where nothing behind it shows
/// through. What is drawn on it, its shown graphics and the objects given, and its rounded rim are left out.
inline int PixelsUnlikeThePlate(const Ref<Engine::SceneObject>& plate,
                                std::initializer_list<Ref<Engine::SceneObject>> alsoOnIt = {}) {
    const auto picture = New<Engine::Texture2D>(1280, 720);
    picture->ReadPixels(Engine::Rect(0, 0, 1280, 720), 0, 0);
    const Ref<Engine::UI::Image> image = plate->GetComponent<Engine::UI::Image>();
    const Engine::Color colour = image->color();
    const auto [low, high] = ScreenCorners(plate);
    std::vector<std::pair<Engine::Vector2, Engine::Vector2>> covered;
    for (const Ref<Engine::UI::Graphic>& graphic : plate->GetComponentsInChildren<Engine::UI::Graphic>())
        if (graphic != image && graphic->enabled())
            covered.push_back(ScreenCorners(graphic->sceneObject()));
    for (const Ref<Engine::SceneObject>& object : alsoOnIt)
        covered.push_back(ScreenCorners(object));
    int unlike = 0;
    for (int y = std::max(0, int(low.y) + 8); y < std::min(720, int(high.y) - 8); ++y)
        for (int x = std::max(0, int(low.x) + 8); x < std::min(1280, int(high.x) - 8); ++x) {
            const bool drawnOn = std::ranges::any_of(covered, [&](const auto& box) {
                return x >= box.first.x - 2 && x <= box.second.x + 2 && y >= box.first.y - 2 && y <= box.second.y + 2;
            });
            const Engine::Color c = picture->GetPixel(x, y);
            unlike += !drawnOn &&
                      std::max({std::abs(c.r - colour.r), std::abs(c.g - colour.g), std::abs(c.b - colour.b)}) > 0.012f;
        }
    return unlike;
}

}
