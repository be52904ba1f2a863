#include "match/animation/players/action_buffer.h"

namespace qx {

bool ActionBuffer::TryGetNextAction(Entity::Action& action, bool) {
    action = {};
    return false;
}

bool ActionBuffer::TryPeekNextAction(Entity::Action& action) {
    action = {};
    return false;
}

}
