#pragma once

#include "match/results/settlement/results_forward.h"
#include "platform/engine/maths/vector2.h"
#include "platform/runtime/stored_property.h"

namespace qx::CoreGame::UI::Views {

/// The line between two stage boxes, or from the last box to the reward.
class REFLECT PATCHED TrainingCampStageLineView final : public Engine::Behaviour {
public:
    Ref<Engine::RectTransform> rectTransform;
    Ref<Engine::SceneObject> completedLine;
    Ref<Engine::SceneObject> uncompletedLine;
    Ref<Engine::Animator> animator;
    Ref<Engine::Transform> rewardBoxParent;
    Action<> onAnimStart;
    Action<> onAnimEnd;

    STORED_PROPERTY(bool, isCompleted);

    void InitView(bool isCompleted);
    void BuildView();
    void PlayOpenAnim();
    /// The event at the end of "Open".
    void OnAnimEnd();
    void SetPosition(Engine::Vector2 position);
};

}
