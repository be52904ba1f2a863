#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The translucent ghost runner that loops a planned dribble, pass or defence run. Main thread only.
class REFLECT TransparentPlayer final : public Engine::Behaviour {};

}
