#pragma once

#include "match/animation/players/upper_body_bases.h"

namespace qx {

/// One float parameter of a base-layer blend tree as it is steered, with its twin "<name>_d" of the duplicate
/// state: both always get the same value.
class REFLECT RuntimeBlendTreeState final : public Object {
public:
    enum class Status { Idle = 0, OnGoing = 1, OnStopping = 2 };

    explicit RuntimeBlendTreeState(const Ref<Engine::Animator>& anim) : anim(anim) {}

    PROPERTY bool IsIdle() const { return status == Status::Idle; }
    /// Writes both parameters; nothing while no parameter is held.
    void SetParamValue(float value);
    /// Takes the parameter over; the target stays.
    void Activate(const std::string& name);
    /// Fades towards 0.
    void Deactivate();
    /// Forgets the parameter without touching the animator.
    void Reset();
    /// Writes 0, then forgets.
    void Stop();
    void CopyState(const Ref<RuntimeBlendTreeState>& other);
    /// Writes 0 to its own parameter, then copies the other.
    void ReplaceWith(const Ref<RuntimeBlendTreeState>& other);

    std::optional<std::string> paramName;
    std::string duplicateParamName;
    /// Degrees.
    float targetParamValue = 0;
    Ref<Engine::Animator> anim;
    Status status = Status::Idle;
};

/// Turns the body towards a focus while a blend-tree action plays, and fades the turn out when another starts.
class REFLECT PlayerBaseLayerBlendTreeExecutor final : public PlayerUpperBodyBaseExecutor {
public:
    static constexpr float BaseLayerBlendTreeIncreaseSmoother = 10;
    static constexpr float BaseLayerBlendTreeDecreaseSmoother = 20;

    PlayerBaseLayerBlendTreeExecutor(int id, const Ref<Engine::Animator>& anim,
                                     const Ref<Engine::Transform>& transform);

    /// Both parameters to 0, and stop.
    void Reset();
    void OnNewActionStartSucceed(const Ref<Engine::Transform>& target, const std::string& newParamName);
    /// The new action has no blend tree or no valid focus: what was steered fades out.
    void OnNewActionStartFailed();
    void UpdateFunction();
    void UpdateTargetParamValue(const Ref<RuntimeBlendTreeState>& state);
    void SetParamValue(const Ref<RuntimeBlendTreeState>& state);
    void CheckStatus();
    void LateUpdateFunction() {}
    void OnDestroy() override;

    Ref<Engine::Transform> transform;
    /// None keeps the parameter where it is.
    Ref<Engine::Transform> targetTransform;
    Ref<RuntimeBlendTreeState> curState;
    Ref<RuntimeBlendTreeState> nextState;

private:
    void WarnBothBusy() const;
};

/// Picks the focus of each new action that plays a blend tree.
class REFLECT PlayerBaseLayerBlendTreeController final : public PlayerUpperBodyBaseController {
public:
    PlayerBaseLayerBlendTreeController(int id, const Ref<Engine::Transform>& transform,
                                       const Ref<PlayerBaseLayerBlendTreeExecutor>& executor);

    /// Normal play on and an untimed kick-off reset the executor.
    void OnMatchEvent(const Entity::MatchKeyFrame& meFrame) override;
    void OnNewActionStart(const Entity::Action& action) override;
    void OnDestroy() override;

    /// The transform that a focus code names: 101 the ball, 102 the user's own goal, 103 the goal it attacks,
    /// 1 to 22 the athlete in slot code - 1. None for anything else, or when the scene lacks it.
    static Ref<Engine::Transform> FocusTransform(int focusType);

    Ref<PlayerBaseLayerBlendTreeExecutor> blendTreeExecutor;
};

}
