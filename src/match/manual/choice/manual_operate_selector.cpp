/*
 * Switches the look of the dribble ring; parts that are not set are skipped, so a partly filled
 * template is accepted.
 */
#include "match/manual/choice/manual_operate_selector.h"

#include "platform/engine/animator/animator.h"
#include "platform/runtime/patch.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx {

using namespace Engine;

void DribbleTargetSelector::StopAnimator() {
    PATCHABLE();
    if (animator)
        animator->enabled(false);
}

// The images are tested separately, so a missing one doesn't stop the other from being tinted.
void DribbleTargetSelector::SetWithBallCircleColor(Color color) {
    PATCHABLE(color);
    if (defaultWithBallCircleImage)
        defaultWithBallCircleImage->color(color);
    if (arrow2Image)
        arrow2Image->color(color);
}

void DribbleTargetSelector::ActivatedSelectorObjs() {
    PATCHABLE();
    if (defaultWithBallCircleTransform)
        defaultWithBallCircleTransform->sceneObject()->SetActive(true);
    if (unpressedWithBallCircle)
        unpressedWithBallCircle->SetActive(false);
}

}
