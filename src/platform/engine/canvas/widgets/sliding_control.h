#pragma once

#include "platform/engine/canvas/widgets/selectable.h"

namespace qx::Engine::UI {

enum class REFLECT SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// What sliders and scrollbars share: a handle that is dragged, or moved by the arrow keys, within its parent.
class REFLECT WRAPPED SlidingControl : public Selectable,
                                       public IInitializePotentialDragHandler,
                                       public IDragHandler,
                                       public IMoveHandler {
public:
    Ref<FloatEvent> onValueChanged = New<FloatEvent>();

    PROPERTY SERIALIZED SlideDirection direction() const { return heading; }
    void direction(SlideDirection value) { SetAndShow(heading, value); }
    /// The control sets its anchors.
    PROPERTY SERIALIZED Ref<RectTransform> handleRect() const { return handle; }
    void handleRect(const Ref<RectTransform>& value) { SetAndShow(handle, value); }

    /// A press on the handle grips it where it is; a press beside it brings it there.
    void OnPointerDown(const Ref<PointerEventData>& eventData) override;
    void OnInitializePotentialDrag(const Ref<PointerEventData>& eventData) override;
    void OnDrag(const Ref<PointerEventData>& eventData) override;
    void OnMove(const Ref<AxisEventData>& eventData) override;

protected:
    SlidingControl() = default;

    // The value as a share of its range, and how far a key moves it.
    virtual float Position() const = 0;
    virtual void MoveTo(float position) = 0;
    virtual float KeyStep() const = 0;
    /// The share of the track that the handle's anchors span.
    virtual float HandleSpan() const { return 0; }
    /// The rectangle whose parent is the track.
    virtual Ref<RectTransform> Runner() const { return handle; }
    virtual void ShowValue();

    /// Anchors the rectangle between two shares of its parent, counted in the control's direction.
    void Span(const Ref<RectTransform>& rect, float from, float to) const;
    template <class T>
    void SetAndShow(T& setting, const T& value) {
        if (Store(setting, value) && IsActive())
            ShowValue();
    }
    void OnEnable() override;

private:
    int Axis() const { return heading == SlideDirection::BottomToTop || heading == SlideDirection::TopToBottom; }
    bool IsReversed() const { return heading == SlideDirection::RightToLeft || heading == SlideDirection::TopToBottom; }
    /// The position that would centre the handle under the pointer.
    std::optional<float> PositionUnder(const PointerEventData& pointer) const;

    SlideDirection heading = SlideDirection::LeftToRight;
    Ref<RectTransform> handle;
    float grip = 0;
};

}
