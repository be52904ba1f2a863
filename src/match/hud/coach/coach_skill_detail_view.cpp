/*
 * Fills the skill popup and closes it by itself. InitView resets texts and tips, after which the
 * caller switches on the tips it needs. SetActive owns the closing timer in showSequence, and
 * UpdateSkill, called once a frame, closes the popup early on a press. Both ways go through Hide,
 * which also raises onHide.
 */
#include "match/hud/coach/coach_skill_detail_view.h"

#include "foundation/language/language_converter.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/team/coach_model.h"
#include "platform/engine/input/input.h"
#include "platform/engine/tween/sequence.h"

#include <algorithm>

namespace qx::CoreGame::UI::Views {

using namespace HudView;

namespace {

// A key or a finger that went down in this frame.
bool AnyPressBegan() {
    // The left mouse button, touches and keys are asked separately, and one is enough. Key strokes
    // without a key code do not count.
    if (Engine::Input::GetMouseButtonDown(0))
        return true;
    for (const Engine::Touch& touch : Engine::Input::touches())
        if (touch.phase == Engine::TouchPhase::Began)
            return true;
    return std::ranges::any_of(Engine::Input::KeyStrokes(),
                               [](const Engine::KeyStroke& stroke) { return stroke.key != Engine::KeyCode::None; });
}

}

void CoachSkillDetailView::InitView(const Ref<Models::CoachSkillModel>& skillModel, bool isPlayer) {
    PATCHABLE(skillModel, isPlayer);
    this->skillModel = skillModel;
    this->isPlayer = isPlayer;
    BuildView();
}

void CoachSkillDetailView::BuildView() {
    PATCHABLE();
    // Without a skill both texts are emptied, so nothing of the previous skill remains.
    SetText(skillName, skillModel ? skillModel->Name().value_or("") : "");
    SetText(skillDesc, skillModel ? skillModel->Desc().value_or("") : "");
    Show(activeTip, false);
    Show(deactiveTip, false);
    SetLayerNumActive(false);
    SetCountdownActive(false);
}

void CoachSkillDetailView::SetActive(bool isActive) {
    PATCHABLE(isActive);
    sceneObject()->SetActive(isActive);
    // The old timer goes whether showing or hiding. Shown again after 3 s, the popup then stays
    // until 8 s instead of closing at 5 s.
    if (showSequence) {
        showSequence->Kill();
        showSequence = nullptr;
    }
    if (!isActive)
        return;
    const Weak<CoachSkillDetailView> weak(this);
    showSequence = Tweening::Sequence::Create();
    showSequence->AppendInterval(5);
    showSequence->AppendCallback(Tweening::TweenCallback([weak] {
        if (const Ref<CoachSkillDetailView> self = weak.Lock())
            self->Hide();
    }));
}

void CoachSkillDetailView::Hide() {
    PATCHABLE();
    // SetActive(false) alone hides silently; onHide is raised only here, once the popup is already
    // off and its timer dropped.
    SetActive(false);
    if (onHide)
        onHide();
}

void CoachSkillDetailView::ShowIsActiveTip(bool isActive) {
    PATCHABLE(isActive);
    // One tip shows and the other hides; the state with neither comes from BuildView.
    Show(activeTip, isActive);
    Show(deactiveTip, !isActive);
}

void CoachSkillDetailView::SetLayerNumActive(bool isActive) {
    PATCHABLE(isActive);
    Show(layerNumTip, isActive);
}

void CoachSkillDetailView::SetCountdownActive(bool isActive) {
    PATCHABLE(isActive);
    Show(countdownTip, isActive);
}

void CoachSkillDetailView::ShowLayerNum(int layerNum) {
    PATCHABLE(layerNum);
    // This sets only the text. SetLayerNumActive decides whether it is seen, and BuildView leaves
    // it hidden.
    SetText(layerNumTip, LanguageConverter::GetLangValue("match_coachSkill_layerNumTip",
                                                         Array<std::string>{std::to_string(layerNum)}));
}

void CoachSkillDetailView::ShowCountdown(const std::string& time) {
    PATCHABLE(time);
    SetText(countdownTip, LanguageConverter::GetLangValue("match_coachSkill_countdownTip", Array<std::string>{time}));
}

void CoachSkillDetailView::UpdateSkill() {
    PATCHABLE();
    // Only presses that began in the current frame are seen, so a skipped frame can miss one.
    if (AnyPressBegan())
        Hide();
}

void CoachSkillDetailView::OnDestroy() {
    PATCHABLE();
    // Stops the timer with the view; its callback holds the view only weakly.
    if (showSequence)
        showSequence->Kill();
    showSequence = nullptr;
}

}
