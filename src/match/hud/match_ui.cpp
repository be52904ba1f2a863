#include "match/hud/match_ui.h"

#include "match/host/singletons.h"
#include "match/hud/fight_menu_manager.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

Ref<MatchUI> MatchUI::GetInstance() {
    PATCHABLE_STATIC();
    return SceneRegistration<MatchUI>::Get();
}

void MatchUI::Awake() {
    PATCHABLE();
    SceneRegistration<MatchUI>::Set(this);
}

void MatchUI::OnDestroy() {
    PATCHABLE();
    SceneRegistration<MatchUI>::Clear(this);
}

Ref<Models::Athlete> MatchUI::GetAthlete(int athleteId) {
    PATCHABLE(athleteId);
    // An id that no team of the match holds, a script's too, finds nobody.
    const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::Built();
    if (!model)
        return nullptr;
    for (const Ref<Models::Team>& team : {model->PlayerTeam(), model->OpponentTeam()}) {
        if (!team || !team->Athletes())
            continue;
        const int index = athleteId - team->StartId();
        if (index >= 0 && index < team->Athletes().Count())
            return team->Athletes()[index];
    }
    return nullptr;
}

void MatchUI::OnMatchEvent(const Entity::MatchKeyFrame& frame, Entity::MatchEventType previousEventType) {
    PATCHABLE(frame, previousEventType);
}

void MatchUI::UpdateClock(const Entity::MatchKeyFrame& frame, Entity::MatchEventType previousEventType) {
    PATCHABLE(frame, previousEventType);
}

void MatchUI::OnEnablePreMatch() {
    PATCHABLE();
}

void MatchUI::OnDisablePreMatch() {
    PATCHABLE();
}

void MatchUI::OnMatchStart() {
    PATCHABLE();
}

void MatchUI::OnStartTime() {
    PATCHABLE();
}

void MatchUI::OnSpecialStartTime() {
    PATCHABLE();
}

void MatchUI::OnHalfTime() {
    PATCHABLE();
}

void MatchUI::OnOverTime() {
    PATCHABLE();
}

void MatchUI::OnPenaltyShootOut() {
    PATCHABLE();
}

void MatchUI::OnGameOver() {
    PATCHABLE();
}

void MatchUI::OnDeadBallTime() {
    PATCHABLE();
}

void MatchUI::OnDeployed() {
    PATCHABLE();
}

void MatchUI::OnSubstitute(const List<int>& upAthleteIds, const List<int>& downAthleteIds) {
    PATCHABLE(upAthleteIds, downAthleteIds);
}

void MatchUI::OnShowMatchTips() {
    PATCHABLE();
}

void MatchUI::OnHideMatchTips() {
    PATCHABLE();
}

void MatchUI::OnStopGoalAnimation() {
    PATCHABLE();
}

void MatchUI::OnPlayerNameChangeMsg(int onfieldId) {
    PATCHABLE(onfieldId);
}

void MatchUI::OnPlayerActionStart(int id, int athleteId, Entity::ActionType athleteActionType, float successProbability,
                                  const Entity::Action& action, float extraDPSProbability) {
    PATCHABLE(id, athleteId, athleteActionType, successProbability, action, extraDPSProbability);
}

void MatchUI::OnAthleteEffect(const Entity::AthleteEffect& effect) {
    PATCHABLE(effect);
}

void MatchUI::OnAthleteSkill(const Entity::AthleteSkill& skill) {
    PATCHABLE(skill);
}

void MatchUI::OnAthleteBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
}

void MatchUI::OnPlayerCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
}

void MatchUI::OnOpponentCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
}

void MatchUI::OnShootStart(int shooter, Engine::Vector3 ballPositionOnShoot, Engine::Vector3 playerPositionOnShoot,
                           const Entity::Action& shoot) {
    PATCHABLE(shooter, ballPositionOnShoot, playerPositionOnShoot, shoot);
}

void MatchUI::OnSaveOperationStart(int shooter, const Entity::Action& shoot) {
    PATCHABLE(shooter, shoot);
}

void MatchUI::OnPostShoot(const Entity::PostShootAction& postShootAction) {
    PATCHABLE(postShootAction);
}

void MatchUI::OnShootBallFlyEnd(int shooter, Entity::ShootResult shootResult) {
    PATCHABLE(shooter, shootResult);
}

