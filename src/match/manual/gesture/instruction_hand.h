#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The tutorial hand that shows a gesture on the match interface. Main thread only.
class REFLECT InstructionHand final : public Engine::Behaviour {};

}
