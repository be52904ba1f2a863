/*
 * Turns callbacks of the engine into calls of script functions. A trigger passes the name of its
 * function to EventForwarder, whose Start resolves it against `luaBehaviour` into a typed handler.
 * When the engine calls the overridden interface method, Forward gives the record and that handler
 * to LuaBehaviour::CallHandler. OnDestroy drops the handler again. VesperAnimationEvent takes the
 * same path without the template, as it implements no handler interface.
 */
#pragma once

#include "app/components/lua_behaviour.h"
#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/physics/collision.h"

// Components that pass one event of their scene object to a function of a bound script, with the instance table and
// the event's record. Each looks its function up when it starts, and ignores its events if there was none.
namespace qx {

using EventHandlerDelegate REFLECT = Delegate<void(Ref<Vesper::LuaTable>, Ref<Engine::UI::PointerEventData>)>;
using EventHandlerDelegate1 REFLECT = Delegate<void(Ref<Vesper::LuaTable>, Ref<Engine::UI::BaseEventData>)>;
using EventHandlerDelegate2 REFLECT = Delegate<void(Ref<Vesper::LuaTable>, Ref<Engine::UI::AxisEventData>)>;
using AnimationEventDelegate REFLECT = Delegate<void(Ref<Vesper::LuaTable>, std::string)>;

namespace VesperExt {

namespace UI = Engine::UI;

// Stands outside the template below, so that triggers with different handler types share one base
// class and one field for their target.
class REFLECT WRAPPED VesperEventTriggerBase : public Engine::Behaviour {
public:
    // Must be set before Start, which looks the function up in it. Setting another one later
    // doesn't renew the handler, so the old function would be called with the new target.
    Ref<LuaBehaviour> luaBehaviour;
};

// `Handler` is the delegate type that the script function is converted to. Its first parameter is
// the instance table, and its second must accept the record that the subclass forwards.
template <class Handler>
class EventForwarder : public VesperEventTriggerBase {
protected:
    // Keeps only a view of the name, so the text must outlive the component. The subclasses pass
    // string literals, which last as long as the program.
    explicit EventForwarder(std::string_view functionName) : functionName(functionName) {}

    // A template of its own, because the record differs between triggers: an event record for the
    // UI events, a scene object for collisions.
    template <class Record>
    void Forward(const Record& record) const {
        LuaBehaviour::CallHandler(luaBehaviour, luaHandler, record);
    }

private:
    // The lookup waits for Start because a LuaBehaviour gets its instance table during Awake at
    // the earliest. The handler is then fixed: a function that the script puts in its table later
    // under the same name is not picked up.
    void Start() override { luaHandler = LuaBehaviour::FindHandler<Handler>(luaBehaviour, functionName); }
    // Lets go of the script function, so a destroyed trigger doesn't hold on to it.
    void OnDestroy() override { luaHandler = nullptr; }

