#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Views {

/// The overlay of a staged training-camp match. Main thread only.
class REFLECT PATCHED TrainingCampMatchView final : public Engine::Behaviour {
public:
    /// The stage's reaction to a key frame: passed or failed, and the settlement at game over.
    void OnMatchEvent(const Entity::MatchKeyFrame& frame);
};

}
