#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class MatchHighlightBarView;

/// One row of the goal timeline: the user's side on the left, the opponent's on the right.
class REFLECT PATCHED MatchHighlightItemView final : public Engine::Behaviour {
public:
    Ref<MatchHighlightBarView> left;
    Ref<MatchHighlightBarView> right;
    /// Shown on every second row.
    Ref<Engine::SceneObject> bgImg;

    /// Returns the side it filled.
    Ref<MatchHighlightBarView> InitView(const Ref<Models::MatchHighlightInfo>& highlight, int index);
};

}
