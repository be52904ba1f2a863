#pragma once

#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/screen.h"
#include "support/frames.h"

namespace qx::Engine::UI {

using Testing::RunFrames;

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << arg.ToString();
    return std::abs(arg.x - x) < 0.01f && std::abs(arg.y - y) < 0.01f;
}

/// An overlay canvas of 400 by 300 pixels with an event system. A test fails when it logs an error.
class CanvasFixture : public testing::Test {
public:
    CanvasFixture() {
        Screen::SetResolution(400, 300, false);
        canvas = New<SceneObject>("Canvas")->AddComponent<GraphicRaycaster>()->GetComponent<Canvas>();
        events = New<SceneObject>("Events")->AddComponent<EventSystem>();
    }
    ~CanvasFixture() override { EXPECT_THAT(console.Errors(), testing::SizeIs(expectedErrors)); }

protected:
    /// A new scene object, placed from the bottom left corner of its parent, by default the canvas.
    template <class T = RectTransform>
    Ref<T> Add(Rect area, const Ref<Component>& parent = nullptr) {
        const Ref<RectTransform> rect = New<SceneObject>()->AddComponent<RectTransform>();
        rect->SetParent(parent ? parent->transform() : canvas->transform(), false);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, area.x, area.width);
        rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, area.y, area.height);
        return rect->sceneObject()->EnsureComponent<T>();
    }
    Ref<Image> Box(Rect area, Color color = Color::white(), const Ref<Component>& parent = nullptr) {
        const Ref<Image> image = Add<Image>(area, parent);
        image->color(color);
        return image;
    }
    /// A component on a new image.
    template <class T>
    Ref<T> OnBox(Rect area, const Ref<Component>& parent = nullptr) {
        return Box(area, Color::white(), parent)->sceneObject()->AddComponent<T>();
    }

    /// Runs a frame and reads the screen.
    static Ref<Texture2D> Shot() {
        RunFrames();
        const Ref<Texture2D> picture = New<Texture2D>(Screen::width(), Screen::height(), TextureFormat::RGB24);
        picture->ReadPixels(Rect(0, 0, Screen::width(), Screen::height()), 0, 0);
        return picture;
    }
    /// A letter for each point of the next frame: k, r, g, y, b, m, c or w, for the nearest pure colour.
    static std::string ColorsAt(std::initializer_list<Vector2> points) {
        const Ref<Texture2D> picture = Shot();
        std::string letters;
        for (const Vector2 point : points) {
            const Color color = picture->GetPixel(point.x, point.y);
            letters += "krgybmcw"[(color.r > 0.5f) + 2 * (color.g > 0.5f) + 4 * (color.b > 0.5f)];
        }
        return letters;
    }
    static Rect OnScreen(const Ref<Component>& component) {
        return component->GetComponent<RectTransform>()->BoundsIn(Matrix4x4::identity());
    }

    static void Finger(TouchPhase phase, Vector2 point, int id = 0) {
        Input::InjectTouch(id, phase, point);
        RunFrames();
    }
    static void Swipe(std::initializer_list<Vector2> path) {
        for (const Vector2& point : path)
            Finger(&point == path.begin() ? TouchPhase::Began : TouchPhase::Moved, point);
        Finger(TouchPhase::Ended, *std::prev(path.end()));
    }
    static void Tap(Vector2 point) { Swipe({point}); }
    static void Key(KeyCode key) {
        for (const bool isDown : {true, false}) {
            Input::InjectKey(key, isDown);
            RunFrames();
        }
    }

    Testing::ConsoleCapture console;
    int expectedErrors = 0;
    Ref<Canvas> canvas;
    Ref<EventSystem> events;
};

}

namespace qx::Engine {

inline void PrintTo(Rect rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

}
