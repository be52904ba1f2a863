/*
 * Routes match events to the panels of the match interface. A call is passed on when the component
 * it needs is present and is otherwise skipped, so a template may lack a panel. Skill events
 * become labels and buff notices built from the scripts' skill table. Shots and saves have
 * separate calls to set up, show and update their panels; the update hands the float panel a
 * callback, and that callback ends the shot or save. In a training camp match some of these calls
 * also show or hide the operation tips. The ball owner's marker is split between a method that
 * records the owner and one that places the marker.
 */
#include "app/binding/lua_table.h"
#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_buff_views.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/menu/deployed_panel_view.h"
#include "match/hud/menu/tactics_stadium_arrow_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/prefab_cache.h"
#include "match/hud/score/player_event_panel.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "match/hud/shoot_float_panel_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/shoot_panels.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/results/training_camp_match_view.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Panel = MatchConstants::CurrentUIPanel;
using HudView::Show;
using Quarrix::VantelFramework::ResManager;

namespace {

constexpr const char* GoalAnimationPath = "Assets/QuarrixRes/Game/SkillEffect/Goal/Prefabs/GOAL.prefab";

// The name before its last "·"; a name without one stays whole.
std::string BeforeLastDot(const std::string& name) {
    // The search is for the two UTF-8 bytes of U+00B7, and the cut falls before the first of them,
    // so no half character is left behind. "Curve·Shot·II" becomes "Curve·Shot", and a name whose
    // one dot comes first becomes empty.
    const size_t dot = name.rfind("\xC2\xB7");
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}

void FightMenuManager::DisplayLabel(const Ref<AthleteLabelData>& labelData) {
    PATCHABLE(labelData);
    // Without a label manager the request is dropped, not queued: a label asked for too early does
    // not appear later.
    if (labelManager)
        labelManager->DisplayLabel(labelData);
}

void FightMenuManager::RemoveLabel(int onfieldId) {
    PATCHABLE(onfieldId);
    if (labelManager)
        labelManager->RemoveLabel(onfieldId);
}

// Goes through the on-field ids 0 to 21 and asks for a removal whether or not the id has a label.
// An id outside that range would keep its label, so the bound has to follow the range of ids in
// use.
void FightMenuManager::RemoveAllLabel() {
    PATCHABLE();
    for (int onfieldId = 0; onfieldId < 22; ++onfieldId)
        RemoveLabel(onfieldId);
}

// Builds the label of a skill and then a buff notice for the same athlete. Both depend on the
// skill's row and on a translated name: when either is absent the method returns early, and the
// notice is dropped together with the label.
void FightMenuManager::OnSkillLabelDisplay(const Ref<Models::Athlete>& athlete, const Ref<SceneObject>& obj,
                                           const Entity::AthleteSkill& skill) {
    PATCHABLE(athlete, obj, skill);
    const std::string skillId = skill.SkillId().value_or("");
    const Ref<Vesper::LuaTable> row = SkillsTable ? SkillsTable->Get<Vesper::LuaTable>(skillId) : nullptr;
    if (!row) {
        Log::Error("Skills[{}] does not exist", skillId);
        return;
    }
    // Without a translation table the name is empty and the method ends below, so the raw
    // t_skillName key is not put on screen.
    std::string name = translation ? translation->Get<std::string>(row->Get<std::string>("t_skillName")) : "";
    if (name.empty())
        return;
    std::string value;
    // The label has room for one value, and a non-zero Reserved1 wins over a target. With
    // Reserved1 at 15 and a prefix "+" the value is "+15%"; without a prefix it is "15%". When
    // Reserved1 is 0 and a target is set, the target's name is used instead, and with neither the
    // value stays empty.
    if (skill.Reserved1() != 0) {
        const std::string* prefix = skillValuePrefix ? skillValuePrefix.Find(skillId) : nullptr;
        value = (prefix ? *prefix : "") + std::to_string(skill.Reserved1()) + "%";
    } else if (skill.TargetOnfieldId() != -1) {
        // The target arrives as an on-field id, while MatchUI looks athletes up by athlete id, so
        // the hub has to translate it first. If the hub, the interface or the athlete is absent,
        // the label appears without a value.
        const Ref<GameHub> hub = GameHub::GetInstance();
        const Ref<MatchUI> ui = MatchUI::GetInstance();
        if (const Ref<Models::Athlete> target =
                hub && ui ? ui->GetAthlete(hub->GetAthleteId(skill.TargetOnfieldId())) : nullptr)
            value = target->Name().value_or("");
    }
    // Reserved2 equal to 1 marks the plus form. It decides the name here and is passed on to both
    // the label and the buff notice, so the two agree.
    const bool plus = skill.Reserved2() == 1;
    // A row without skillType counts as 0 and keeps its full name. For type 2 the part after the
    // last dot is dropped unless this is the plus form, which shows the name whole.
    if (row->Get<std::optional<int>>("skillType").value_or(0) == 2 && !plus)
        name = BeforeLastDot(name);

    const Ref<AthleteLabelData> label = New<AthleteLabelData>();
    label->type = 1;
    label->athlete = athlete;
    label->athleteObj = obj;
    label->labelText = name;
    label->iconName = row->Get<std::string>("picIndex");
    label->iconValue = value;
    label->showPlusEffect = plus;
    label->plusImageName = row->Get<std::string>("plusPicIndex");
    label->priority = 3;
    label->displayTime = 1;
    label->textColor = skillTextColor;
    label->outlineColor = skillOutlineColor;
    if (skillId.starts_with('C') || skillId.starts_with('D')) {
        // The label carries this callback away and may run it later, so it holds weak references
        // and does not keep the athlete or the scene object alive. If one of them has gone by
        // then, Lock gives none and OnDisplayName receives that.
        const Weak<Models::Athlete> who(athlete);
        const Weak<SceneObject> where(obj);
        label->callbackFunc = Delegate<void()>([who, where] {
            if (const Ref<MatchUI> ui = MatchUI::GetInstance())
                ui->OnDisplayName(who.Lock(), where.Lock());
        });
    }
    DisplayLabel(label);

    if (athleteBuffViewManager) {
        const Ref<AthleteSkillData> notice = New<AthleteSkillData>();
        notice->athlete = athlete;
        notice->athleteObj = obj;
        notice->showPlusEffect = plus;
        notice->skillId = skillId;
        athleteBuffViewManager->ShowBuff(notice);
    }
}

void FightMenuManager::OnAthleteBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
    if (athleteBuffViewManager)
        athleteBuffViewManager->OnAthleteBuff(buff);
}

