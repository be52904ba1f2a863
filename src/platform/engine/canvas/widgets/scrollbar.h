#pragma once

#include "platform/engine/canvas/widgets/sliding_control.h"

namespace qx::Engine::UI {

/// Picks a share from 0 to 1, with a handle whose length shows how much is in view.
class REFLECT WRAPPED Scrollbar : public SlidingControl {
public:
    /// With two or more, the value takes only that many places.
    PROPERTY SERIALIZED int numberOfSteps() const { return steps; }
    void numberOfSteps(int count) { SetAndShow(steps, count); }
    PROPERTY SERIALIZED float value() const;
    void value(float wanted);
    void SetValueWithoutNotify(float wanted);
    /// The handle's share of the track.
    PROPERTY SERIALIZED float size() const { return span; }
    void size(float share);

private:
    float Position() const override { return value(); }
    void MoveTo(float position) override { value(position); }
    float KeyStep() const override { return steps > 1 ? 1 / static_cast<float>(steps - 1) : 0.1f; }
    float HandleSpan() const override { return span; }

    float place = 0;
    float span = 0.2f;
    int steps = 0;
};

}
