#pragma once

#include "match_records.h"

namespace qx {

namespace Entity = CoreGame::Entity;

/// Plays one athlete's action records on its animator. Main thread only.
class REFLECT PlayerStateHandler final : public Object {
public:
    /// The action the athlete is playing.
    PROPERTY Entity::Action CurrentAction() const { return currentAction; }
    /// The action queued after it, which may have no athlete action.
    PROPERTY Entity::Action NextAction() const { return nextAction; }

private:
    Entity::Action currentAction;
    Entity::Action nextAction;
};

}
