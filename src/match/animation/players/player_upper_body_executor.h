#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/host/behavior_scheduler.h"
#include "match/host/manual_operate_types.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

class TeamStateManager;
class PlayerBaseLayerBlendTreeExecutor;
class PlayerBaseLayerBlendTreeController;
class PlayerUpperBodyLayerExecutor;
class PlayerUpperBodyLayerController;
class PlayerHeadIKExecutor;
class PlayerHeadIKController;

/// One athlete's upper-body layer, base-layer blend trees and head look-at: three pairs of a controller, which hears
/// the athlete's events and decides, and an executor, which drives the animator each frame. It registers itself
/// with the match hub when it starts; the hub's scheduler drives only its frame step. Main thread only.
class REFLECT PlayerUpperBodyExecutor final : public Engine::Behaviour,
                                              public IBehaviorScheduler,
                                              public Engine::IAnimatorIKHandler {
public:
    /// Makes the blend-tree, upper-body and head-look pairs afresh.
    void Init();
    /// A gesture first, else the blend trees; then the head.
    void UpdateFunction() override;
    /// Not driven: the scheduler gives these executors no late step.
    void LateUpdateFunction() override;
    /// Passes the key frame on to the upper-body, head-aim and blend-tree controllers.
    void OnMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// Each action that becomes the athlete's current one; none reach the controllers in a shoot-out.
    void OnNewActionStart(const Entity::Action& action);
    void OnFirstTouchBall();
    void OnLastTouchBall();
    /// Passes a cast skill on to the upper-body controller.
    void OnAthleteSkill(const Entity::AthleteSkill& skill);
    /// The head stops aiming on its own while the user chooses.
    void OnManualOperateStart();
    /// A skill pass makes the athlete the passer that the heads follow.
    void OnManualOperateChoice(ManualOperateType manualOperateType);
    /// The reaction to the end of a shot, except in a shoot-out; then head aiming ends.
    void OnShootBallEnds(BallShoot ballShoot);
    void OnPlaybackStarts();
    void OnPlaybackEnds();
    /// Blend trees and head to rest, and the gesture ended.
    void ResetAllExecutors();
    /// During the animator's IK pass.
    void OnAnimatorIK(int layerIndex) override;

    int id = 0;
    Ref<Engine::Animator> anim;
    Ref<TeamStateManager> teamState;
    Ref<PlayerBaseLayerBlendTreeExecutor> blendTreeExecutor;
    Ref<PlayerBaseLayerBlendTreeController> blendTreeController;
    Ref<PlayerUpperBodyLayerExecutor> upperBodyLayerExecutor;
    Ref<PlayerUpperBodyLayerController> upperBodyLayerController;
    Ref<PlayerHeadIKExecutor> headIKExecutor;
    Ref<PlayerHeadIKController> headIKController;

private:
    void Start() override;
    void OnDestroy() override;
    bool InShootOut() const;
};

}
