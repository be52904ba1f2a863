/*
 * Draws a drag joystick and a cancel area from pointer events. On the joystick, a press lights it
 * up and centres the knob, a drag moves the knob within its radius and a release resets both; each
 * handler then raises its own event for subscribers. GetTargetPositionAfterRotate turns the same
 * pointer offset into a world position. The cancel view shows itself on press, highlights while
 * the pointer is over it during a drag, and hides on release.
 */
#include "match/manual/choice/dribble_joystick.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/hud/fight_menu_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/render/camera.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx {

using namespace Engine;
using namespace Engine::UI;

void DribbleJoystickView::Start() {
    PATCHABLE();
    SetJoystickState(false);
}

void DribbleJoystickView::PlaceKnob(Vector2 point) {
    if (joystickPoint)
        joystickPoint->anchoredPosition(point);
}

void DribbleJoystickView::SetJoystickState(bool isOperating) {
    PATCHABLE(isOperating);
    if (joystickPoint)
        joystickPoint->sceneObject()->SetActive(isOperating);
    if (joystickBg)
        joystickBg->color(Color(1, 1, 1, isOperating ? 1 : 0.5f));
    if (joysticBgCircle)
        joysticBgCircle->SetActive(isOperating);
}

void DribbleJoystickView::OnPointerDown(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    // The look changes before the event is raised, so subscribers find the joystick already in its
    // pressed state.
    OnInstructionPointerDown();
    onPointerDown.Raise(eventData);
}

void DribbleJoystickView::OnPointerUp(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    OnInstructionPointerUp();
    onPointerUp.Raise(eventData);
}

void DribbleJoystickView::OnDrag(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    const Vector2 local = GetEventAnchoredPosition(eventData);
    // Only the knob is clamped; subscribers get the event unchanged. With a radius of 100, a
    // pointer at (300, 400) has length 500 and puts the knob at (60, 80).
    PlaceKnob(local.magnitude() > joystickRadius ? local.normalized() * joystickRadius : local);
    onDrag.Raise(eventData);
}

// Changes only the look and raises nothing, so it can also run without a pointer event.
void DribbleJoystickView::OnInstructionPointerDown() {
    PATCHABLE();
    SetJoystickState(true);
    // Starting at time 0 replays the entry from its beginning even if it is still running.
    if (animator)
        animator->Play("Enter", -1, 0);
    PlaceKnob(Vector2::zero());
}

void DribbleJoystickView::OnInstructionPointerUp() {
    PATCHABLE();
    SetJoystickState(false);
    PlaceKnob(Vector2::zero());
}

Vector2 DribbleJoystickView::GetEventAnchoredPosition(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    const Ref<CoreGame::UI::Views::FightMenuManager> hud = CoreGame::UI::Views::FightMenuManager::GetInstance();
    Vector2 local;
    if (rect && eventData)
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData->position,
                                                                 hud ? hud->fightMenuUiCamera : nullptr, local);
    return local;
}

Vector3 DribbleJoystickView::GetTargetPositionAfterRotate(const Ref<PointerEventData>& eventData,
                                                          Vector3 athleteWorldPosition) {
    PATCHABLE(eventData, athleteWorldPosition);
    const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
    if (!ctrl || !ctrl->camera)
        return athleteWorldPosition;
    // The screen point keeps its depth while x and y move, so the result lies as deep in the
    // camera's view as the athlete. From (500, 300), an offset of (40, -20) gives (540, 280). The
    // offset is not limited to the joystick's radius.
    Vector3 screen = ctrl->camera->WorldToScreenPoint(athleteWorldPosition);
    const Vector2 offset = GetEventAnchoredPosition(eventData);
    screen.x += offset.x;
    screen.y += offset.y;
    return ctrl->camera->ScreenToWorldPoint(screen);
}

void CancelDribbleView::Start() {
    PATCHABLE();
    SetState(false);
}

void CancelDribbleView::SetState(bool isSelected) {
    PATCHABLE(isSelected);
    if (selectedState)
        selectedState->SetActive(isSelected);
    if (defaultState)
        defaultState->SetActive(!isSelected);
}

// Worked out from the event alone, so the answer does not depend on the highlight that SetState
// shows.
bool CancelDribbleView::IsSelected(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    return rectTransform && eventData &&
           RectTransformUtility::RectangleContainsScreenPoint(rectTransform, eventData->position,
                                                              eventData->pressEventCamera());
}

void CancelDribbleView::OnPointerDown(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    sceneObject()->SetActive(true);
}

void CancelDribbleView::OnDrag(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    SetState(IsSelected(eventData));
}

void CancelDribbleView::OnPointerUp(const Ref<PointerEventData>& eventData) {
    PATCHABLE(eventData);
    // The highlight is cleared before hiding, so the next press starts with the default look.
    SetState(false);
    sceneObject()->SetActive(false);
}

}
