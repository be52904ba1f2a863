#pragma once

#include "platform/engine/canvas/text/text.h"

namespace qx::Engine::UI {

/// The text that the game's screens are made of.
class REFLECT WRAPPED QuarrixText : public Text {};

}
