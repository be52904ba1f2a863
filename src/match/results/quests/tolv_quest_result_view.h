/*
 * Holds the scene references for three exclusive verdicts: fail, plain success, and perfect with
 * its star effect.
 */
#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// The perfect-condition challenge's verdict: perfect, success or fail, with the conditions once more.
class REFLECT PATCHED TolvQuestResultView final : public Engine::Behaviour {
public:
    Ref<Engine::SceneObject> prefectGo;
    Ref<Engine::SceneObject> successGo;
    Ref<Engine::SceneObject> failGo;
    Ref<Engine::SceneObject> effectStarGo;
    // Parent of the condition rows; a reset clears all its children.
    Ref<Engine::RectTransform> containerRect;
    // Shifted vertically for a perfect verdict.
    Ref<Engine::RectTransform> conditionContainer;
    Ref<Engine::SceneObject> questSuccess;
    Ref<Engine::SceneObject> questFail;
    Ref<Engine::SceneObject> conditionsRect;
    Ref<Engine::Animator> questResultAnimator;

    void ResetView();
    void ClearOldConditions();
    void InitView();
    Engine::Routine PlayerResultAnimator();

private:
    void Start() override;
};

}
