/*
 * Hosts the upper-body parts of an athlete and routes events to them. On start it finds its slot
 * from the scene object's name, registers with the hub and builds the three executor and
 * controller pairs. Events go to the controllers, while the frame step and the animator's IK pass
 * go to the executors. The parts are created together and dropped together, so a method checks one
 * of them for null and then uses the others.
 */
#include "match/animation/players/player_upper_body_executor.h"

#include "match/animation/players/base_layer_blend_tree.h"
#include "match/animation/players/head_ik.h"
#include "match/animation/players/upper_body_layer.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"

namespace qx {

void PlayerUpperBodyExecutor::Start() {
    // The slot and the animator must be set before Init, which hands both to the parts it builds.
    id = GameHub::GetPlayerIdByName(sceneObject()->name());
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->RegisterPlayerUpperBodyExecutor(id, Ref<PlayerUpperBodyExecutor>(this));
    anim = GetComponent<Engine::Animator>();
    Init();
}

void PlayerUpperBodyExecutor::Init() {
    const Ref<Engine::Transform> self = transform();
    teamState = TeamStateManager::GetInstance();
    blendTreeExecutor = New<PlayerBaseLayerBlendTreeExecutor>(id, anim, self);
    // Each controller receives its executor, so the executor has to be made first.
    blendTreeController = New<PlayerBaseLayerBlendTreeController>(id, self, blendTreeExecutor);
    upperBodyLayerExecutor = New<PlayerUpperBodyLayerExecutor>(id, anim);
    upperBodyLayerController = New<PlayerUpperBodyLayerController>(id, self, upperBodyLayerExecutor);
    headIKExecutor = New<PlayerHeadIKExecutor>(id, anim, self);
    headIKController = New<PlayerHeadIKController>(id, self, headIKExecutor);
}

// Without a team state this answers no, and events pass as in normal play.
bool PlayerUpperBodyExecutor::InShootOut() const {
    return teamState && teamState->InPenaltyShootOut();
}

void PlayerUpperBodyExecutor::UpdateFunction() {
    if (!upperBodyLayerExecutor || !anim)
        return;
    // While a gesture plays, the blend-tree parameters stay where they are.
    if (upperBodyLayerExecutor->IsWorking())
        upperBodyLayerExecutor->UpdateFunction();
    else if (blendTreeExecutor->IsWorking())
        blendTreeExecutor->UpdateFunction();
    // Narrower than IsWorking: a suspended head look-at is not advanced here, yet it still gets
    // its call in OnAnimatorIK.
    if (headIKExecutor->workStatus == WorkStatus::OnGoing)
        headIKExecutor->ApplyHeadIK();
}

void PlayerUpperBodyExecutor::LateUpdateFunction() {}

void PlayerUpperBodyExecutor::OnNewActionStart(const Entity::Action& action) {
    if (!upperBodyLayerController || InShootOut())
        return;
    upperBodyLayerController->OnNewActionStart(action);
    headIKController->OnNewActionStart(action);
    blendTreeController->OnNewActionStart(action);
    // Checked after the controllers have heard the action, so it sees the status they leave
    // behind.
    if (headIKExecutor->workStatus == WorkStatus::OnGoing)
        headIKExecutor->OnNewActionStart();
}

void PlayerUpperBodyExecutor::OnFirstTouchBall() {
    if (!headIKController || InShootOut())
        return;
    headIKController->OnFirstTouchBall();
    upperBodyLayerController->OnFirstTouchBall();
}

void PlayerUpperBodyExecutor::OnLastTouchBall() {
    if (!headIKController || InShootOut())
        return;
    headIKController->OnLastTouchBall();
    upperBodyLayerController->OnLastTouchBall();
}

// Not held back in a shoot-out, unlike actions and touches, so the controllers still hear its key
// frames.
void PlayerUpperBodyExecutor::OnMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType) {
    if (!upperBodyLayerController)
        return;
    upperBodyLayerController->OnMatchEvent(meFrame);
    headIKController->OnMatchEvent(meFrame);
    blendTreeController->OnMatchEvent(meFrame);
}

void PlayerUpperBodyExecutor::OnAthleteSkill(const Entity::AthleteSkill& skill) {
    if (upperBodyLayerController)
        upperBodyLayerController->OnAthleteSkill(skill);
}

void PlayerUpperBodyExecutor::OnManualOperateStart() {
    if (headIKController)
        headIKController->OnManualOperateStart();
}

void PlayerUpperBodyExecutor::OnManualOperateChoice(ManualOperateType manualOperateType) {
    if (headIKController)
        headIKController->OnManualOperateChoice(manualOperateType);
}

void PlayerUpperBodyExecutor::OnShootBallEnds(BallShoot ballShoot) {
    if (!headIKController)
        return;
    // Only the gesture reaction is skipped in a shoot-out; the head controller is told in both
    // cases.
    if (!InShootOut())
        upperBodyLayerController->OnShootBallEnds(ballShoot);
    headIKController->OnShootBallEnds();
}

void PlayerUpperBodyExecutor::OnPlaybackStarts() {
    if (!headIKController)
        return;
    headIKController->OnPlaybackStarts();
    // The reset comes after the head controller's own handling, so the executors are at rest
    // whatever that handling did.
    ResetAllExecutors();
}

void PlayerUpperBodyExecutor::OnPlaybackEnds() {
    if (headIKController)
        headIKController->OnPlaybackEnds();
}

void PlayerUpperBodyExecutor::ResetAllExecutors() {
    if (!blendTreeExecutor)
        return;
    blendTreeExecutor->Reset();
    // An idle gesture executor is left alone. The 1 asks for "Empty" at once instead of a
    // cross-fade, so no gesture bleeds into what follows.
    if (upperBodyLayerExecutor->IsWorking())
        upperBodyLayerExecutor->EndAction(1);
    headIKExecutor->Reset();
}

void PlayerUpperBodyExecutor::OnAnimatorIK(int) {
    if (headIKExecutor && headIKExecutor->IsWorking())
        headIKExecutor->OnAnimatorIKFunction();
    else if (headIKExecutor)
        headIKExecutor->ReleaseLookAt();
}

void PlayerUpperBodyExecutor::OnDestroy() {
    const auto drop = [](auto& part) {
        if (part)
            part->OnDestroy();
        // Clearing the reference makes the null checks of the event methods return early, and
        // other athletes' gesture controllers no longer find this one through the hub.
        part = nullptr;
    };
    drop(blendTreeExecutor);
    drop(blendTreeController);
    drop(upperBodyLayerExecutor);
    drop(upperBodyLayerController);
    drop(headIKExecutor);
    drop(headIKController);
}

}