void MatchUI::StartPlayback() {
    PATCHABLE();
}

void MatchUI::StopPlayback() {
    PATCHABLE();
}

void MatchUI::StartPlaybackMatchHighlights() {
    PATCHABLE();
}

void MatchUI::EnableGoalNet() {
    PATCHABLE();
}

void MatchUI::DisableGoalNet() {
    PATCHABLE();
}

void MatchUI::TransparentizeGoalNet() {
    PATCHABLE();
}

void MatchUI::UndoTransparentizeGoalNet() {
    PATCHABLE();
}

void MatchUI::UpdateMeshAndKit(const Array<int>& toAthleteId, bool updateDeadBallTimeAthletes) {
    PATCHABLE(toAthleteId, updateDeadBallTimeAthletes);
}

void MatchUI::UpdateSingleMeshAndKitInDeadBallTime(int onfieldId, int athleteId) {
    PATCHABLE(onfieldId, athleteId);
}

void MatchUI::EqualizePlayersHeight(const List<int>& onfieldIds) {
    PATCHABLE(onfieldIds);
}

void MatchUI::RestorePlayersOriginalHeight() {
    PATCHABLE();
}

void MatchUI::AppendScreenEffect(const std::string& effect, const Array<int>& onfieldIds, bool dofEnabled) {
    PATCHABLE(effect, onfieldIds, dofEnabled);
}

void MatchUI::RenderNextScreenEffect() {
    PATCHABLE();
}

void MatchUI::ClearScreenEffect() {
    PATCHABLE();
}

void MatchUI::ApplyScreenEffect(const std::string& effect) {
    PATCHABLE(effect);
}

}

