#pragma once

#include "match_records.h"
#include "platform/runtime/runtime.h"

namespace qx {

namespace Entity = CoreGame::Entity;

namespace Engine {
class Animator;
class Transform;
}

/// Of the blend-tree, gesture and head look-at executors.
enum class REFLECT WorkStatus { Stop = 0, OnGoing = 1, Suspend = 2 };

/// What the three controllers of an athlete's upper body share: they hear the athlete's events and decide.
class REFLECT PlayerUpperBodyBaseController : public Object {
public:
    PlayerUpperBodyBaseController(int id, const Ref<Engine::Transform>& transform);

    virtual void OnMatchEvent(const Entity::MatchKeyFrame& meFrame);
    /// Keeps the action as the current one.
    virtual void OnNewActionStart(const Entity::Action& action);
    virtual void OnFirstTouchBall();
    virtual void OnLastTouchBall();
    virtual void OnDestroy();

    /// On-field slot 0 to 21.
    int id = 0;
    Ref<Engine::Transform> transform;
    /// The default action until the first one starts.
    Entity::Action action;
};

/// What the three executors share: they drive the animator each frame.
class REFLECT PlayerUpperBodyBaseExecutor : public Object {
public:
    PlayerUpperBodyBaseExecutor(int id, const Ref<Engine::Animator>& anim);

    /// Called during the animator's IK pass.
    virtual void OnAnimatorIKFunction();
    virtual void OnDestroy();
    /// OnGoing or Suspend.
    bool IsWorking() const { return workStatus != WorkStatus::Stop; }

    int id = 0;
    Ref<Engine::Animator> anim;
    WorkStatus workStatus = WorkStatus::Stop;
};

}
