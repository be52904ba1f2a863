#pragma once

#include "platform/engine/animator/animator.h"

namespace qx::Testing {

class REFLECT ClipListener final : public Engine::Behaviour {
public:
    void Hear(const std::string& text) { heard += text; }
    void Switch(const std::string& clip) { GetComponent<Engine::Animator>()->Play(clip); }

    std::string heard;
};

}
