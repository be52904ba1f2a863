/*
 * Poses and mirrors the hint hand and switches the tapping finger on and off. OnHandDown and
 * OnHandUp are the two ends, 0 and 1, of the cross-fade in SetViewByUpHandProportion; they also
 * switch the touch indicator, which a partial fade leaves as it is. Missing images are skipped.
 */
#include "match/manual/gesture/hand.h"

#include "platform/engine/animator/animator.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <cmath>

namespace qx {

using namespace Engine;
using Engine::UI::QuarrixImage;

namespace {

void SetAlpha(const Ref<QuarrixImage>& image, float alpha) {
    if (!image)
        return;
    Color color = image->color();
    color.a = alpha;
    image->color(color);
}

void SetHorizontalScale(const Ref<QuarrixImage>& image, float x) {
    if (!image)
        return;
    Vector3 scale = image->transform()->localScale();
    scale.x = x;
    image->transform()->localScale(scale);
}

}

void Hand::SetViewByUpHandProportion(float upHandProportion) {
    PATCHABLE(upHandProportion);
    SetAlpha(upHand, upHandProportion);
    SetAlpha(downHand, 1 - upHandProportion);
}

void Hand::SetLeftOrRightHand(Vector2 canvasStartPos, Vector2 canvasEndPos) {
    PATCHABLE(canvasStartPos, canvasEndPos);
    if (!upHand)
        return;
    // The magnitude is taken first so that repeated calls do not flip the hand back: with scale 1,
    // a move from x = 300 to 100 gives -1, and a later one from 100 to 300 gives 1 again. Equal x
    // counts as rightward.
    float scale = std::abs(upHand->transform()->localScale().x);
    if (canvasStartPos.x > canvasEndPos.x)
        scale = -scale;
    SetHorizontalScale(upHand, scale);
    SetHorizontalScale(downHand, scale);
}

void Hand::OnHandDown() {
    PATCHABLE();
    SetViewByUpHandProportion(0);
    if (touchIndicator)
        touchIndicator->SetActive(true);
}

void Hand::OnHandUp() {
    PATCHABLE();
    SetViewByUpHandProportion(1);
    if (touchIndicator)
        touchIndicator->SetActive(false);
}

void FingerClick::Show() {
    PATCHABLE();
    sceneObject()->SetActive(true);
    if (animator)
        animator->Play("FingerClick", 0, 0);
}

void FingerClick::Hide() {
    PATCHABLE();
    sceneObject()->SetActive(false);
}

}
