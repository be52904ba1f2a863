/*
 * Queues injected input and turns it, once a frame, into the state that the getters report.
 * BeginFrame clears what lasts a single frame, runs the poll, which may inject more, and hands the
 * queue to the Take overloads. Touch events that would hide a beginning or an end go back into the
 * queue, where FoldHeldBack thins them out for the next frame. The state is built on first use, by
 * a getter or an injection, and then joins the frame loop.
 */
#include "platform/engine/input/input.h"

#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/threads/threads.h"

#include <set>
#include <variant>

namespace qx::Engine {

namespace {

struct Scroll {
    Vector2 delta;
};

struct Tilt {
    Vector3 acceleration;
};

struct KeyChange {
    KeyCode key;
    bool isDown;
};

using InputEvent = std::variant<Touch, Scroll, KeyChange, std::string, Tilt>;

bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

struct InputState {
    InputState() {
        // Capturing `this` works because the one instance is the static in State, which is never
        // moved.
        FrameLoop::Add(FrameLoop::Phase::Input, "input", [this] { BeginFrame(); });
    }

    void BeginFrame() {
        ForgetLastFrame();
        if (poll)
            poll();
        // The queue is emptied before the walk because Take puts touches back into it meanwhile.
        // Afterwards it holds nothing but those touches, which FoldHeldBack relies on when it
        // reads each event as a Touch.
        for (const InputEvent& event : std::exchange(pending, {}))
            std::visit([this](const auto& content) { Take(content); }, event);
        FoldHeldBack();
    }

    /// What Take held back for the next frame is the rest of a touch that shows now, and then the last touch that
    /// began after it; the taps that came and went before that one, in the frame that shows the first, cannot be told
    /// apart from it and are folded away. So no burst of taps is played out one by one over the frames after it.
    void FoldHeldBack() {
        // Each touch is kept with its place in the queue, so that the order between fingers can be
        // restored after they have been handled one by one.
        std::vector<std::pair<size_t, Touch>> kept;
        std::set<int> fingers;
        for (const InputEvent& event : pending)
            fingers.insert(std::get<Touch>(event).fingerId);
        for (const int finger : fingers) {
            std::vector<std::pair<size_t, Touch>> own;
            for (size_t index = 0; index < pending.size(); ++index)
                if (const Touch& touch = std::get<Touch>(pending[index]); touch.fingerId == finger)
                    own.emplace_back(index, touch);
            // A touch that shows now goes on to its first end; held back from its beginning, a touch shows nothing yet.
            const auto firstEnd =
                std::ranges::find_if(own, [](const auto& entry) { return IsEnd(entry.second.phase); });
            // Example: a finger's Began shows now, and Ended, Began, Ended, Began, Moved were held
            // back. `rest` points just past the first Ended, the search from the back finds the
            // second Began, and the tap between them goes: Ended, Began, Moved remain.
            const auto rest = own.front().second.phase == TouchPhase::Began ? own.begin()
                              : firstEnd == own.end()                       ? own.end()
                                                                            : firstEnd + 1;
            kept.insert(kept.end(), own.begin(), rest);
            const auto lastBegan =
                std::find_if(std::make_reverse_iterator(own.end()), std::make_reverse_iterator(rest),
                             [](const auto& entry) { return entry.second.phase == TouchPhase::Began; });
            // A search that finds nothing ends at `rest`, so a difference means that a Began was
            // found; base() lies one past it.
            if (lastBegan.base() != rest) {
                kept.insert(kept.end(), lastBegan.base() - 1, own.end());
            } else if (rest != own.end()) {
                // Moves of a finger that is up: only the last place counts.
                kept.push_back(own.back());
            }
        }
        std::ranges::sort(kept, {}, &std::pair<size_t, Touch>::first);
        pending.clear();
        for (const auto& [index, touch] : kept)
            pending.emplace_back(touch);
    }

    // Fingers that ended have had their frame and go; the others become Stationary until an event
    // moves them. Held keys, the mouse and the tilt are left alone, since they last longer than a
    // frame.
    void ForgetLastFrame() {
        std::erase_if(touches, [](const Touch& touch) { return IsEnd(touch.phase); });
        for (Touch& touch : touches)
            touch = {touch.fingerId, touch.position, {}, Time::unscaledDeltaTime(), TouchPhase::Stationary};
        scroll = {};
        pressedKeys.clear();
        releasedKeys.clear();
        strokes.clear();
    }

    // The pointer leads into `touches` and is good only until that vector changes.
    Touch* Finger(int id) {
        const auto found = std::ranges::find(touches, id, &Touch::fingerId);
        return found == touches.end() ? nullptr : &*found;
    }

    void Take(const Touch& event) {
        Touch* touch = Finger(event.fingerId);
        // A frame shows where a finger began or ended, so that not even the quickest tap is lost or misplaced.
        if (touch && (touch->phase == TouchPhase::Began || IsEnd(touch->phase))) {
            pending.emplace_back(event);
            // Returning here leaves the mouse alone as well, so that it does not run ahead of the
            // touch that is still showing.
            return;
        }
        if (touch) {
            // Moves within a frame add up: from x = 10 to 13 and then 15 gives a delta of 5.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            if (IsEnd(event.phase))
                touch->phase = event.phase;
            else if (touch->deltaPosition != Vector2::zero())
                touch->phase = TouchPhase::Moved;
        } else if (event.phase == TouchPhase::Began && (Input::multiTouchEnabled || touches.empty())) {
            // Only a Began makes a touch. Later events of a finger that was turned away here find
            // no touch and change nothing, except that finger 0 still moves the mouse.
            touches.push_back(event);
        }
        if (event.fingerId == 0)
            mouse = event.position;
    }

