#pragma once

#include "platform/engine/animator/animator.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Views {

/// The phases of a panel's slide animation, as its clips report them.
enum class REFLECT UIAnimMoveType { MOVE_IN = 1, STAY, MOVE_OUT };

/// Hands the move-in, stay and move-out events of a panel's animation to the panel's code. Main thread only.
class REFLECT PATCHED UIAnimationEventRelay final : public Engine::Behaviour {
public:
    using AnimationEventHandler = Delegate<void(UIAnimMoveType animMoveType)>;

    /// Raised with the phase that the animation's event carries.
    ::qx::Event<void(UIAnimMoveType animMoveType)> OnAnimationEvent;

    /// What the animation clips call; without a subscriber the event is dropped.
    void Event(const Engine::AnimationEvent& ae);
};

}
