#pragma once

#include "platform/engine/canvas/widgets/scroll_maths.h"
#include "platform/engine/canvas/widgets/scrollbar.h"

namespace qx::Engine::UI {

/// Moves its content by drag, wheel and scrollbars, in unscaled time. It does not cut the content: a mask does.
/// A derived class says along which axes, and what happens at the ends.
class REFLECT WRAPPED ScrollView : public UIBehaviour,
                                   public IInitializePotentialDragHandler,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler,
                                   public IScrollHandler {
public:
    enum class ScrollbarVisibility { Permanent, AutoHide };

    Ref<RectTransform> content;
    /// None means its own rectangle.
    Ref<RectTransform> viewport;
    /// About how many seconds the way back from beyond an end takes.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the velocity that is left after a second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    /// Raised with the normalised position, late in each frame in which the content or the view has moved or changed
    /// its size, by whatever means.
    Ref<Vector2Event> onValueChanged = New<Vector2Event>();

    PROPERTY SERIALIZED Ref<Scrollbar> horizontalScrollbar() const { return scrollbars[0]; }
    void horizontalScrollbar(const Ref<Scrollbar>& value) { SetScrollbar(0, value); }
    PROPERTY SERIALIZED Ref<Scrollbar> verticalScrollbar() const { return scrollbars[1]; }
    void verticalScrollbar(const Ref<Scrollbar>& value) { SetScrollbar(1, value); }

    /// Units a second. A value that is not finite stops it.
    PROPERTY Vector2 velocity() const { return speed; }
    void velocity(Vector2 value);
    /// (0, 0) shows the content's bottom left corner.
    PROPERTY Vector2 normalizedPosition() const;
    void normalizedPosition(Vector2 value);
    PROPERTY float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    PROPERTY float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    virtual void StopMovement() { speed = {}; }

    HIDDEN Ref<RectTransform> viewRect() const { return viewport ? viewport : rectTransform(); }
    /// Also needs a content.
    bool IsActive() const override { return UIBehaviour::IsActive() && content; }

    void OnInitializePotentialDrag(const Ref<PointerEventData>& eventData) override;
    void OnBeginDrag(const Ref<PointerEventData>& eventData) override;
    void OnDrag(const Ref<PointerEventData>& eventData) override;
    void OnEndDrag(const Ref<PointerEventData>& eventData) override;
    void OnScroll(const Ref<PointerEventData>& eventData) override;

protected:
    struct Freedom {
        bool horizontal;
        bool vertical;
        /// With neither, the content may go anywhere.
        bool isElastic;
        bool isClamped;
    };

    ScrollView() = default;

    virtual Freedom CurrentFreedom() const = 0;
    ScrollBounds CurrentBounds() const { return ScrollBounds::Of(*viewRect(), *content); }
    /// Leaves the axes alone that do not scroll.
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);
    /// Zero when movement is unrestricted, and on an axis that does not scroll.
    virtual Vector2 Overshoot(Vector2 delta = {}) const;
    /// Moves the content in a frame without a drag.
    virtual void Coast(float deltaTime);
    /// Tells the scrollbars and the listeners, if anything has changed since the last time.
    virtual void ReportChange();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetScrollbar(int axis, const Ref<Scrollbar>& scrollbar);
    void ListenToScrollbars(bool listens);
    std::optional<Vector2> PointInView(const PointerEventData& pointer) const;
    void MoveBy(Vector2 delta);

    std::array<Ref<Scrollbar>, 2> scrollbars;
    Vector2 speed;
    bool isDragged = false;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 lastPosition;
    std::optional<ScrollBounds> lastBounds;
};

}
