#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {

/// Marks where the player hears from. Sounds have no position, so it has no effect on them.
class REFLECT WRAPPED AudioListener final : public Behaviour {};

}
