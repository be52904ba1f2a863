#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class QuestResultBigStarView;

/// The star line and the stars, revealed one after another.
class REFLECT PATCHED QuestResultView final : public Engine::Behaviour {
public:
    Array<Ref<QuestResultBigStarView>> QuestResultBigStarViews = nullptr;
    Ref<Engine::SceneObject> ResultText;

    void ShowSuccessResult();
    /// The earned stars with their animation, then the rest, 0.2 s of unscaled time apart.
    Engine::Routine PlayStarAnimator();
};

}
