/*
 * Keeps the place as it was asked for and rounds it to a step on reading, so changing the number
 * of steps does not lose it.
 */
#include "platform/engine/canvas/widgets/scrollbar.h"

#include "platform/engine/canvas/axes.h"

namespace qx::Engine::UI {

float Scrollbar::value() const {
    // With 5 steps KeyStep() is 0.25: a place of 0.6 is 2.4 steps, rounds to 2 and reads as 0.5.
    return steps > 1 ? Mathf::Round(place / KeyStep()) * KeyStep() : place;
}

void Scrollbar::value(float wanted) {
    // Read values are compared, so a move that stays within the same step raises nothing.
    const float before = value();
    SetValueWithoutNotify(wanted);
    if (value() != before)
        onValueChanged->Invoke(value());
}

void Scrollbar::SetValueWithoutNotify(float wanted) {
    SetAndShow(place, Share(wanted));
}

void Scrollbar::size(float share) {
    SetAndShow(span, Share(share));
}

}
