/*
 * Passes play and cross-fade requests to the engine's animator, first asking MatchAnimatorCtrl to
 * put the state's clip into the shared override controller. That order matters: a controller whose
 * clips are loaded on demand would otherwise start the state without its clip. Start registers the
 * component, which is how its animator receives that controller.
 */
#include "match/animation/animator/match_animator.h"

namespace qx {

void MatchAnimator::Awake() {
    _gameObject = sceneObject();
    _currAnimator = GetComponent<Engine::Animator>();
}

// AddAnimator reads ControllerPath and CurrAnimator at this moment, so a path changed afterwards
// does not swap the controller.
void MatchAnimator::Start() {
    MatchAnimatorCtrl::GetInstance()->AddAnimator(Ref<MatchAnimator>(this));
}

void MatchAnimator::OnDestroy() {
    _currAnimator = nullptr;
}

// _gameObject, kept since Awake, allows the new lookup. Callers hold the result in a local and
// test it once before loading and playing.
Ref<Engine::Animator> MatchAnimator::CurrAnimator() {
    if (!_currAnimator && _gameObject)
        _currAnimator = _gameObject->GetComponent<Engine::Animator>();
    return _currAnimator ? _currAnimator : nullptr;
}

void MatchAnimator::OnPlay(const std::string& actionName) {
    const Ref<Engine::Animator> animator = CurrAnimator();
    if (!animator)
        return;
    MatchAnimatorCtrl::GetInstance()->OnProLoadAnimationClip(Ref<MatchAnimator>(this), actionName);
    animator->Play(actionName);
}

void MatchAnimator::OnPlay(int stateNameHash, int layer, float normalizedTime) {
    const Ref<Engine::Animator> animator = CurrAnimator();
    if (!animator)
        return;
    MatchAnimatorCtrl::GetInstance()->OnProLoadAnimationClip(Ref<MatchAnimator>(this), stateNameHash);
    animator->Play(stateNameHash, layer, normalizedTime);
}

// The two hashes have different jobs: the origin's finds the clip, because the clip table is keyed
// by the hash of the clip's own state, while the copy's selects the state to play.
void MatchAnimator::OnDupPlay(int dupActionName, int actionName) {
    const Ref<Engine::Animator> animator = CurrAnimator();
    if (!animator)
        return;
    MatchAnimatorCtrl::GetInstance()->OnProLoadAnimationClip(Ref<MatchAnimator>(this), actionName);
    animator->Play(dupActionName);
}

void MatchAnimator::OnCrossFadeInFixedTime(int stateNameHash, float transitionDuration, int layer,
                                           float normalizedTime) {
    const Ref<Engine::Animator> animator = CurrAnimator();
    if (!animator)
        return;
    MatchAnimatorCtrl::GetInstance()->OnProLoadAnimationClip(Ref<MatchAnimator>(this), stateNameHash);
    animator->CrossFadeInFixedTime(stateNameHash, transitionDuration, layer, normalizedTime);
}

// As in OnDupPlay, the origin's hash loads and the copy's hash is the fade target. Swapping them
// would still compile, as both are int.
void MatchAnimator::OnDupCrossFadeInFixedTime(int dupStateNameHash, int stateNameHash, float transitionDuration,
                                              int layer, float normalizedTime) {
    const Ref<Engine::Animator> animator = CurrAnimator();
    if (!animator)
        return;
    MatchAnimatorCtrl::GetInstance()->OnProLoadAnimationClip(Ref<MatchAnimator>(this), stateNameHash);
    animator->CrossFadeInFixedTime(dupStateNameHash, transitionDuration, layer, normalizedTime);
}

}
