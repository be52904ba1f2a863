#include "match/manual/choice/manual_operate_selector.h"

#include "platform/engine/animator/animator.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx {

using namespace Engine;

void DribbleTargetSelector::StopAnimator() {
    if (animator)
        animator->enabled(false);
}

void DribbleTargetSelector::SetWithBallCircleColor(Color color) {
    if (defaultWithBallCircleImage)
        defaultWithBallCircleImage->color(color);
    if (arrow2Image)
        arrow2Image->color(color);
}

void DribbleTargetSelector::ActivatedSelectorObjs() {
    if (defaultWithBallCircleTransform)
        defaultWithBallCircleTransform->sceneObject()->SetActive(true);
    if (unpressedWithBallCircle)
        unpressedWithBallCircle->SetActive(false);
}

}
