/*
 * Picks upper-body gestures from the athlete's own actions, touches and match events, and passes
 * requests between athletes. A pass asks the receiver to call for the ball; a touch by the ball
 * carrier asks a nearby rival to defend, and that rival asks the carrier to fend him off in
 * return. Other athletes are reached through the hub by slot, so a request can start in one
 * controller and end in another. Choices go to the gesture executor, whose work status decides
 * whether a defender is free to react.
 */
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/layer/athletes_on_pitch.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/maths/pitch_plane.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/players/upper_body_layer.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"

namespace qx {

using Engine::Vector3;
using Kind = UpperBodyLayerActionType;
using AType = Entity::ActionType;
using EventType = Entity::MatchEventType;

PlayerUpperBodyLayerController::PlayerUpperBodyLayerController(int id, const Ref<Engine::Transform>& transform,
                                                               const Ref<PlayerUpperBodyLayerExecutor>& executor)
    : PlayerUpperBodyBaseController(id, transform), teamState(TeamStateManager::GetInstance()),
      hub(GameHub::GetInstance()), upperBodyLayerExecutor(executor) {}

// The route to every other athlete. It gives null for a slot that is no athlete or has no
// executor, so callers test the result before use.
Ref<PlayerUpperBodyLayerController> PlayerUpperBodyLayerController::ControllerOf(int slot) const {
    if (!hub || !AthletesOnPitch::IsAthlete(slot))
        return nullptr;
    const Ref<PlayerUpperBodyExecutor> executor = hub->GetPlayerUpperBodyExecutor(slot);
    return executor ? executor->upperBodyLayerController : nullptr;
}

Direction PlayerUpperBodyLayerController::SideOf(int other) const {
    if (!hub)
        return Direction::Right;
    const Vector3 d = Levelled(hub->GetPlayerPosition(other) - hub->GetPlayerPosition(id));
    // The sign of the cross product's y gives the side. Facing (0,0,1), an athlete at offset
    // (1,0,0) gives 1 and is on the right; (-1,0,0) gives -1 and is on the left. Straight ahead
    // gives 0 and counts as right.
    return Vector3::Cross(hub->GetPlayerForward(id), d).y < 0 ? Direction::Left : Direction::Right;
}

void PlayerUpperBodyLayerController::EndWorkingGesture() {
    if (upperBodyLayerExecutor->IsWorking())
        upperBodyLayerExecutor->EndAction(1);
}

void PlayerUpperBodyLayerController::ChooseAction(UpperBodyLayerActionType actionType, Direction direction) {
    const Array<UpperBodyLayerAction> gestures = UpperBodyActionConfig::GetActions(actionType, direction);
    if (gestures.IsEmpty())
        return;
    const UpperBodyLayerAction& chosen =
        gestures[gestures.Length() == 1 ? 0 : MathUtils::Random::RandomInt(gestures.Length())];
    // Drawing the empty entry leaves the executor as it is: nothing starts, and a gesture already
    // playing goes on.
    if (chosen.actionName != UpperBodyLayerAction::EMPTY().actionName)
        upperBodyLayerExecutor->AddAction(chosen);
}

void PlayerUpperBodyLayerController::OnMatchEvent(const Entity::MatchKeyFrame& meFrame) {
    // When play resumes, gestures from the break, such as a goal cheer, are cut off.
    if (meFrame.MatchEvent() == EventType::NormalPlayOn || meFrame.MatchEvent() == EventType::NontimedKickOff)
        EndWorkingGesture();
}

void PlayerUpperBodyLayerController::OnNewActionStart(const Entity::Action& newAction) {
    // Must come first: the type below, and the checks in the methods called from here, read the
    // stored action.
    PlayerUpperBodyBaseController::OnNewActionStart(newAction);
    const AType type = Entity::ActionExtension::GetAthleteActionType(action);
    if (action.IsStartOnNormalPlayOn()) {
        // A steal made before play restarted no longer counts, so the first dribble does not
        // shield against an old rival.
        inSteal = false;
    } else if (inSteal && type == AType::Dribble) {
        DoAntiDefenseAfterSteal();
        inSteal = false;
    }
    if (action.IsWithBallAction()) {
        // A dribble is left out, so the shielding gesture chosen just above survives.
        if (type == AType::Catch || type == AType::Shoot || type == AType::Pass)
            StopGesture();
        if (type == AType::Pass)
            if (const auto athlete = action.AthleteAction())
                if (const auto pass = athlete->PassAction())
                    if (const Ref<PlayerUpperBodyLayerController> receiver = ControllerOf(pass->TargetAthlete()))
                        receiver->DoCallForBall(id);
        return;
    }
    // From here on the athlete is without the ball. It may challenge the owner if its team
    // defends, the owner can be challenged and no gesture of its own is under way.
    const int owner = teamState->BallOwner();
    if (!teamState->IsOfDefenseTeam(id) || !AthletesOnPitch::IsAthlete(owner))
        return;
    const Ref<PlayerUpperBodyLayerController> target = ControllerOf(owner);
    if (target && target->IsPotentialDefenseTarget() && upperBodyLayerExecutor->workStatus == WorkStatus::Stop)
        TryDoDefense(owner);
}

void PlayerUpperBodyLayerController::StopGesture() {
    // Tests for OnGoing, where EndWorkingGesture accepts any status but Stop, so a gesture that is
    // not yet playing is kept.
    if (upperBodyLayerExecutor->workStatus == WorkStatus::OnGoing)
        upperBodyLayerExecutor->EndAction(1);
}

void PlayerUpperBodyLayerController::OnFirstTouchBall() {
    if (IsPotentialDefenseTarget() && upperBodyLayerExecutor->workStatus == WorkStatus::Stop)
        TryInvokeDefense();
}

void PlayerUpperBodyLayerController::OnLastTouchBall() {
    if (Entity::ActionExtension::GetAthleteActionType(action) == AType::Steal)
        inSteal = true;
    OnFirstTouchBall();
}

// Wider than IsAllowAntiDefense: a catching or shooting athlete can draw a defender but makes no
// gesture in return.
bool PlayerUpperBodyLayerController::IsPotentialDefenseTarget() {
    if (GameHub::IsGoalKeeper(id))
        return false;
    const AType type = Entity::ActionExtension::GetAthleteActionType(action);
    return type == AType::Dribble || type == AType::Catch || type == AType::Shoot;
}

void PlayerUpperBodyLayerController::TryInvokeDefense() {
    int rival = -1;
    if (!ActionLayerUtils::IsAroundRivals(id, InvokeDefenseTriggerRange, rival))
        return;
    const Ref<PlayerUpperBodyLayerController> defender = ControllerOf(rival);
    // A defender already busy with a gesture is not interrupted. If he reacts, TryDoDefense calls
    // back into this controller through DoAntiDefense.
    if (defender && defender->upperBodyLayerExecutor->workStatus == WorkStatus::Stop)
        defender->TryDoDefense(id);
}

void PlayerUpperBodyLayerController::TryDoDefense(int offensiver) {
    if (!hub)
        return;
    const Vector3 d = Levelled(hub->GetPlayerPosition(offensiver) - hub->GetPlayerPosition(id));
    // Both sides are squared: the limit of 4 means a distance of 2, and the limit of 2 for marking
    // means about 1.41.
    if (d.sqrMagnitude() >= ChaseDefenseTriggerRange)
        return;
    const Vector3 forward = hub->GetPlayerForward(id);
    const float k = Vector3::Dot(forward, d.normalized());
    // The owner to the defender's right means the defender is on the owner's left, taking both to
    // face the same way. Facing (0,0,1) with d = (1,0,0.5), y is 1: the defender gestures right
    // and the owner left.
    const bool defenderOnLeft = Vector3::Cross(forward, d).y >= 0;
    const int state = action.NameHash();
    const Ref<PlayerUpperBodyLayerController> attacker = ControllerOf(offensiver);
    // Running forward needs the owner anywhere in the front half. Running sideways needs him
    // within 45 degrees of straight ahead and closer.
    if (k >= 0 && ActionLayerUtils::IsRunningForward(state)) {
        ChooseAction(Kind::ChaseDefense, defenderOnLeft ? Direction::Right : Direction::Left);
    } else if (k >= Cos45 && d.sqrMagnitude() < MarkDefenseTriggerRange &&
               (ActionLayerUtils::IsRunningLeftward(state) || ActionLayerUtils::IsRunningRightward(state))) {
        ChooseAction(Kind::MarkDefense, Direction::Any);
    } else {
        // Without a gesture by the defender, the owner is not asked to answer.
        return;
    }
    if (attacker)
        attacker->DoAntiDefense(defenderOnLeft);
}

void PlayerUpperBodyLayerController::DoAntiDefense(bool defenderOnLeft) {
    if (!IsAllowAntiDefense())
        return;
    EndWorkingGesture();
    ChooseAction(Kind::AntiDefense, defenderOnLeft ? Direction::Left : Direction::Right);
}

bool PlayerUpperBodyLayerController::IsAllowAntiDefense() {
    return Entity::ActionExtension::GetAthleteActionType(action) == AType::Dribble;
}

void PlayerUpperBodyLayerController::DoAntiDefenseAfterSteal() {
    const int robbed = teamState->LastBallOwner();
    if (AthletesOnPitch::IsAthlete(robbed))
        ChooseAction(Kind::StealDefense, SideOf(robbed));
}

void PlayerUpperBodyLayerController::DoCallForBall(int passer) {
    // An athlete not running forward ignores the pass and keeps the gesture it has.
    if (!ActionLayerUtils::IsRunningForward(action.NameHash()))
        return;
    EndWorkingGesture();
    ChooseAction(Kind::CallForBall, SideOf(passer));
}

void PlayerUpperBodyLayerController::OnAthleteSkill(const Entity::AthleteSkill& skill) {
    const std::string skillId = skill.SkillId().value_or("");
    const int owner = teamState->BallOwner();
    if (skillId.empty() || !hub || !AthletesOnPitch::IsAthlete(owner))
        return;
    const Vector3 own = hub->GetPlayerPosition(id);
    const Vector3 forward = hub->GetPlayerForward(id);
    const Vector3 toOwner = Levelled(hub->GetPlayerPosition(owner) - own);
    // The same exchange as in TryDoDefense, but started by the skill: distance and running state
    // are not checked, only that the owner is not behind.
    if (skillId.starts_with("A02")) {
        if (Vector3::Dot(forward, toOwner.normalized()) < 0)
            return;
        const bool defenderOnLeft = Vector3::Cross(forward, toOwner).y >= 0;
        ChooseAction(Kind::ChaseDefense, defenderOnLeft ? Direction::Right : Direction::Left);
        if (const Ref<PlayerUpperBodyLayerController> target = ControllerOf(owner);
            target && target->IsPotentialDefenseTarget())
            target->DoAntiDefense(defenderOnLeft);
        return;
    }
    const int receiver = skill.TargetOnfieldId();
    // The conducting athlete is a third one: he is neither owner nor receiver, and those two must
    // differ.
    if (skillId != "C04d" || !AthletesOnPitch::IsAthlete(receiver) || id == receiver || id == owner ||
        owner == receiver)
        return;
    if (Vector3::Dot(forward, toOwner) < 0)
        return;
    const Vector3 pass = hub->GetPlayerPosition(receiver) - hub->GetPlayerPosition(owner);
    // The side follows the direction of the pass, not the place of the receiver. Facing (0,0,1), a
    // pass along (-5,0,3) gives y = -5, so he points left.
    ChooseAction(Kind::ConductPass, Vector3::Cross(forward, pass).y < 0 ? Direction::Left : Direction::Right);
}

void PlayerUpperBodyLayerController::OnShootBallEnds(const BallShoot& ballShoot) {
    if (ballShoot.shootResult != Entity::ShootResult::Goal)
        return;
    // Comes before the rival check, so the gestures of both teams are stopped by a goal.
    StopGesture();
    if (GameHub::IsRival(ballShoot.shooterId, id))
        return;
    if (ballShoot.shooterId == id)
        ChooseAction(Kind::GoalCheerShooter, Direction::Any);
    else if (hub && ballShoot.endPoint.z * hub->GetPlayerPosition(id).z > 0)
        ChooseAction(Kind::GoalCheerNotShooter, Direction::Any);
}

void PlayerUpperBodyLayerController::OnDestroy() {
    PlayerUpperBodyBaseController::OnDestroy();
    teamState = nullptr;
    hub = nullptr;
    upperBodyLayerExecutor = nullptr;
}

}
