#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Engine {
class Animator;
namespace UI {
class QuarrixImage;
}
}

/// The two-pose hand of the gesture hints: raised and pressed images cross-faded by alpha. Main thread only.
class REFLECT PATCHED Hand final : public Engine::Behaviour {
public:
    Ref<Engine::UI::QuarrixImage> upHand;
    Ref<Engine::UI::QuarrixImage> downHand;
    /// Shown while the hand presses.
    Ref<Engine::SceneObject> touchIndicator;

    /// The raised image's alpha becomes the proportion and the pressed one's 1 - proportion, unclamped.
    void SetViewByUpHandProportion(float upHandProportion);
    /// Mirrors both images horizontally so that the hand points the way it travels.
    void SetLeftOrRightHand(Engine::Vector2 canvasStartPos, Engine::Vector2 canvasEndPos);
    void OnHandDown();
    void OnHandUp();
};

/// Holds a hand for the views that make one from a template.
class REFLECT PATCHED HandTip final : public Engine::Behaviour {
public:
    Ref<Hand> hand;
};

/// The tapping finger that marks a button. Main thread only.
class REFLECT PATCHED FingerClick final : public Engine::Behaviour {
public:
    Ref<Engine::Animator> animator;

    /// Activates the finger and plays its tap from the start.
    void Show();
    void Hide();
};

}
