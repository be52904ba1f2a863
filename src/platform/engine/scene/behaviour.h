#pragma once

#include "platform/engine/scene/running_routine.h"
#include "platform/engine/scene/transform.h"

namespace qx::Engine {

/// A component that can be enabled, takes part in frames and runs routines. Derived classes override the calls that
/// they need, with any access. An error in one of them is reported, and the frame goes on.
class REFLECT WRAPPED Behaviour : public Component {
public:
    /// A disabled behaviour still wakes, and its routines go on.
    PROPERTY SERIALIZED bool enabled() const { return isEnabled; }
    void enabled(bool value);
    /// True between OnEnable and OnDisable.
    PROPERTY bool isActiveAndEnabled() const { return isRunning; }

    /// Runs the routine to its first wait, and then once a frame until it ends or the scene object is hidden or this
    /// behaviour destroyed. On a hidden scene object it logs an error and gives an empty handle.
    Ref<RunningRoutine> StartRoutine(const Routine& routine);
    /// Stopping nothing, a routine that has ended, or the one that is running is harmless.
    void StopRoutine(const Ref<RunningRoutine>& running);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    /// Calls the method of that name, which takes no arguments, after that many scaled seconds, and with a positive
    /// `interval` again and again. Hiding or disabling does not cancel the call; destroying does.
    void Invoke(std::string methodName, float delay, float interval = 0);
    /// The same for any work; `label` stands for the method's name.
    HIDDEN void InvokeLater(std::function<void()> work, float delay, std::string label = {}, float interval = 0);
    /// Without a name, these mean every delayed call of this behaviour.
    void CancelInvoke(std::string_view methodName = {});
    bool IsInvoking(std::string_view methodName = {}) const;

protected:
    Behaviour() = default;

    /// Once, when the scene object is first active, even if the behaviour is disabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Only for a behaviour that has woken. It still tests true here.
    virtual void OnDestroy() {}
    // These three reach the woken behaviours of active scene objects.
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    void TearDown() override;

private:
    friend class Application;
    friend class BehaviourLists;
    friend class DelayedCalls;
    friend class RunningRoutine;

    // Private, because running one of these takes the behaviour off that list for good: a class that does not
    // override it costs nothing per frame.
    virtual void Update();
    virtual void LateUpdate();

    void FollowActivation() final;
    bool IsOnActiveObject() const;
    void Call(void (Behaviour::*hook)());

    std::vector<Ref<RunningRoutine>> routines;
    /// Places in the lists of updates and late updates, or -1.
    std::array<int, 2> listPlaces{-1, -1};
    std::array<bool, 2> wantsCalls{true, true};
    bool isEnabled = true;
    bool isRunning = false;
    bool hasWoken = false;
    bool isWaking = false;
    bool hasStarted = false;
};

/// Does nothing but host routines.
class REFLECT NAMED("DummyBehav") DummyBehav final : public Behaviour {};

}
