#pragma once

#include "app/components/lua_behaviour.h"
#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// Receives the first finger on an interface element.
class REFLECT ISingleFingerHandler {
public:
    virtual ~ISingleFingerHandler() = default;
    virtual void OnSingleFingerDown(Engine::Vector2 position) = 0;
    virtual void OnSingleFingerUp(Engine::Vector2 position) = 0;
    virtual void OnSingleFingerDrag(Engine::Vector2 delta) = 0;
};

/// Receives a pinch of two fingers on an interface element.
class REFLECT IPinchHandler {
public:
    virtual ~IPinchHandler() = default;
    virtual void OnPinchStart(float distance) = 0;
    virtual void OnPinchEnd() = 0;
    /// The fingers' distance over their distance when the pinch began.
    virtual void OnPinchZoom(float gapDelta) = 0;
};

/// Follows the first finger pressed on its element and reports it to the handler beside it. A second finger pauses
/// the drags until it lifts; once the followed finger lifts, none is followed until every finger has left. Main
/// thread only.
class REFLECT SingleFingerInputModule final : public Engine::Behaviour,
                                              public Engine::UI::IPointerDownHandler,
                                              public Engine::UI::IPointerUpHandler,
                                              public Engine::UI::IDragHandler {
public:
    /// Found beside the component when it wakes; may be none.
    Ref<ISingleFingerHandler> needsUs;
    /// Pointer id of the followed finger, -1 for none.
    int currentSingleFinger = -1;
    /// Fingers pressed on the element.
    int kountFingersDown = 0;

    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;

private:
    void Awake() override;
};

/// Follows two fingers pressed in turn on its element and reports their pinch to the handler beside it. The pinch
/// ends at the first lift of either finger. Main thread only.
class REFLECT PinchInputModule final : public Engine::Behaviour,
                                       public Engine::UI::IPointerDownHandler,
                                       public Engine::UI::IPointerUpHandler,
                                       public Engine::UI::IDragHandler {
public:
    /// Below this many pixels apart at the start, a pinch zooms by 1.
    static constexpr float MinOriginDistance = 0.1f;

    Ref<IPinchHandler> needsUs;
    int currentFirstFinger = -1;
    int currentSecondFinger = -1;
    int kountFingersDown = 0;
    bool pinching = false;
    /// Screen pixels.
    Engine::Vector2 positionFirst;
    Engine::Vector2 positionSecond;
    float originDistance = 0;
    /// The latest zoom factor.
    float multiple = 1;

    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;

private:
    void Awake() override;
    void UpdateMultiple();
};

/// Script functions of FingerMove: the table, then a point or a number.
using FingerPointFunc REFLECT = Delegate<void(Ref<Vesper::LuaTable>, float, float)>;
using FingerNumberFunc REFLECT = Delegate<void(Ref<Vesper::LuaTable>, float)>;

/// Hands the reports of both modules to the script of a bound component: "OnFingerDown" (x, y), "OnSwipe" (x, y),
/// "OnPinchStart" (distance), "OnPinch" (zoom factor), "OnPinchStop", each called with the script's table first
/// and only when the table has it. Main thread only.
class REFLECT FingerMove final : public Engine::Behaviour, public ISingleFingerHandler, public IPinchHandler {
public:
    Ref<LuaBehaviour> Processor;

    void OnSingleFingerDown(Engine::Vector2 position) override;
    void OnSingleFingerUp(Engine::Vector2 position) override;
    void OnSingleFingerDrag(Engine::Vector2 delta) override;
    void OnPinchStart(float distance) override;
    void OnPinchEnd() override;
    void OnPinchZoom(float gapDelta) override;
};

}
