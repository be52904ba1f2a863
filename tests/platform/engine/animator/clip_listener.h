#pragma once

#include "platform/engine/animator/animator.h"

namespace qx::Testing {

class REFLECT ClipListener final : public Engine::Behaviour {
public:
    void Hear(const std::string& text) { heard += text; }
    void Switch(const std::string& clip) { GetComponent<Engine::Animator>()->Play(clip); }
    void Count(int number) { heard += std::to_string(number); }
    void Whole(const Engine::AnimationEvent& event) { heard += event.functionName + event.stringParameter; }
    void Bare() { heard += "!"; }

    std::string heard;
};

}