    // Scrolls within a frame add up, whereas the last of several tilts stands.
    void Take(Scroll event) { scroll += event.delta; }
    void Take(Tilt event) { acceleration = event.acceleration; }

    // Every key-down counts as a stroke, so repeats reach text editing, but only the first puts
    // the key among the pressed ones. A key that goes down and up within one frame is both pressed
    // and released in it, and not held.
    void Take(KeyChange event) {
        if (event.isDown)
            strokes.push_back({event.key});
        if (event.isDown && heldKeys.insert(event.key).second)
            pressedKeys.insert(event.key);
        if (!event.isDown && heldKeys.erase(event.key))
            releasedKeys.insert(event.key);
    }

    void Take(const std::string& text) { strokes.push_back({KeyCode::None, text}); }

    std::function<void()> poll;
    // Held-back touches are put in before anything injected later, so each finger's events stay in
    // order.
    std::vector<InputEvent> pending;
    // Holds at most one entry for a finger, because Take looks the finger up before it adds one.
    std::vector<Touch> touches;
    Vector2 mouse;
    Vector3 acceleration = Vector3::down();
    Vector2 scroll;
    std::set<KeyCode> heldKeys;
    std::set<KeyCode> pressedKeys;
    std::set<KeyCode> releasedKeys;
    std::vector<KeyStroke> strokes;
};

InputState& State() {
    MainThread::Require("Input");
    static InputState state;
    return state;
}

// Empty for other buttons than 0 and while finger 0 is not listed. Each caller treats empty in the
// way that makes its answer false.
std::optional<TouchPhase> PhaseOfButton(int button) {
    const Touch* touch = button == 0 ? State().Finger(0) : nullptr;
    return touch ? std::optional(touch->phase) : std::nullopt;
}

}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Array<Touch> Input::touches() {
    return Array<Touch>(State().touches);
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        ThrowIndexOutOfRange(index, touchCount());
    return State().touches[index];
}

Vector3 Input::mousePosition() {
    return Vector3::FromXY(State().mouse);
}

Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}

bool Input::GetMouseButton(int button) {
    // In the frame that shows the end, this is already false while GetMouseButtonUp is true.
    return !IsEnd(PhaseOfButton(button).value_or(TouchPhase::Ended));
}

bool Input::GetMouseButtonDown(int button) {
    return PhaseOfButton(button) == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    return IsEnd(PhaseOfButton(button).value_or(TouchPhase::Stationary));
}

bool Input::GetKey(KeyCode key) {
    return State().heldKeys.contains(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return State().pressedKeys.contains(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return State().releasedKeys.contains(key);
}

std::string Input::inputString() {
    std::string text;
    for (const KeyStroke& stroke : State().strokes)
        text += stroke.text;
    return text;
}

// The reference shows the live list, which the next Input phase clears and fills again.
const std::vector<KeyStroke>& Input::KeyStrokes() {
    return State().strokes;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    State().pending.emplace_back(Touch{.fingerId = fingerId, .position = position, .phase = phase});
}

Vector3 Input::acceleration() {
    return State().acceleration;
}

void Input::InjectAcceleration(Vector3 acceleration) {
    State().pending.emplace_back(Tilt{acceleration});
}

void Input::InjectScroll(Vector2 delta) {
    State().pending.emplace_back(Scroll{delta});
}

void Input::InjectKey(KeyCode key, bool isDown) {
    State().pending.emplace_back(KeyChange{key, isDown});
}

void Input::InjectText(std::string text) {
    State().pending.emplace_back(std::move(text));
}

// Replaces the earlier poll; an empty function turns polling off.
void Input::SetPoll(std::function<void()> poll) {
    State().poll = std::move(poll);
}

void Input::LeaveScene() {
    InputState& state = State();
    // A key that goes up must still be let go of, or it would be held for ever.
    std::erase_if(state.pending, [](const InputEvent& event) {
        const KeyChange* key = std::get_if<KeyChange>(&event);
        // Tilts and key releases stay in the queue; touches, scrolls, text and key presses go.
        return !std::holds_alternative<Tilt>(event) && !(key && !key->isDown);
    });
    // This must follow the erasing, which would drop the cancels too. When they are taken,
    // ForgetLastFrame has already made these touches Stationary, so even one that has only just
    // begun is cancelled without being held back.
    for (const Touch& touch : state.touches)
        if (!IsEnd(touch.phase))
            state.pending.emplace_back(
                Touch{.fingerId = touch.fingerId, .position = touch.position, .phase = TouchPhase::Canceled});
}

void Input::Forget() {
    InputState& state = State();
    state.pending.clear();
    state.touches.clear();
    state.mouse = {};
    state.acceleration = Vector3::down();
    // Held keys are dropped without being reported as released.
    state.heldKeys.clear();
    state.ForgetLastFrame();
}

}
