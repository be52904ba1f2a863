#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/host/manual_operate_types.h"

namespace qx {

/// Turns moments of play into reactions of the presentation, and hands the user's answers at key moments to the
/// simulation. The match hub holds the one object (GameHub::gameEvent). Main thread only.
class REFLECT GameEvent final : public Object {
public:
    /// Clock seconds before a shot's time at which its start is announced.
    static constexpr float SHOOT_ACTION_START_EVENT_TRIGGER_LEAD = 0.1f;
    /// Clock seconds after a shot's flight ends at which its end is announced.
    static constexpr float SHOOT_END_EVENT_DELAY = 0.2f;

    /// A manual attack or defence choice is open. The trigger sets it and the choice processors clear it.
    bool inManualOperateTouch = false;

    /// Keeps the frame's match information in the hub, then tells the dead-ball director, the commentary and, in a
    /// training-camp match, the training-camp view.
    void OnMatchEvent(const Entity::MatchKeyFrame& frame, Entity::MatchEventType previousMatchEventType);
    /// Reports a new action to the match interface, and to the commentary unless it is a move or a save.
    void OnPlayerActionStart(int id, const Entity::Action& action);
    /// Notes whether the user's team has the ball, and updates the ball owner's name panel.
    void OnBallOwnerUpdate(int onfieldId);
    /// Chooses the camera's reaction to a new ball segment.
    void OnBallActionStart(BallSegment segment);
    /// Passes the segment to the camera, in each frame in which the ball advances on it.
    void CheckBroadcastSpotSwitch(BallSegment segment);
    /// The athlete taking the restart stands on the ball: the ground badge for a first-half non-timed kick-off, then
    /// the set piece's camera.
    void OnNormalPlayOnStarts(int ballOwner, Entity::MatchEventType previousMatchEventType,
                              const Entity::MatchKeyFrame& meFrame);
    /// Shows both teams' badges on the ground.
    void ShowGroundBadgeEffect();
    /// Records the shooter, clears the drawn-shot flag of the mailbox and tells the match interface.
    void OnShootActionStart(int shooter, Engine::Vector3 ballPositionOnShoot, Engine::Vector3 playerPositionOnShoot,
                            const Entity::Action& shoot);
    /// Records the shooter, clears the manual-save flag and has the match interface open the save view.
    void OnSaveOperationActionStart(int shooter, const Entity::Action& shoot);
    /// Gives the team state and the match interface the shot's result.
    void OnPostShoot(const Entity::PostShootAction& postShoot);
    /// Ends a replay where the shot's end calls for it, then tells every upper-body executor.
    void OnShootBallEnds(BallShoot ballShoot);
    /// Tells the match interface and the camera, and outside replays the commentary.
    void OnShootBallFlyEnd(BallShoot ballShoot, const Entity::PostShootAction& postShoot, bool isPlayback);
    /// Hides the drawn-shot gesture and its path.
    void OnManualShootBallFlyStart(BallShoot shoot);
    /// Tells the commentary that the shooter shoots.
    void OnShootBallStart(BallShoot shoot);
    /// Tells the commentary and the crowd that a pass left the foot.
    void OnPassStart(BallAction::BallPass pass);
    /// An athlete skill of a slot 0 to 21 goes to that athlete's upper-body executor; others are ignored.
    void OnAthleteSkill(const Entity::AthleteSkill& skill);

    /// An attack prompt opens for slot `id`: the match interface, the camera and the athlete's upper body.
    void OnManualOperateActionStart(int id, const Entity::Action& manualOperate);
    /// Passes the user's choice to the athlete's upper body.
    void OnManualOperateChoice(int id, ManualOperateType manualOperateType);
    /// The user has chosen: the prompt is cleared.
    void OnTouchManualOperateComplete();
    /// Answers Auto, then clears the prompt.
    void OnTouchManualOperateTimeout();
    /// Closes the attack prompt and releases the simulation.
    void ClearTouchManual();
    /// A defence prompt opens; `id` is the attacker whose stream carried it.
    void OnManualDefenseOperateActionStart(int id, const Entity::Action& manualOperate);
    /// The defence has ended: the prompt is cleared.
    void OnTouchManualDefenseOperateComplete();
    /// Closes the defence prompt and releases the simulation.
    void ClearTouchManualDefense();

    /// Writes the drawn shot into the mailbox and releases the simulation.
    void OnTouchShootComplete(ShootPath shootPath);
    /// Lets the simulation shoot by itself; the path is not used.
    void OnTouchShootTimeout(ShootPath shootPath);
    /// Writes the drawn save (world points) into the mailbox and releases the simulation.
    void OnSaveOperationComplete(Engine::Vector3 savePosition, Engine::Vector3 goalkeeperPosition);
    /// Lets the simulation save by itself.
    void OnSaveOperationTimeOut();
    /// Copies the match's automatic flag into the mailbox, then continues the waiting simulation.
    void ResumeDataProvider();
};

}