void FightMenuManager::UpdateBallOwnerName(const Ref<Models::Athlete>& athlete, bool isPlayer) {
    PATCHABLE(athlete, isPlayer);
    if (ballOwnerInfo)
        ballOwnerInfo->Init(athlete, isPlayer, true);
}

// Records the owner and creates the marker on first need; later calls reuse the same object. A
// negative id means no owner and hides the marker at once. A valid id does not show it here:
// UpdateBallOwnerEffectState does that, because it also knows whether the choice view has its own
// effect active.
void FightMenuManager::HighlightBallOwner(int onfieldId) {
    PATCHABLE(onfieldId);
    if (!ballOwnerObj && PrefabCache::BallOwnerIndicatorObj && manualOperateWorldCanvasObject) {
        ballOwnerObj = TryCast<SceneObject>(EngineObject::Instantiate(
            PrefabCache::BallOwnerIndicatorObj, manualOperateWorldCanvasObject->transform(), false));
        if (ballOwnerObj)
            if (const Ref<BallOwnerIndicator> indicator = ballOwnerObj->GetComponent<BallOwnerIndicator>())
                Show(indicator->defaultWithBallCircleObj, true);
    }
    // The id is stored even when the marker could not be created, so a later call that creates it
    // starts from the current owner.
    ballOwnerOnFieldId = onfieldId;
    if (onfieldId < 0)
        Show(ballOwnerObj, false);
}

