#include "match/manual/choice/manual_operate_dribble_view.h"

#include "match/hud/fight_menu_manager.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_config.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "platform/engine/animator/animator.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Views::FightMenuManager;
using Engine::UI::QuarrixImage;

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}

void ManualOperateDribbleView::Init() {
    PATCHABLE();
    fightMenuManager = FightMenuManager::GetInstance();
}

void ManualOperateDribbleView::LayUnpressedRingFlat() {
    if (!selectorScript || !selectorScript->unpressedWithBallCircle || !manualOperateView ||
        !manualOperateView->ManualOperateAthleteObject)
        return;
    const float yaw = manualOperateView->ManualOperateAthleteObject->transform()->eulerAngles().y;
    selectorScript->unpressedWithBallCircle->transform()->rotation(Quaternion::Euler(90, 0, -yaw));
}

void ManualOperateDribbleView::InitManualOperateDribbleUI() {
    PATCHABLE();
    const Ref<SceneObject> canvas = fightMenuManager ? fightMenuManager->manualOperateWorldCanvasObject : nullptr;
    if (!PrefabCache::ManualOperateDribbleSelectorObj || !manualOperateView)
        return;
    selectorObj = Cast<SceneObject>(EngineObject::Instantiate(PrefabCache::ManualOperateDribbleSelectorObj,
                                                              canvas ? canvas->transform() : nullptr, false));
    selectorObj->SetActive(true);
    selectorObj->transform()->position(manualOperateView->ManualOperateAthletePosition + Vector3(0, 0.02f, 0));
    selectorScript = selectorObj->GetComponent<DribbleTargetSelector>();
    if (selectorScript && selectorScript->indicator)
        indicatorInitRotation = selectorScript->indicator->rotation();
    LayUnpressedRingFlat();
    if (selectorScript)
        SetActive(selectorScript->unpressedWithBallCircle, false);
}

void ManualOperateDribbleView::ClearManualDribbleView() {
    PATCHABLE();
    if (selectorObj)
        EngineObject::Destroy(selectorObj);
    selectorObj = nullptr;
    selectorScript = nullptr;
}

void ManualOperateDribbleView::ActivatedSelectorObjs() {
    PATCHABLE();
    if (selectorScript)
        selectorScript->ActivatedSelectorObjs();
}

void ManualOperateDribbleView::StopDribbleSelectorAnimator() {
    PATCHABLE();
    if (!selectorScript)
        return;
    selectorScript->StopAnimator();
    if (selectorScript->defaultWithBallCircleTransform)
        selectorScript->defaultWithBallCircleTransform->localEulerAngles(Vector3(0, 0, -90));
}

void ManualOperateDribbleView::EnableDribbleSelectorScript() {
    PATCHABLE();
    if (selectorScript && selectorScript->animator)
        selectorScript->animator->enabled(true);
}

void ManualOperateDribbleView::EnablePassInstructionObjects() {
    PATCHABLE();
    if (selectorScript)
        SetActive(selectorScript->flyBallObj, true);
}

void ManualOperateDribbleView::DisablePassInstructionObjects() {
    PATCHABLE();
    DisablePassTrailObjs();
    LayUnpressedRingFlat();
}

void ManualOperateDribbleView::DisablePassTrailObjs() {
    PATCHABLE();
    if (!selectorScript)
        return;
    SetActive(selectorScript->groundPassTrailObj, false);
    SetActive(selectorScript->highPassTrailObj, false);
    SetActive(selectorScript->flyBallObj, false);
}

void ManualOperateDribbleView::OnPassSelectorButtonDown() {
    PATCHABLE();
    if (!selectorScript)
        return;
    SetActive(selectorScript->unpressedWithBallCircle, false);
    SetActive(selectorScript->flyBallObj, true);
    selectorScript->StopAnimator();
}

void ManualOperateDribbleView::OnPassSelectorButtonUp(bool isSuccessfulPass) {
    PATCHABLE(isSuccessfulPass);
    if (!selectorScript)
        return;
    SetActive(selectorScript->flyBallObj, false);
    if (isSuccessfulPass) {
        SetActive(selectorScript->unpressedWithBallCircle, false);
        return;
    }
    SetWithBallCircleColor(Color::white());
    SetActive(selectorScript->groundPassTrailObj, false);
    SetActive(selectorScript->highPassTrailObj, false);
    LayUnpressedRingFlat();
}

void ManualOperateDribbleView::OnShowingPassTargetPosition(Vector2 targetPosition2D) {
    PATCHABLE(targetPosition2D);
    if (!selectorScript || !manualOperateView)
        return;
    if (selectorScript->indicator)
        selectorScript->indicator->rotation(indicatorInitRotation);
    manualOperateView->UpdateSelectorRotation(selectorScript, manualOperateView->ManualOperateAthletePosition,
                                              Vector3(targetPosition2D.x, targetPosition2D.y, 0));
    SetWithBallCircleColor(ManualOperateConfig::GetPassColor(manualOperateView->FacedThreatLevel));
}

void ManualOperateDribbleView::OnShowingPassTrail(bool isHighPass, float trailLengthScale) {
    PATCHABLE(isHighPass, trailLengthScale);
    if (!selectorScript)
        return;
    const Ref<SceneObject> shown = isHighPass ? selectorScript->highPassTrailObj : selectorScript->groundPassTrailObj;
    const Ref<SceneObject> hidden = isHighPass ? selectorScript->groundPassTrailObj : selectorScript->highPassTrailObj;
    SetActive(hidden, false);
    if (shown) {
        shown->SetActive(true);
        shown->transform()->localScale(Vector3(trailLengthScale, 1.5f, 1));
    }
}

void ManualOperateDribbleView::SetWithBallCircleColor(Color color) {
    PATCHABLE(color);
    if (selectorScript)
        selectorScript->SetWithBallCircleColor(color);
}

}
