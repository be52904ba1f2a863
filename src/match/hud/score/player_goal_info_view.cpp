/*
 * Fills one goal row and restarts its animation by switching the row's scene object off and on,
 * which also passes through OnDisable and so ends the row's routines.
 */
#include "match/hud/score/player_goal_info_view.h"

#include "match/hud/hud_view_helpers.h"
#include "platform/engine/canvas/graphics/image.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;

void PlayerGoalInfoView::Init(const std::string& athleteName, const std::string& shootTime, bool isShowSign,
                              Engine::Color signColor, int index) {
    PATCHABLE(athleteName, shootTime, isShowSign, signColor, index);
    SetText(nameText, athleteName);
    SetText(timeText, shootTime);
    if (sceneObject()->activeSelf())
        PlayAnimation();
    // Index 1 takes the top mark and other indices the bottom one, so a row never shows both:
    // index 3 with isShowSign set shows the bottom mark.
    Show(topSign, isShowSign && index == 1);
    Show(bottomSign, isShowSign && index != 1);
    SetColor(topSign, signColor);
    SetColor(bottomSign, signColor);
}

void PlayerGoalInfoView::PlayAnimation() {
    PATCHABLE();
    // Hiding stops the row's routines; showing it again starts its animation over.
    sceneObject()->SetActive(false);
    sceneObject()->SetActive(true);
}

void PlayerGoalInfoView::PlayMoveIn() {
    PATCHABLE();
    sceneObject()->SetActive(true);
}

void PlayerGoalInfoView::PlayMoveOutAnim() {
    PATCHABLE();
    sceneObject()->SetActive(false);
}

void PlayerGoalInfoView::OnDisable() {
    PATCHABLE();
    StopAllRoutines();
}

}
