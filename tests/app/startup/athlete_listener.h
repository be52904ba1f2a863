#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Testing {

/// Hears the clip events of the animator beside it.
class REFLECT AthleteListener final : public Engine::Behaviour {
public:
    void Hear(const std::string& text) { heard += text; }

    std::string heard;
};

}