// Has to be called repeatedly for the marker to follow a moving owner, since the position is
// copied and the marker is not attached to the player.
void FightMenuManager::UpdateBallOwnerEffectState() {
    PATCHABLE();
    if (!ballOwnerObj || ballOwnerOnFieldId < 0)
        return;
    // The choice view's own owner effect takes precedence: while it is active this marker is
    // hidden, and it comes back on the first update after that effect ends.
    const bool choiceShowsOwner = manualOperateView && manualOperateView->IsManualOperateBallOwnerEffectActive();
    Show(ballOwnerObj, !choiceShowsOwner);
    if (choiceShowsOwner)
        return;
    const Ref<GameHub> hub = GameHub::GetInstance();
    // The marker sits 0.02 above the owner's position: an owner at (3, 0, 5) puts it at (3, 0.02,
    // 5). When the hub gives no transform, the marker stays where it was last placed.
    if (const Ref<Transform> owner = hub ? hub->GetPlayerTransform(ballOwnerOnFieldId) : nullptr)
        ballOwnerObj->transform()->position(owner->position() + Vector3(0, 0.02f, 0));
}

void FightMenuManager::InitMatchTeamLogo() {
    PATCHABLE();
    if (ballOwnerInfo)
        ballOwnerInfo->InitTeamLogo();
    // The three event panels are handled alike and tested one by one, so one missing panel does
    // not keep the logo from the others.
    for (const Ref<PlayerEventPanel>& panel : {athleteGoalInfo, athleteFoulInfo, substituteInfo})
        if (panel)
            panel->InitTeamLogo();
}

void FightMenuManager::UpdateMatchScore() {
    PATCHABLE();
    if (teamScoreComponent)
        teamScoreComponent->UpdateTeamScore();
}

void FightMenuManager::MoveTeamScorePanel() {
    PATCHABLE();
    if (teamScoreComponent)
        teamScoreComponent->PlayMoveOutAnim();
}

void FightMenuManager::InitScoreBarGoal(const std::string& score) {
    PATCHABLE(score);
    const Ref<MatchHighlightsManager> highlights = MatchHighlightsManager::GetInstance();
    // Without a highlights manager the score bar is still set up, with the score and an empty list
    // of highlights.
    if (scoreBarGoal)
        scoreBarGoal->Init(score, highlights ? highlights->GetMatchHighlightsData() : List<MatchHighlightsInfo>());
}

void FightMenuManager::ShowPlayerGoalPanel(const Ref<Models::Athlete>& athlete, bool isPlayer, float time) {
    PATCHABLE(athlete, isPlayer, time);
    SetPanelActive(Panel::PLAYER_GOAL_PANEL, true);
    if (athleteGoalInfo)
        athleteGoalInfo->DisplayGoalInfo(athlete, isPlayer, CurrentMatchTime());
}

void FightMenuManager::InitFoulInfo(const Ref<Models::Athlete>& athlete, bool isPlayer, float time,
                                    Entity::FoulType foulType) {
    PATCHABLE(athlete, isPlayer, time, foulType);
    Show(athleteFoulInfo, true);
    if (athleteFoulInfo)
        athleteFoulInfo->DisplayFoulInfo(athlete, isPlayer, CurrentMatchTime(), foulType);
}

void FightMenuManager::InitSubstituteInfo(const List<int>& upAthleteIdList, const List<int>& downAthleteIdList) {
    PATCHABLE(upAthleteIdList, downAthleteIdList);
    Show(substituteInfo, true);
    if (substituteInfo)
        substituteInfo->DisplaySubstituteInfo(upAthleteIdList, downAthleteIdList);
}

