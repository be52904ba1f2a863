#include "match/hud/coach/coach_skill_view.h"

#include "match/host/clock/time_line.h"
#include "match/hud/coach/coach_skill_detail_view.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/team/coach_model.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/widgets/button.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <limits>

namespace qx::CoreGame::UI::Views {

using namespace HudView;

namespace {

void Place(const Ref<Engine::Transform>& rect, float x, float y) {
    if (const auto placed = Cast<Engine::RectTransform>(rect))
        placed->anchoredPosition(Engine::Vector2(x, y));
}

void SetSprite(const Ref<Engine::UI::QuarrixImage>& image, const std::string& path) {
    if (image)
        image->SetAtlasSprite(path);
}

}

CoachSkillView::SkillCountdownTimer::SkillCountdownTimer(float startTime, float duration)
    : startTime(startTime), duration(duration), endTime(startTime + duration), lastTime(duration) {
    PATCHABLE_CONSTRUCTOR(startTime, duration);
}

void CoachSkillView::SkillCountdownTimer::Update() {
    PATCHABLE();
    if (isEnd)
        return;
    lastTime = endTime - TimeLine::GetInstance()->TLMatchTime();
    lastRatio = duration != 0 ? lastTime / duration : 0;
    if (lastTime + std::numeric_limits<float>::denorm_min() <= 0) {
        isEnd = true;
        lastTime = 0;
        lastRatio = 0;
    }
}

void CoachSkillView::Start() {
    PATCHABLE();
    const Weak<CoachSkillView> weak(this);
    if (skillBtn)
        skillBtn->onClick->AddListener(Action<>([weak] {
            if (const Ref<CoachSkillView> self = weak.Lock())
                self->ShowDetailView();
        }));
    if (detailView)
        detailView->onHide += Delegate<void()>([weak] {
            if (const Ref<CoachSkillView> self = weak.Lock())
                self->OnDetailHide();
        });
}

void CoachSkillView::InitView(const Ref<Models::CoachModel>& coachModel, bool isPlayer) {
    PATCHABLE(coachModel, isPlayer);
    this->coachModel = coachModel;
    this->isPlayer = isPlayer;
    const auto skill = coachModel ? coachModel->SkillModel() : nullptr;
    isCountdown = skill && skill->IsCountdown();
    isSuperposition = skill && skill->IsSuperposition();
    BuildView();
}

void CoachSkillView::BuildView() {
    PATCHABLE();
    SetSkillActive(false);
    Show(playerBg, isPlayer);
    Show(opponentBg, !isPlayer);
    const float side = isPlayer ? 1.0f : -1.0f;
    Place(coachAvatorRect, -47 * side, -27);
    Place(skillIconRect, 42 * side, 9);
    if (coachModel) {
        SetSprite(coachAvatar, AssetFinderCs::GetCoachIconPath(coachModel->PicName().value_or("")));
        if (const auto skill = coachModel->SkillModel())
            SetSprite(skillIcon, AssetFinderCs::GetCoachSkillIconPath(skill->PicName().value_or("")));
    }
    Show(countdownBox, false);
    Show(overlayBox, false);
}

void CoachSkillView::SetDetailView(const Ref<CoachSkillDetailView>& detailView) {
    PATCHABLE(detailView);
    this->detailView = detailView;
}

void CoachSkillView::SetActive(bool isActive) {
    PATCHABLE(isActive);
    sceneObject()->SetActive(isActive);
}

void CoachSkillView::SetSkillActive(bool isActive) {
    PATCHABLE(isActive);
    isSkillActive = isActive;
    SetColor(skillIcon, isActive ? Engine::Color::white() : Engine::Color(0, 1, 1));
    SetSkillActiveOnDetail();
}

void CoachSkillView::OnCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
    lastLayerNum = layerNum;
    layerNum = frame.LayerNum();
    SetSkillActive(layerNum > 0);
    if (isCountdown) {
        Show(countdownBox, isSkillActive);
        if (isSkillActive && lastLayerNum < layerNum) {
            const int countdown = coachModel && coachModel->SkillModel() ? coachModel->SkillModel()->GetCountdown() : 0;
            // Two clock seconds make one minute on the match clock.
            countdownTimer = New<SkillCountdownTimer>(frame.Time(), 2.0f * static_cast<float>(countdown));
            ShowCountdown();
        }
    } else {
        Show(overlayBox, layerNum > 1);
    }
    ShowLayerNum();
}

void CoachSkillView::UpdateSkill() {
    PATCHABLE();
    if (isShowDetail && detailView)
        detailView->UpdateSkill();
    if (isSkillActive && countdownTimer) {
        countdownTimer->Update();
        ShowCountdown();
        if (countdownTimer->isEnd)
            countdownTimer = nullptr;
    }
}

void CoachSkillView::ShowCountdown() {
    PATCHABLE();
    if (countdownHandle)
        countdownHandle->fillAmount(countdownTimer ? countdownTimer->lastRatio : 0);
    ShowCountdownOnDetail();
}

void CoachSkillView::ShowLayerNum() {
    PATCHABLE();
    if (!isCountdown && layerNum > 1) {
        SetText(layerNumText, std::to_string(layerNum));
        if (overlayAnimator)
            overlayAnimator->Play("Trigger", 0, 0);
    }
    ShowLayerNumOnDetail();
}

void CoachSkillView::ShowDetailView() {
    PATCHABLE();
    if (!detailView)
        return;
    isShowDetail = true;
    detailView->SetActive(true);
    detailView->InitView(coachModel ? coachModel->SkillModel() : nullptr, isPlayer);
    SetSkillActiveOnDetail();
    ShowLayerNumOnDetail();
}

void CoachSkillView::HideDetailView() {
    PATCHABLE();
    isShowDetail = false;
    if (detailView)
        detailView->SetActive(false);
}

void CoachSkillView::OnDetailHide() {
    PATCHABLE();
    isShowDetail = false;
}

void CoachSkillView::SetSkillActiveOnDetail() {
    PATCHABLE();
    if (!isShowDetail || !detailView)
        return;
    detailView->ShowIsActiveTip(isSkillActive);
    detailView->SetCountdownActive(isSkillActive && isCountdown);
}

void CoachSkillView::ShowLayerNumOnDetail() {
    PATCHABLE();
    if (!isShowDetail || !isSuperposition || !isSkillActive || !detailView)
        return;
    if (layerNum < 2) {
        detailView->SetLayerNumActive(false);
        return;
    }
    detailView->SetLayerNumActive(true);
    detailView->ShowLayerNum(layerNum);
}

void CoachSkillView::ShowCountdownOnDetail() {
    PATCHABLE();
    if (!isShowDetail || !isCountdown || !isSkillActive || !countdownTimer || !detailView)
        return;
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (root)
        detailView->ShowCountdown(root->FormatTime(countdownTimer->lastTime));
}

}