    std::string_view functionName;
    // Empty before Start, after OnDestroy, and when the script has no such function.
    Handler luaHandler;
};

/// Does nothing; scenes name it.
class REFLECT VesperEventTrigger final : public Engine::Behaviour {};

// In this class and those below, three parts must fit together: the handler interface, the
// delegate whose second parameter is that interface's record, and the name of the script function.
// Beginning, moving and ending a drag are separate components, so a script that follows a whole
// drag needs all three on the object.
class REFLECT WRAPPED VesperEventTriggerBeginDrag final : public EventForwarder<EventHandlerDelegate>,
                                                          public UI::IBeginDragHandler {
public:
    VesperEventTriggerBeginDrag() : EventForwarder("onBeginDrag") {}
    void OnBeginDrag(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

// Cancelling has no pointer position, so the script gets the plain BaseEventData through
// EventHandlerDelegate1.
class REFLECT VesperEventTriggerCancel final : public EventForwarder<EventHandlerDelegate1>, public UI::ICancelHandler {
public:
    VesperEventTriggerCancel() : EventForwarder("onCancel") {}
    void OnCancel(const Ref<UI::BaseEventData>& eventData) override { Forward(eventData); }
};

// Pairs with VesperEventTriggerSelect; both hand over the plain record.
class REFLECT VesperEventTriggerDeselect final : public EventForwarder<EventHandlerDelegate1>,
                                                 public UI::IDeselectHandler {
public:
    VesperEventTriggerDeselect() : EventForwarder("onDeselect") {}
    void OnDeselect(const Ref<UI::BaseEventData>& eventData) override { Forward(eventData); }
};

// Gives the script the same kind of pointer record as the begin and end triggers, so one script
// helper can read all three.
class REFLECT WRAPPED VesperEventTriggerDrag final : public EventForwarder<EventHandlerDelegate>,
                                                     public UI::IDragHandler {
public:
    VesperEventTriggerDrag() : EventForwarder("onDrag") {}
    void OnDrag(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

// Independent of VesperEventTriggerEndDrag: the two implement different interfaces and call
// different functions, so a script that needs both events needs both components.
class REFLECT VesperEventTriggerDrop final : public EventForwarder<EventHandlerDelegate>, public UI::IDropHandler {
public:
    VesperEventTriggerDrop() : EventForwarder("onDrop") {}
    void OnDrop(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

class REFLECT WRAPPED VesperEventTriggerEndDrag final : public EventForwarder<EventHandlerDelegate>,
                                                        public UI::IEndDragHandler {
public:
    VesperEventTriggerEndDrag() : EventForwarder("onEndDrag") {}
    void OnEndDrag(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

// Separate from VesperEventTriggerBeginDrag, so a script can act on a possible drag without
// handling the start of a real one.
class REFLECT WRAPPED VesperEventTriggerInitializePotentialDrag final : public EventForwarder<EventHandlerDelegate>,
                                                                        public UI::IInitializePotentialDragHandler {
public:
    VesperEventTriggerInitializePotentialDrag() : EventForwarder("onInitializePotentialDrag") {}
    void OnInitializePotentialDrag(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

// The one trigger with an AxisEventData record, and so the one that uses EventHandlerDelegate2.
class REFLECT VesperEventTriggerMove final : public EventForwarder<EventHandlerDelegate2>, public UI::IMoveHandler {
public:
    VesperEventTriggerMove() : EventForwarder("onMove") {}
    void OnMove(const Ref<UI::AxisEventData>& eventData) override { Forward(eventData); }
};

// Handles the click alone; a script that also wants the press or the release needs the triggers
// for those.
class REFLECT VesperEventTriggerPointerClick final : public EventForwarder<EventHandlerDelegate>,
                                                     public UI::IPointerClickHandler {
public:
    VesperEventTriggerPointerClick() : EventForwarder("onPointerClick") {}
    void OnPointerClick(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

class REFLECT VesperEventTriggerPointerDown final : public EventForwarder<EventHandlerDelegate>,
                                                    public UI::IPointerDownHandler {
public:
    VesperEventTriggerPointerDown() : EventForwarder("onPointerDown") {}
    void OnPointerDown(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

// Reports only the arrival of the pointer. To undo a hover effect, a script also needs
// VesperEventTriggerPointerExit.
class REFLECT VesperEventTriggerPointerEnter final : public EventForwarder<EventHandlerDelegate>,
                                                     public UI::IPointerEnterHandler {
public:
    VesperEventTriggerPointerEnter() : EventForwarder("onPointerEnter") {}
    void OnPointerEnter(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

class REFLECT VesperEventTriggerPointerExit final : public EventForwarder<EventHandlerDelegate>,
                                                    public UI::IPointerExitHandler {
public:
    VesperEventTriggerPointerExit() : EventForwarder("onPointerExit") {}
    void OnPointerExit(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

class REFLECT VesperEventTriggerPointerUp final : public EventForwarder<EventHandlerDelegate>,
                                                  public UI::IPointerUpHandler {
public:
    VesperEventTriggerPointerUp() : EventForwarder("onPointerUp") {}
    void OnPointerUp(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

// Scrolling arrives with a pointer record, not with the axis record that VesperEventTriggerMove
// gets.
class REFLECT VesperEventTriggerScroll final : public EventForwarder<EventHandlerDelegate>, public UI::IScrollHandler {
public:
    VesperEventTriggerScroll() : EventForwarder("onScroll") {}
    void OnScroll(const Ref<UI::PointerEventData>& eventData) override { Forward(eventData); }
};

class REFLECT VesperEventTriggerSelect final : public EventForwarder<EventHandlerDelegate1>, public UI::ISelectHandler {
public:
    VesperEventTriggerSelect() : EventForwarder("onSelect") {}
    void OnSelect(const Ref<UI::BaseEventData>& eventData) override { Forward(eventData); }
};

// Submitting, like cancelling, carries the plain record, so a script can't expect pointer data in
// `onSubmit`.
class REFLECT VesperEventTriggerSubmit final : public EventForwarder<EventHandlerDelegate1>, public UI::ISubmitHandler {
public:
    VesperEventTriggerSubmit() : EventForwarder("onSubmit") {}
    void OnSubmit(const Ref<UI::BaseEventData>& eventData) override { Forward(eventData); }
};

// Goes through the same handler type as the select and deselect triggers, with the plain record.
class REFLECT VesperEventTriggerUpdateSelected final : public EventForwarder<EventHandlerDelegate1>,
                                                       public UI::IUpdateSelectedHandler {
public:
    VesperEventTriggerUpdateSelected() : EventForwarder("onUpdateSelected") {}
    void OnUpdateSelected(const Ref<UI::BaseEventData>& eventData) override { Forward(eventData); }
};

/// The engine tells nothing about the other party, so the script gets this trigger's own scene object.
class REFLECT WRAPPED VesperEventTriggerCollisionEnter final
    : public EventForwarder<Delegate<void(Ref<Vesper::LuaTable>, Ref<Engine::SceneObject>)>>,
      public Engine::ICollisionEnterHandler {
public:
    using CollisionEnterDelegator = Delegate<void(Ref<Vesper::LuaTable>, Ref<Engine::SceneObject>)>;

    // The base class above spells the delegate out, because CollisionEnterDelegator is declared
    // inside this class and is not yet known there.
    VesperEventTriggerCollisionEnter() : EventForwarder("onCollisionEnter") {}
    void OnCollisionEnter() override { Forward(sceneObject()); }
};

}

/// Animation clips call AnimationEventCallback with an event's text, which goes to "animationEventCallback".
class REFLECT VesperAnimationEvent final : public Engine::Behaviour {
public:
    // Declared again here because this class derives from Engine::Behaviour directly. It too must
    // be set before Start.
    Ref<LuaBehaviour> luaBehaviour;

    // Public because it is called from outside by name, so renaming it would cut off the clips
    // that use it. The handler takes the text by value, so the script's side doesn't depend on the
    // caller's string.
    void AnimationEventCallback(const std::string& text) const {
        LuaBehaviour::CallHandler(luaBehaviour, luaHandler, text);
    }

private:
    void Start() override {
        luaHandler = LuaBehaviour::FindHandler<AnimationEventDelegate>(luaBehaviour, "animationEventCallback");
    }
    // After this the component has no script function to call, as with the triggers above.
    void OnDestroy() override { luaHandler = nullptr; }

    AnimationEventDelegate luaHandler;
};

}
