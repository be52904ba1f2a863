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
    /// Gives the animator the controller `swapTo`, and plays `state` on it unless that is empty.
    void Swap(const std::string& state) {
        const Ref<Engine::Animator> animator = GetComponent<Engine::Animator>();
        animator->runtimeAnimatorController(swapTo);
        if (!state.empty())
            animator->Play(state);
    }

    Ref<Engine::RuntimeAnimatorController> swapTo;

    std::string heard;
};

/// Sets the look-at in each IK pass while `looking`, as a head-turning component does.
class REFLECT HeadTurner final : public Engine::Behaviour, public Engine::IAnimatorIKHandler {
public:
    void OnAnimatorIK(int /*layerIndex*/) override {
        if (!looking)
            return;
        const Ref<Engine::Animator> animator = GetComponent<Engine::Animator>();
        animator->SetLookAtWeight(1, 0, 1, 0, 0.5f);
        animator->SetLookAtPosition(target);
    }

    bool looking = true;
    Engine::Vector3 target;
};

}
