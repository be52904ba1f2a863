/*
 * Turns the pointer events of an interface element into single-finger and pinch reports, and hands
 * those to script functions. Both modules count every press and lift, also of fingers they do not
 * follow, and know a followed finger by its pointer id. The handler is looked up once, in Awake;
 * without one the tracking still runs and reports nothing. FingerMove implements both handler
 * interfaces and keeps no gesture state.
 */
#include "match/manual/touch/finger_gestures.h"

#include "platform/engine/canvas/events/event_data.h"

namespace qx {

using namespace Engine;

// The first finger.

void SingleFingerInputModule::Awake() {
    needsUs = GetComponent<ISingleFingerHandler>();
}

void SingleFingerInputModule::OnPointerDown(const Ref<UI::PointerEventData>& eventData) {
    // Counted before any return, because OnPointerUp subtracts for unfollowed fingers too. If the
    // followed finger lifts while another stays, the count is 1 and the next press is not a first
    // one.
    const bool firstDown = kountFingersDown++ == 0;
    if (!firstDown || currentSingleFinger != -1)
        return;
    currentSingleFinger = eventData->pointerId;
    if (needsUs)
        needsUs->OnSingleFingerDown(eventData->position);
}

void SingleFingerInputModule::OnPointerUp(const Ref<UI::PointerEventData>& eventData) {
    --kountFingersDown;
    if (eventData->pointerId != currentSingleFinger)
        return;
    currentSingleFinger = -1;
    if (needsUs)
        needsUs->OnSingleFingerUp(eventData->position);
}

void SingleFingerInputModule::OnDrag(const Ref<UI::PointerEventData>& eventData) {
    if (eventData->pointerId != currentSingleFinger || kountFingersDown != 1)
        return;
    if (needsUs)
        needsUs->OnSingleFingerDrag(eventData->delta);
}

// Two fingers.

void PinchInputModule::Awake() {
    needsUs = GetComponent<IPinchHandler>();
}

void PinchInputModule::UpdateMultiple() {
    // The ratio is to the starting gap, not the previous drag: 200 pixels grown to 300 gives 1.5.
    multiple =
        originDistance > MinOriginDistance ? Vector2::Distance(positionFirst, positionSecond) / originDistance : 1;
}

void PinchInputModule::OnPointerDown(const Ref<UI::PointerEventData>& eventData) {
    const bool firstDown = kountFingersDown++ == 0;
    if (currentFirstFinger == -1) {
        if (firstDown) {
            currentFirstFinger = eventData->pointerId;
            positionFirst = eventData->position;
        }
        // If the first finger has lifted while another stays, a new press ends here too, until the
        // count is back to 0.
        return;
    }
    // A finger left unfollowed on the element makes the count 3 here, so no pinch starts.
    if (currentSecondFinger != -1 || kountFingersDown != 2)
        return;
    currentSecondFinger = eventData->pointerId;
    positionSecond = eventData->position;
    originDistance = Vector2::Distance(positionFirst, positionSecond);
    UpdateMultiple();
    pinching = true;
    if (needsUs)
        needsUs->OnPinchStart(originDistance);
}

void PinchInputModule::OnDrag(const Ref<UI::PointerEventData>& eventData) {
    const int pointer = eventData->pointerId;
    // Positions are kept outside a pinch too, so a later second finger is measured from where the
    // first one is now.
    if (pointer == currentFirstFinger)
        positionFirst = eventData->position;
    else if (pointer == currentSecondFinger)
        positionSecond = eventData->position;
    else
        return;
    UpdateMultiple();
    if (pinching && kountFingersDown == 2 && needsUs)
        needsUs->OnPinchZoom(multiple);
}

void PinchInputModule::OnPointerUp(const Ref<UI::PointerEventData>& eventData) {
    --kountFingersDown;
    const int pointer = eventData->pointerId;
    for (int* finger : {&currentFirstFinger, &currentSecondFinger}) {
        if (pointer != *finger)
            continue;
        *finger = -1;
        // Clearing the flag at the first lift keeps the other finger's lift from reporting a
        // second end.
        if (pinching) {
            pinching = false;
            if (needsUs)
                needsUs->OnPinchEnd();
        }
    }
}

// Into the script.

void FingerMove::OnSingleFingerDown(Vector2 position) {
    if (const auto handler = LuaBehaviour::FindHandler<FingerPointFunc>(Processor, "OnFingerDown"))
        LuaBehaviour::CallHandler(Processor, handler, position.x, position.y);
}

// The interface demands this method; the script is not told of lifts.
void FingerMove::OnSingleFingerUp(Vector2) {}

void FingerMove::OnSingleFingerDrag(Vector2 delta) {
    if (const auto handler = LuaBehaviour::FindHandler<FingerPointFunc>(Processor, "OnSwipe"))
        LuaBehaviour::CallHandler(Processor, handler, delta.x, delta.y);
}

void FingerMove::OnPinchStart(float distance) {
    if (const auto handler = LuaBehaviour::FindHandler<FingerNumberFunc>(Processor, "OnPinchStart"))
        LuaBehaviour::CallHandler(Processor, handler, distance);
}

void FingerMove::OnPinchZoom(float gapDelta) {
    if (const auto handler = LuaBehaviour::FindHandler<FingerNumberFunc>(Processor, "OnPinch"))
        LuaBehaviour::CallHandler(Processor, handler, gapDelta);
}

void FingerMove::OnPinchEnd() {
    if (const auto handler = LuaBehaviour::FindHandler<LuaBehaviourFunc>(Processor, "OnPinchStop"))
        LuaBehaviour::CallHandler(Processor, handler);
}

}
