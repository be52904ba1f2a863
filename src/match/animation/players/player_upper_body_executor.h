#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/host/behavior_scheduler.h"
#include "match/host/manual_operate_types.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// One athlete's upper-body layer, base-layer blend trees and head look-at. It registers itself with the match hub
/// when it starts; the hub's scheduler drives only its frame step. Main thread only.
class REFLECT PlayerUpperBodyExecutor final : public Engine::Behaviour, public IBehaviorScheduler {
public:
    /// Makes the blend-tree, upper-body and head-look controllers afresh.
    void Init();
    /// The frame step of the three controllers.
    void UpdateFunction() override;
    /// Not driven: the scheduler gives these executors no late step.
    void LateUpdateFunction() override;
    /// Passes the key frame on to the upper-body, head-aim and blend-tree controllers.
    void OnMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// The athlete's action starts, and its first and last ball touches.
    void OnNewActionStart(const Entity::Action& action);
    void OnFirstTouchBall();
    void OnLastTouchBall();
    /// A replay drives the athlete, and gives it back.
    void OnPlaybackStarts();
    void OnPlaybackEnds();
    /// Passes a cast skill on to the upper-body controller.
    void OnAthleteSkill(const Entity::AthleteSkill& skill);
    /// The head stops aiming on its own while the user chooses.
    void OnManualOperateStart();
    /// A skill pass makes the athlete the passer that the heads follow.
    void OnManualOperateChoice(ManualOperateType manualOperateType);
    /// The reaction to the end of a shot, except in a shoot-out; then head aiming ends.
    void OnShootBallEnds(BallShoot ballShoot);
};

}
