#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// One star of the quest result: golden when earned, an empty groove when not.
class REFLECT PATCHED QuestResultBigStarView final : public Engine::Behaviour {
public:
    Ref<Engine::SceneObject> GoldenStar;
    Ref<Engine::SceneObject> StarGooove;
    Ref<Engine::Animator> StarShowAnimator;

    void SetStarState(bool isCompleted);
    void PlayerStarShowAnimator();
};

}