void FightMenuManager::InitDeployedInfo() {
    PATCHABLE();
    Show(deployedPanel, true);
    if (deployedPanel)
        deployedPanel->Display();
}

void FightMenuManager::ShowTacticsArrow() {
    PATCHABLE();
    if (tacticsArrow)
        tacticsArrow->ShowTacticsArrow();
}

void FightMenuManager::SetStatePanelVisible(bool visible) {
    PATCHABLE(visible);
    SetPanelActive(Panel::STATE_PANEL, visible);
}

void FightMenuManager::InitPlayerShootPanel(float goalProbability) {
    PATCHABLE(goalProbability);
    if (playerShootPanelComponent)
        playerShootPanelComponent->InitPlayerShootPanel(goalProbability);
}

void FightMenuManager::InitPlayerShootData(float playerShootData) {
    PATCHABLE(playerShootData);
    // The fraction is cut off, not rounded, before the value goes on as a float: 63.8 reaches the
    // panel as 63.0. InitPlayerShootPanel called directly keeps the fraction.
    InitPlayerShootPanel(static_cast<float>(Truncate<int>(playerShootData)));
}

void FightMenuManager::ShowPlayerShootPanel(int shooter, const Entity::ShootAction& shootAction, bool isManualShoot) {
    PATCHABLE(shooter, shootAction, isManualShoot);
    if (playerShootPanelComponent)
        playerShootPanelComponent->ShowPlayerShootPanel(shooter, shootAction, isManualShoot);
    // The tips depend on the kind of match alone, so they are asked for even when the shoot panel
    // is absent. UpdatePlayerShootPanel is the call that hides them again.
    if (HudScripts::IsTrainingCamp(matchInfoModel))
        ShowTrainingCampOperationTips();
}

// Gives the shoot panel the new probability in full, then starts the float panel on the truncated
// one. The shoot panel is ended from the callback, not here, so that it stays until the float has
// finished its change.
void FightMenuManager::UpdatePlayerShootPanel(float goalProbability) {
    PATCHABLE(goalProbability);
    if (playerShootPanelComponent)
        playerShootPanelComponent->UpdatePlayerShootPanel(goalProbability);
    // The float may call back after the manager has gone, so the callback holds it weakly and does
    // nothing in that case. The components are looked up through the manager at that moment, so
    // one that was removed in the meantime is skipped.
    const Weak<FightMenuManager> weak(this);
    const Delegate<void()> ends([weak] {
        const Ref<FightMenuManager> root = weak.Lock();
        if (!root)
            return;
        if (root->playerShootPanelComponent)
            root->playerShootPanelComponent->OnGoalProbabilityUpdateEnds();
        if (root->fingerTest)
            root->fingerTest->RemovePath();
    });
    // Without the float the change ends at once: the shot's panel must still end and release the clock.
    if (shootFloatPanelComponent)
        shootFloatPanelComponent->UpdateShootFloatPanel(Truncate<int>(goalProbability), ends);
    else
        ends();
    // This runs as soon as the update has been started and does not wait for the callback, so the
    // tips can vanish while the float is still changing.
    if (HudScripts::IsTrainingCamp(matchInfoModel))
        HideTrainingCampOperationTips();
}

void FightMenuManager::InitSaveOperationPanel(const Entity::ShootAction& shootAction) {
    PATCHABLE(shootAction);
    if (saveOperationComponent)
        saveOperationComponent->InitSaveOperationPanel(shootAction);
}

void FightMenuManager::ShowSaveOperationPanel(bool isManualSave) {
    PATCHABLE(isManualSave);
    if (saveOperationComponent)
        saveOperationComponent->ShowSaveOperationPanel(isManualSave);
}

