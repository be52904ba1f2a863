#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

namespace qx::Engine {

enum class REFLECT TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Letters and digits have their lower-case ASCII codes.
enum class REFLECT KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Home = 278,
    End,
};

/// One finger in one frame, in pixels from the screen's bottom left corner.
struct REFLECT WRAPPED Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
};

/// A piece of typed text, or else the press or repeat of a key.
struct KeyStroke {
    KeyCode key = KeyCode::None;
    std::string text;
};

/// What the user does, as it stands for the whole of a frame. The mouse with its left button is finger 0, and
/// finger 0 is the mouse. Main thread only.
class REFLECT WRAPPED Input {
public:
    /// A finger is listed from the frame in which it begins to the one in which it ends, which is always a later one.
    PROPERTY static int touchCount();
    PROPERTY static Array<Touch> touches();
    static Touch GetTouch(int index);
    /// When false, a finger that comes down beside another is ignored.
    static inline bool multiTouchEnabled = true;

    PROPERTY static Vector3 mousePosition();
    PROPERTY static Vector2 mouseScrollDelta();
    /// Only button 0 is ever pressed.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The text typed in this frame.
    PROPERTY static std::string inputString();
    /// This frame's text and key presses in their order, for whatever edits text.
    HIDDEN static const std::vector<KeyStroke>& KeyStrokes();

    /// In g. A desktop stands upright and still, unless a tilt is injected.
    PROPERTY static Vector3 acceleration();

    // The way in, for the window and for tests. Each shows from the next frame on, in this order.
    /// Moving finger 0 while it is up moves the mouse.
    HIDDEN static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    HIDDEN static void InjectScroll(Vector2 delta);
    HIDDEN static void InjectAcceleration(Vector3 acceleration);
    HIDDEN static void InjectKey(KeyCode key, bool isDown);
    HIDDEN static void InjectText(std::string text);
    /// Has `poll` run at the start of each frame, in time for what it injects to show in that frame.
    HIDDEN static void SetPoll(std::function<void()> poll);
    /// What was made for the scenes that go is not for the one that comes: the events not yet taken are dropped, and
    /// a finger that is down is cancelled, which no button takes for a tap. Keys that go up still go up.
    HIDDEN static void LeaveScene();
    /// Forgets every finger, key and event that has not been taken yet, as at the start; the poll stays.
    HIDDEN static void Forget();
};

}
