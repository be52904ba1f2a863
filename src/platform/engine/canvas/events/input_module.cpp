/*
 * Turns the frame's input into events for scene objects, in the order keys, touches, mouse. Keys
 * go to the selected object; a touch or the mouse goes through a pointer entry kept by id, whose
 * record handlers receive and which carries press, drag and click state from frame to frame.
 * MoveTo must run before Press, Drag or Release, because those read the hit and the movement it
 * leaves in the record. Handlers may change the selection or disable the module at any event, so
 * state is mostly updated before an event goes out and read again after it.
 */
#include "platform/engine/canvas/events/input_module.h"

#include "platform/engine/canvas/events/execute_events.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/frame/time.h"

namespace qx::Engine::UI {

using namespace ExecuteEvents;

namespace {

// Finger 0 and the mouse share this entry, so a press by finger 0 and the mouse's hovering work on
// the same record.
constexpr int mouseId = 0;
// Longest gap between two presses, not between release and press, that still counts as a repeat.
constexpr float multiClickSeconds = 0.3f;

struct Arrow {
    KeyCode key;
    MoveDirection direction;
    Vector2 vector;
};

constexpr Arrow arrows[] = {{KeyCode::LeftArrow, MoveDirection::Left, Vector2::left()},
                            {KeyCode::UpArrow, MoveDirection::Up, Vector2::up()},
                            {KeyCode::RightArrow, MoveDirection::Right, Vector2::right()},
                            {KeyCode::DownArrow, MoveDirection::Down, Vector2::down()}};

}

void InputModule::Process(EventSystem& system) {
    ProcessKeys(system);
    // The conditions are tested again before each touch, because a handler of the previous one may
    // have disabled the module or put it out of effect.
    for (int index = 0; index < Input::touchCount() && IsInEffect(&system) && isActiveAndEnabled(); ++index)
        ProcessTouch(system, Input::GetTouch(index));
    if (IsInEffect(&system) && isActiveAndEnabled())
        ProcessMouse(system);
}

void InputModule::ProcessKeys(EventSystem& system) {
    if (!system.selectedObject())
        return;
    // One event object serves update, submit and cancel in every frame, so it has to be reset
    // before use.
    if (!keyEvent)
        keyEvent = New<BaseEventData>(&system);
    keyEvent->Reset();
    Execute(system.selectedObject(), &IUpdateSelectedHandler::OnUpdateSelected, keyEvent);
    // A handler that uses the update event, such as one that takes the keys as text, keeps the
    // frame's moves, submit and cancel from being sent.
    if (keyEvent->used() || !system.sendNavigationEvents)
        return;

    // Walks a copy, so the loop stays valid if a handler causes the list to change. Each stroke
    // gives its own move: two strokes of the left arrow in one frame send two. The selected object
    // is read again for each, so the second move goes to whatever the first one selected.
    for (const KeyStroke& stroke : std::vector(Input::KeyStrokes())) {
        if (const Arrow* arrow = std::ranges::find(arrows, stroke.key, &Arrow::key); arrow != std::end(arrows)) {
            const Ref<AxisEventData> move = New<AxisEventData>(&system);
            move->moveDir = arrow->direction;
            move->moveVector = arrow->vector;
            Execute(system.selectedObject(), &IMoveHandler::OnMove, move);
        }
    }
    if (Input::GetKeyDown(KeyCode::Return))
        Execute(system.selectedObject(), &ISubmitHandler::OnSubmit, keyEvent);
    if (Input::GetKeyDown(KeyCode::Escape))
        Execute(system.selectedObject(), &ICancelHandler::OnCancel, keyEvent);
}

void InputModule::ProcessTouch(EventSystem& system, const Touch& touch) {
    const std::shared_ptr<Pointer> pointer = PointerFor(system, touch.fingerId);
    // Places the record at the touch first, so that MoveTo finds no movement. If the entry was
    // last at (10, 10) and a touch begins at (200, 50), the delta would otherwise be (190, 40).
    if (touch.phase == TouchPhase::Began)
        pointer->record->position = touch.position;
    MoveTo(*pointer, touch.position);
    if (touch.phase == TouchPhase::Began)
        return Press(system, *pointer);
    // Also runs in the touch's last phase, so the final movement reaches the drag handler before
    // the release.
    Drag(system, *pointer);
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
        return;
    Release(*pointer, touch.phase == TouchPhase::Canceled);
    // A lifted finger is over nothing, so what it hovered gets its exits and the entry goes. The
    // shared entry stays, as the mouse goes on hovering with it.
    if (touch.fingerId != mouseId) {
        Hover(*pointer, nullptr);
        pointers.erase(touch.fingerId);
    }
}

void InputModule::ProcessMouse(EventSystem& system) {
    const std::shared_ptr<Pointer> mouse = PointerFor(system, mouseId);
    const Ref<PointerEventData> record = mouse->record;
    record->scrollDelta = Input::mouseScrollDelta();
    // While the entry is pressed, ProcessTouch moves it and the mouse position is left alone.
    // Scrolling forces a search even at rest, since the graphics under the mouse may have changed
    // since it last moved.
    const bool isScrolling = record->scrollDelta != Vector2::zero();
    // A mouse at rest costs no search.
    if (!mouse->isDown && (isScrolling || record->position != Input::mousePosition().xy()))
        MoveTo(*mouse, Input::mousePosition().xy());
    if (isScrolling)
        ExecuteHierarchy(record->pointerCurrentRaycast.sceneObject, &IScrollHandler::OnScroll, record);
}

void InputModule::CancelAll() {
    // Empties the map before any event goes out, so a handler that comes back here finds no
    // pointers and cannot disturb the loop. Releasing first means up and end drag arrive before
    // the exits.
    for (const auto& [id, pointer] : std::exchange(pointers, {})) {
        Release(*pointer, true);
        Hover(*pointer, nullptr);
    }
}

std::shared_ptr<InputModule::Pointer> InputModule::PointerFor(EventSystem& system, int id) {
    // Looking up an unknown id adds an empty entry, which is filled at once. The record lives as
    // long as the entry, and with it the click count and time that Press compares.
    std::shared_ptr<Pointer>& pointer = pointers[id];
    if (!pointer) {
        pointer = std::make_shared<Pointer>();
        pointer->record = New<PointerEventData>(&system);
        pointer->record->pointerId = id;
    }
    return pointer;
}

void InputModule::MoveTo(Pointer& pointer, Vector2 position) {
    PointerEventData& record = *pointer.record;
    const std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(position);
    record.Reset();
    // The exchange stores the new position and yields the old one, so the delta is new minus old.
    record.delta = position - std::exchange(record.position, position);
    // With no hit the result still carries the position, but no scene object, so Hover leaves
    // everything.
    record.pointerCurrentRaycast = hits.empty() ? RaycastResult{.screenPosition = position} : hits.front();
    Hover(pointer, Ref(record.pointerCurrentRaycast.sceneObject));
}

// Compares the old and new chains of ancestors and tells only the difference. Moving from C to D,
// both children of B, sends an exit to C and an enter to D, and nothing to B or those above it.
// The new chain is stored before the first event, so a nested call starts from the current state.
void InputModule::Hover(Pointer& pointer, const Ref<SceneObject>& target) {
    std::vector<Ref<SceneObject>> entered;
    for (Ref<Transform> place = target ? target->transform() : nullptr; place; place = place->parent())
        entered.push_back(place->sceneObject());
    const std::vector<Ref<SceneObject>> left = std::exchange(pointer.hovered, entered);
    pointer.record->pointerEnter = target;
    for (const Ref<SceneObject>& object : left)
        if (std::ranges::count(entered, object) == 0)
            Execute(object, &IPointerExitHandler::OnPointerExit, pointer.record);
    for (const Ref<SceneObject>& object : entered)
        if (std::ranges::count(left, object) == 0)
            Execute(object, &IPointerEnterHandler::OnPointerEnter, pointer.record);
}

void InputModule::Press(EventSystem& system, Pointer& pointer) {
    const Ref<PointerEventData> record = pointer.record;
    const Ref<SceneObject> hit = record->pointerCurrentRaycast.sceneObject;
    // The threshold is switched on for each press; a handler of the events below may switch it off
    // to let the drag start at the first movement.
    pointer.isDown = record->eligibleForClick = record->useDragThreshold = true;
    record->dragging = false;
    record->pressPosition = record->position;
    record->pointerPressRaycast = record->pointerCurrentRaycast;
    // A press outside the selected object deselects it before the down event, so a down handler
    // can select something new without losing it again.
    if (GetEventHandler<ISelectHandler>(hit) != system.selectedObject())
        system.SetSelectedObject(nullptr, record);

    pointer.clickTarget = GetEventHandler<IPointerClickHandler>(hit);
    const Ref<SceneObject> downTarget = GetEventHandler<IPointerDownHandler>(hit);
    // Without a down handler the click handler counts as pressed, so it can get the up event and
    // have its clicks counted.
    const Ref<SceneObject> pressed = downTarget ? downTarget : pointer.clickTarget;
    // Each press is compared with the one before it. Presses on one object at 0, 0.2 and 0.4
    // seconds count 1, 2 and 3; another at 0.8 starts again at 1. Unscaled time keeps this
    // independent of the game's time scale.
    const bool isRepeat =
        pressed == pointer.lastPressed.Lock() && Time::unscaledTime() - record->clickTime < multiClickSeconds;
    record->clickCount = isRepeat ? record->clickCount + 1 : 1;
    record->clickTime = Time::unscaledTime();
    record->pointerPress = pressed;
    pointer.lastPressed = pressed;
    Execute(downTarget, &IPointerDownHandler::OnPointerDown, record);

    record->pointerDrag = GetEventHandler<IDragHandler>(hit);
    Execute(record->pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, record);
}

void InputModule::Drag(const EventSystem& system, Pointer& pointer) {
    const Ref<PointerEventData> record = pointer.record;
    if (!pointer.isDown || !record->pointerDrag || record->delta == Vector2::zero())
        return;
    if (!record->dragging) {
        // Measured from the press and not from the last frame, so slow movement adds up. With a
        // threshold of 10, two steps of 6 along one line start the drag on the second, at 12.
        const float distance = Vector2::Distance(record->position, record->pressPosition);
        if (record->useDragThreshold && distance < system.pixelDragThreshold)
            return;
        record->dragging = true;
        Execute(record->pointerDrag, &IBeginDragHandler::OnBeginDrag, record);
    }
    // The drag belongs to another object than the press, as when a button lies in a scrolling
    // list. The pressed object gets its up event now and loses the click; clearing pointerPress
    // first keeps Release from sending a second one.
    if (record->pointerPress != record->pointerDrag) {
        record->eligibleForClick = false;
        Execute(std::exchange(record->pointerPress, nullptr), &IPointerUpHandler::OnPointerUp, record);
    }
    Execute(record->pointerDrag, &IDragHandler::OnDrag, record);
}

void InputModule::Release(Pointer& pointer, bool isCancelled) {
    // Clears the flag before any event, so a release caused by one of the handlers below does
    // nothing.
    if (!std::exchange(pointer.isDown, false))
        return;
    const Ref<PointerEventData> record = pointer.record;
    const Ref<SceneObject> hit = isCancelled ? nullptr : record->pointerCurrentRaycast.sceneObject;
    const Ref<SceneObject> clickTarget = std::exchange(pointer.clickTarget, nullptr);
    Execute(record->pointerPress, &IPointerUpHandler::OnPointerUp, record);
    // The click needs the same handler under the pointer as at the press. A drag that still
    // qualifies for a click gives the click and no drop.
    if (record->eligibleForClick && clickTarget && GetEventHandler<IPointerClickHandler>(hit) == clickTarget)
        Execute(clickTarget, &IPointerClickHandler::OnPointerClick, record);
    else if (record->dragging)
        ExecuteHierarchy(hit, &IDropHandler::OnDrop, record);
    // Sent after the drop and also when cancelled, so what has begun a drag hears of its end. The
    // record is cleared last, because handlers may still read what was pressed and dragged.
    if (record->dragging)
        Execute(record->pointerDrag, &IEndDragHandler::OnEndDrag, record);
    record->eligibleForClick = record->dragging = false;
    record->pointerPress = record->pointerDrag = nullptr;
}

}
