/*
 * Drops clicks that come too soon after the last accepted one, which all buttons share.
 */
#include "ui/toolkit/widgets/quarrix_button.h"

#include "platform/engine/frame/clock.h"

namespace qx::Engine::UI {

void QuarrixButton::OnPointerClick(const Ref<PointerEventData>& eventData) {
    constexpr double guardSeconds = 0.3;
    const double now = Clock::Now();
    if (IsBefore(now, s_LastTriggerTime + guardSeconds))
        return;
    // Only accepted clicks move the time, so repeated tapping does not prolong the wait.
    s_LastTriggerTime = now;
    Button::OnPointerClick(eventData);
}

}
