#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Animator;
class Transform;
namespace UI {
class QuarrixImage;
}
}

/// The base of the on-pitch selectors of the attack choice: a turning direction part, a line and an animator, all
/// set in the template.
class REFLECT PATCHED ManualOperateSelector : public Engine::Behaviour {
public:
    Ref<Engine::Transform> indicator;
    Ref<Engine::SceneObject> line;
    Ref<Engine::Animator> animator;
};

/// The ring under the athlete on the ball, with its direction indicator, the pass trails and the trail's ball.
class REFLECT PATCHED DribbleTargetSelector final : public ManualOperateSelector {
public:
    /// Its world position is the dribble target.
    Ref<Engine::Transform> targetDirectionIndicator;
    Ref<Engine::SceneObject> highPassTrailObj;
    Ref<Engine::SceneObject> groundPassTrailObj;
    Ref<Engine::UI::QuarrixImage> arrow2Image;
    Ref<Engine::SceneObject> unpressedWithBallCircle;
    Ref<Engine::SceneObject> flyBallObj;
    Ref<Engine::SceneObject> manualOperationEnterEffect;
    Ref<Engine::Transform> defaultWithBallCircleTransform;
    Ref<Engine::UI::QuarrixImage> defaultWithBallCircleImage;
    Ref<Engine::SceneObject> arrows;
    Ref<Engine::Animator> cancelMeshesAnimator;
    Ref<Engine::Animator> footPrintAnimator;

    void StopAnimator();
    /// The default ring and the second arrow.
    void SetWithBallCircleColor(Engine::Color color);
    /// The default ring shown, the unpressed one hidden.
    void ActivatedSelectorObjs();
};

/// The 3D selector that stands at the chosen receiver, with the marker at the target point.
class REFLECT PassTargetSelector final : public ManualOperateSelector {
public:
    Ref<Engine::SceneObject> targetPositionGo;
    Ref<Engine::Animator> targetPositionAnimator;
};

}