// Works like UpdatePlayerShootPanel but removes the finger's path at once instead of in the
// callback. A path drawn for a save is therefore gone before the float has finished.
void FightMenuManager::UpdateSaveOperationPanel(float goalProbability) {
    PATCHABLE(goalProbability);
    if (saveOperationComponent)
        saveOperationComponent->UpdateSaveOperationPanel(goalProbability);
    if (fingerTest)
        fingerTest->RemovePath();
    // The callback needs nothing but the save panel, so it holds that panel weakly and not the
    // manager. If the component is absent or destroyed, Lock gives none and the end is skipped.
    const Weak<SaveOperationPanelView> save(saveOperationComponent);
    const Delegate<void()> ends([save] {
        if (const Ref<SaveOperationPanelView> panel = save.Lock())
            panel->OnGoalProbabilityUpdateEnds();
    });
    // Without the float the change ends at once: the save's panel must still end and give the game its time back.
    if (shootFloatPanelComponent)
        shootFloatPanelComponent->UpdateShootFloatPanel(Truncate<int>(goalProbability), ends);
    else
        ends();
}

void FightMenuManager::DisableShootTargetIndicator() {
    PATCHABLE();
    if (saveOperationComponent)
        saveOperationComponent->DisableShootTargetIndicator();
}

void FightMenuManager::ShowShootFloatPanel(const Ref<Models::Athlete>& athleteData, float goalProbability,
                                           int shooterId, bool isSaveOperation) {
    PATCHABLE(athleteData, goalProbability, shooterId, isSaveOperation);
    // The panel is activated before it is filled. The probability is truncated as in the two
    // update methods, so the float starts and ends on whole numbers: 41.7 is passed as 41.
    SetPanelActive(Panel::SHOOT_FLOAT_PANEL, true);
    if (shootFloatPanelComponent)
        shootFloatPanelComponent->InitShootFloatPanel(athleteData, Truncate<int>(goalProbability), shooterId,
                                                      isSaveOperation);
    if (HudScripts::IsTrainingCamp(matchInfoModel))
        ShowTrainingCampOperationTips();
}

// Counterpart of ShowShootFloatPanel, for a panel that is to close without an update. It hides the
// training camp tips too, which would otherwise remain on screen.
void FightMenuManager::HideShootFloatPanel() {
    PATCHABLE();
    if (shootFloatPanelComponent)
        shootFloatPanelComponent->HideShootFloatPanel();
    if (HudScripts::IsTrainingCamp(matchInfoModel))
        HideTrainingCampOperationTips();
}

void FightMenuManager::ShowShootBallEffect() {
    PATCHABLE();
    SetPanelActive(Panel::SHOOT_BALL_EFFECT, true);
    if (shootBallEffectComponent)
        shootBallEffectComponent->InitView();
}

void FightMenuManager::PlayGoalAnimation() {
    PATCHABLE();
    // A running animation is left to end by itself; only the newest is referenced.
    const Ref<EngineObject> prefab = ResManager::LoadRes(GoalAnimationPath);
    // The reference is overwritten in either case. If the prefab cannot be loaded it becomes none,
    // and StopGoalAnimation then has nothing to destroy.
    goalAnimationObject = prefab ? TryCast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
}

void FightMenuManager::StopGoalAnimation() {
    PATCHABLE();
    if (goalAnimationObject)
        EngineObject::Destroy(goalAnimationObject);
    // Clearing the reference lets the method be called again, or before a goal was ever played,
    // without destroying an object twice.
    goalAnimationObject = nullptr;
}

void FightMenuManager::CloseViewsOnCertainTime() {
    PATCHABLE();
    StopGoalAnimation();
}

void FightMenuManager::ShowTrainingCampOperationTips() {
    PATCHABLE();
    if (trainingCampMatchView)
        trainingCampMatchView->ShowOperationTips();
}

void FightMenuManager::HideTrainingCampOperationTips() {
    PATCHABLE();
    if (trainingCampMatchView)
        trainingCampMatchView->HideOperationTips();
}

}
