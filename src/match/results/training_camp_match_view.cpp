#include "match/results/training_camp_match_view.h"

namespace qx::CoreGame::UI::Views {

void TrainingCampMatchView::OnMatchEvent(const Entity::MatchKeyFrame& frame) {
    PATCHABLE(frame);
}

}
