/*
 * Fills and shows a coach's speech bubble. InitView stores the coach and the side and has
 * BuildView fill in the texts, icons and kit colour, but leaves visibility alone. OnCoachSkillCast
 * then makes the bubble visible, so InitView belongs before it.
 */
#include "match/hud/coach/coach_shout_view.h"

#include "match/hud/hud_view_helpers.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/match_info_model.h"
#include "match/models/team/coach_model.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;

void CoachShoutView::InitView(const Ref<Models::CoachModel>& coachModel, bool isPlayer) {
    PATCHABLE(coachModel, isPlayer);
    this->coachModel = coachModel;
    this->isPlayer = isPlayer;
    BuildView();
}

void CoachShoutView::BuildView() {
    PATCHABLE();
    // With no coach the bubble keeps whatever it showed before.
    if (!coachModel)
        return;
    if (const Ref<Models::CoachSkillModel> skill = coachModel->SkillModel()) {
        if (skillIcon)
            skillIcon->SetAtlasSprite(AssetFinderCs::GetCoachSkillIconPath(skill->PicName().value_or("")));
        SetText(skillName, skill->Name().value_or(""));
        SetText(shoutContent, skill->GetSpeakContent());
    }
    if (coachAvatar)
        coachAvatar->SetAtlasSprite(AssetFinderCs::GetCoachIconPath(coachModel->PicName().value_or("")));
    SetText(coachName, coachModel->Name().value_or(""));
    const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::GetInstance();
    // The flag names the team, not the place on the screen; which bubble is used is up to the
    // caller.
    const Ref<Models::Team> team = isPlayer ? model->PlayerTeam() : model->OpponentTeam();
    // Without a team or a shirt in use the icon keeps its present colour.
    if (team && team->CurrentUseShirt())
        SetColor(uniformIcon, team->CurrentUseShirt()->MaskRedChannel());
}

void CoachShoutView::OnCoachSkillCast() {
    PATCHABLE();
    sceneObject()->SetActive(true);
}

void CoachShoutView::Hide() {
    PATCHABLE();
    sceneObject()->SetActive(false);
}

void CoachShoutView::SetActive(bool isActive) {
    PATCHABLE(isActive);
    sceneObject()->SetActive(isActive);
}

}
