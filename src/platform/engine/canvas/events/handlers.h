#pragma once

#include "platform/engine/canvas/events/event_data.h"

// A component receives an event by deriving from its interface.
namespace qx::Engine::UI {

/// Enter and exit reach the scene object that was hit and all above it.
class REFLECT IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const Ref<PointerEventData>& eventData) = 0;
};

class REFLECT IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const Ref<PointerEventData>& eventData) = 0;
};

class REFLECT IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const Ref<PointerEventData>& eventData) = 0;
};

/// Reaches what took the press, wherever the pointer is by then.
class REFLECT IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const Ref<PointerEventData>& eventData) = 0;
};

class REFLECT IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const Ref<PointerEventData>& eventData) = 0;
};

/// A press has found this drag handler.
class REFLECT IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const Ref<PointerEventData>& eventData) = 0;
};

/// Begin and end reach only a scene object that also has a drag handler.
class REFLECT IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const Ref<PointerEventData>& eventData) = 0;
};

class REFLECT IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const Ref<PointerEventData>& eventData) = 0;
};

class REFLECT IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const Ref<PointerEventData>& eventData) = 0;
};

/// A drag has ended over it.
class REFLECT IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const Ref<PointerEventData>& eventData) = 0;
};

class REFLECT IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const Ref<PointerEventData>& eventData) = 0;
};

/// In every frame while it is selected.
class REFLECT IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const Ref<BaseEventData>& eventData) = 0;
};

class REFLECT ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const Ref<BaseEventData>& eventData) = 0;
};

class REFLECT IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const Ref<BaseEventData>& eventData) = 0;
};

/// The arrow keys, Return and Escape go to the selected scene object.
class REFLECT IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(const Ref<AxisEventData>& eventData) = 0;
};

class REFLECT ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const Ref<BaseEventData>& eventData) = 0;
};

class REFLECT ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(const Ref<BaseEventData>& eventData) = 0;
};

}