namespace qx::CoreGame::UI::Views {

bool MatchUI::galleryAuthorizationGranted = false;

void MatchUI::Start() {
    PATCHABLE();
}
Ref<Models::MatchHighlightInfo> MatchUI::CurrentPlaybackInfo() const {
    PATCHABLE();
    return currentPlaybackInfo;
}
void MatchUI::CurrentPlaybackInfo(const Ref<Models::MatchHighlightInfo>& value) {
    PATCHABLE(value);
    currentPlaybackInfo = value;
}
Ref<Engine::SceneObject> MatchUI::GetAthleteObject(int onfieldId) {
    PATCHABLE(onfieldId);
    return nullptr;
}
std::string MatchUI::ScoreForScoreBar() {
    PATCHABLE();
    return {};
}
void MatchUI::Init() {
    PATCHABLE();
}
void MatchUI::ResetOnGameRetry() {
    PATCHABLE();
}
void MatchUI::OnPenaltyShootOutStart() {
    PATCHABLE();
}
void MatchUI::OnPenaltyShootOutKick(const Entity::MatchInfo& matchInfo) {
    PATCHABLE(matchInfo);
}
void MatchUI::OnGiveUpMatch() {
    PATCHABLE();
}
void MatchUI::OnSkipMatch() {
    PATCHABLE();
}
void MatchUI::OnScoreChangeMsg() {
    PATCHABLE();
}
void MatchUI::OnFoul(int athleteId, float matchTime, Entity::FoulType foulType) {
    PATCHABLE(athleteId, matchTime, foulType);
}
void MatchUI::OnOffsideOrBackFieldFoul(int athleteId, float matchTime, Entity::FoulType foulType) {
    PATCHABLE(athleteId, matchTime, foulType);
}
void MatchUI::OnPlayGoalAnimation() {
    PATCHABLE();
}
void MatchUI::SetStatePanelVisible(bool isVisible) {
    PATCHABLE(isVisible);
}
void MatchUI::DisablePopPanel() {
    PATCHABLE();
}
void MatchUI::OnDebugInfo(const Entity::DebugInfo& debugInfo) {
    PATCHABLE(debugInfo);
}
void MatchUI::ShowScoreBarOnStopPlayback() {
    PATCHABLE();
}
void MatchUI::OnPlaybackMatchHighlightsEnd() {
    PATCHABLE();
}
void MatchUI::OnShowOpenAutoDialog() {
    PATCHABLE();
}
void MatchUI::OnShowOpenSkipDialog() {
    PATCHABLE();
}
void MatchUI::OnShowOpenAccelerateDialog() {
    PATCHABLE();
}
void MatchUI::OnShowOpenTacticsDialog() {
    PATCHABLE();
}
void MatchUI::OnShowOpenChangeDialog() {
    PATCHABLE();
}
void MatchUI::OnShowOpenGiveUpDialog() {
    PATCHABLE();
}
void MatchUI::OnShowLadderRuleDialog() {
    PATCHABLE();
}
void MatchUI::OnShowArenaRuleDialog() {
    PATCHABLE();
}
void MatchUI::OnShowGuildWarRuleDialog() {
    PATCHABLE();
}
void MatchUI::OnShowSkippedRecordInfoDialog() {
    PATCHABLE();
}
void MatchUI::OnShowSimulatedRecordInfoDialog() {
    PATCHABLE();
}
void MatchUI::OnShowNoRecordInfoDialog() {
    PATCHABLE();
}
void MatchUI::ShowDialogByTranslateKey(const std::string& dialogTranslateKey) {
    PATCHABLE(dialogTranslateKey);
}
void MatchUI::ShowDialogBylanguageKey(const std::string& dialogContentKey) {
    PATCHABLE(dialogContentKey);
}
bool MatchUI::CheckAndRequestGalleryAuthorization() {
    PATCHABLE();
    return false;
}
void MatchUI::GalleryAuthorizationCallback() {
    PATCHABLE_STATIC();
}
void MatchUI::OnAthleteAction(int athleteId, Entity::ActionType athleteActionType,
                              const Ref<Engine::SceneObject>& athleteObject, float successProbability, bool isSkillCast,
                              const Entity::Action& action, float extraDPSProbability) {
    PATCHABLE(athleteId, athleteActionType, athleteObject, successProbability, isSkillCast, action,
              extraDPSProbability);
}
void MatchUI::OnDisplayName(const Ref<Models::Athlete>& athlete, const Ref<Engine::SceneObject>& athleteObject) {
    PATCHABLE(athlete, athleteObject);
}
void MatchUI::OnPassAction(const Ref<Models::Athlete>& athlete, float successProbability,
                           const Ref<Engine::SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
}
void MatchUI::OnDribbleAction(const Ref<Models::Athlete>& athlete, float successProbability,
                              const Ref<Engine::SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
}
Engine::Color MatchUI::CalcSuccessColor(float successProbability) {
    PATCHABLE(successProbability);
    return {};
}
void MatchUI::OnPrepareInterceptAction(const Ref<Models::Athlete>& athlete, float successProbability,
                                       const Ref<Engine::SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
}
void MatchUI::OnPrepareStealAction(const Ref<Models::Athlete>& athlete, float successProbability,
                                   const Ref<Engine::SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
}
void MatchUI::OnInfluenceAction(const Ref<Models::Athlete>& athlete, float successProbability,
                                const Ref<Engine::SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
}
void MatchUI::OnSaveAction(const Ref<Models::Athlete>& athlete, float successProbability,
                           const Ref<Engine::SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
}
void MatchUI::OnSkillCast(int athleteId, const Entity::AthleteSkill& skill,
                          const Ref<Engine::SceneObject>& athleteObject) {
    PATCHABLE(athleteId, skill, athleteObject);
}
void MatchUI::UpdateMarkedSkillSet(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
}
void MatchUI::OnGoal(int athleteId, float matchTime) {
    PATCHABLE(athleteId, matchTime);
}
void MatchUI::ShowShootFloatPanel(int shooterId, const Ref<Models::Athlete>& floatAthlete,
                                  const Entity::ShootAction& floatShootAction, bool isSaveOperation) {
    PATCHABLE(shooterId, floatAthlete, floatShootAction, isSaveOperation);
}
void MatchUI::OnManualOperateActivated() {
    PATCHABLE();
}
void MatchUI::OnManualDefenseOperateActivated() {
    PATCHABLE();
}
void MatchUI::DisplayRateLabel(const Ref<Models::Athlete>&, const Ref<Engine::SceneObject>&, float, float,
                               std::string_view, std::string_view, std::optional<Engine::Color>) {}
void MatchUI::CallScriptWithKey(std::string_view, const std::string&) {}
Engine::Routine MatchUI::ClearHidePlayerName(Weak<MatchUI>) {
    co_return;
}
Engine::Routine MatchUI::DelayTransparentizeGoalNet(Weak<MatchUI>) {
    co_return;
}

}
