/*
 * Places one cut-scene character, plays its animator state and reports to the director when that
 * state has ended. Start hands the character and its animator to the director, which
 * StartNewAction expects to have given it a scene number and an action. Update then polls the
 * animator until the end signal is due. The other methods end the part without any signal.
 */
#include "match/cutscenes/director/dead_ball_time_character_ctrl.h"

#include "foundation/helpers/scene_helpers.h"
#include "match/animation/animator/match_animator.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/models/constants/constants.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/scene_object.h"

namespace qx {

using namespace Engine;

void DeadBallTimeCharacterCtrl::Start() {
    matchAnimator = sceneObject()->GetComponent<MatchAnimator>();
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->RegisterDeadBallTimeCharacter(sceneObject()->name(), Ref<DeadBallTimeCharacterCtrl>(this),
                                                matchAnimator ? matchAnimator->CurrAnimator() : nullptr);
    isExecuting = false;
}

void DeadBallTimeCharacterCtrl::StartNewAction(int no, const DeadBallTimeCharacterAction& characterAction) {
    const Ref<Animator> animator = matchAnimator ? matchAnimator->CurrAnimator() : nullptr;
    if (animator)
        animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // DisableCharacter may have switched the object off, so it is made active before its state is
    // played.
    VantelGameObjectExtension::FastSetActive(sceneObject(), true);
    action = characterAction;
    sceneNO = no;
    transform()->position(action.position);
    transform()->rotation(Quaternion::Euler(action.rotation));
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    if (matchAnimator)
        matchAnimator->OnPlay(action.actionName);
    // A step of zero time applies the new state's pose at once, so the old pose is not seen at the
    // new place.
    if (animator)
        animator->Update(0);
    isExecuting = true;
}

void DeadBallTimeCharacterCtrl::Update() {
    if (!isExecuting || !action.triggerEndSignal)
        return;
    const Ref<Animator> animator = matchAnimator ? matchAnimator->CurrAnimator() : nullptr;
    // The whole part of normalizedTime counts finished passes: 0.98 still waits, 1.0 ends, and a
    // looping state ends after its first pass.
    if (!animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1)
        return;
    // Cleared before the call, so the signal goes out once and an action started from within the
    // call keeps its own flag.
    isExecuting = false;
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->OnDeadBallTimeActionsDone(sceneNO);
}

void DeadBallTimeCharacterCtrl::StopAction() {
    isExecuting = false;
    const Ref<Animator> animator = matchAnimator ? matchAnimator->CurrAnimator() : nullptr;
    if (animator)
        animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
}

void DeadBallTimeCharacterCtrl::DisableCharacter() {
    isExecuting = false;
    VantelGameObjectExtension::FastSetActive(sceneObject(), false);
}

void DeadBallTimeCharacterCtrl::HideCharacter() {
    isExecuting = false;
    transform()->position(Constants::OutOfSightPosition);
}

}
