/*
 * Turns match events and stage changes into calls on the HUD root, fightMenuManager, mostly by
 * switching panels on and off. Key frames come in through OnMatchEvent, which updates the
 * statistics, lets the simulation go on, refreshes the score and then handles the event itself.
 * The match can end by several ways that meet in OnGameOver, where hasShownGameOverUI keeps the
 * closing steps from running twice. The root, the model and the hub can each be missing, so the
 * methods check for them and then do less or return a neutral value.
 */
#include "match/hud/match_ui.h"

#include "app/components/lua_behaviour.h"
#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/core_game_event.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/match_loader.h"
#include "match/host/records/record_conversions.h"
#include "match/host/singletons.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/menu/formation_panel_view.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/screen_effect_manager.h"
#include "match/models/constants/match_constants.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "match/scene/players/player_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/waits.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Entity::MatchEventType;
using Models::Athlete;
using Models::MatchInfoModel;
using Panel = MatchConstants::CurrentUIPanel;

bool MatchUI::galleryAuthorizationGranted = false;

namespace {

/// What the engine's time scale drops to when the display ends early: the scene all but stops, without a zero scale.
constexpr float StoppedTimeScale = 0.000001f;

bool IsInPenaltyShootOut() {
    return TeamStateManager::GetInstance()->InPenaltyShootOut();
}

}

Ref<MatchUI> MatchUI::instance() {
    PATCHABLE_STATIC();
    return GetInstance();
}

// Gives what Awake registered, so it is of use only between Awake and OnDestroy of the scene's HUD
// object.
Ref<MatchUI> MatchUI::GetInstance() {
    PATCHABLE_STATIC();
    return SceneRegistration<MatchUI>::Get();
}

// Registration comes here and the filling of the fields in Start, so other objects can find the
// HUD before Init has run.
void MatchUI::Awake() {
    PATCHABLE();
    SceneRegistration<MatchUI>::Set(this);
}

void MatchUI::Start() {
    PATCHABLE();
    Init();
}

// The match info model is dropped together with the HUD, so that the teams and scores of this
// match do not carry over into the next.
void MatchUI::OnDestroy() {
    PATCHABLE();
    SceneRegistration<MatchUI>::Clear(this);
    MatchInfoModel::ClearInstance();
}

// Any of these fields may end up null. The methods below that need the model or the hub ask for
// them again instead of relying on what was there at this moment.
void MatchUI::Init() {
    PATCHABLE();
    gameHub = GameHub::GetInstance();
    // The model as the match built it: asking for one that is not built yet would build it from the simulation's
    // own data.
    matchInfoModel = MatchInfoModel::Built();
    emulatorInput = EmulatorInput::GetInstance();
    playerTeam = matchInfoModel ? matchInfoModel->PlayerTeam() : nullptr;
    opponentTeam = matchInfoModel ? matchInfoModel->OpponentTeam() : nullptr;
    playerManager = PlayerManager::GetInstance();
    stadiumManager = StadiumManager::GetInstance();
    screenEffectManager = ScreenEffectManager::GetInstance();
    if (fightMenuManager)
        fightMenuManager->InitMatchTime("00:00");
    ApplyScreenEffect("MatchStart");
    hasShownGameOverUI = false;
}

// Prepares the same HUD for another run of the match. Without clearing hasShownGameOverUI, the
// next OnGameOver would return at once and show nothing.
void MatchUI::ResetOnGameRetry() {
    PATCHABLE();
    hasShownGameOverUI = false;
    if (fightMenuManager)
        fightMenuManager->ResetTacticsMenu();
    if (const Ref<MatchInfoModel> model = MatchInfoModel::Built())
        model->Reset();
    MatchLoader::InitEmulatorInput();
    if (const Ref<PlayerManager> players = PlayerManager::GetInstance())
        players->Reset();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->Reset();
}

Ref<Models::MatchHighlightInfo> MatchUI::CurrentPlaybackInfo() const {
    PATCHABLE();
    return currentPlaybackInfo;
}

void MatchUI::CurrentPlaybackInfo(const Ref<Models::MatchHighlightInfo>& value) {
    PATCHABLE(value);
    currentPlaybackInfo = value;
}

// Picks the team by id and turns the id into an index by taking off the team's start id. If the
// opponents start at 12, id 14 is their index 2. Id 0 also goes to the opponents, gets index -12
// and is turned away by the range check.
Ref<Athlete> MatchUI::GetAthlete(int athleteId) {
    PATCHABLE(athleteId);
    // An id that no team of the match holds, a script's too, finds nobody.
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (!model)
        return nullptr;
    const Ref<Models::Team> team = IsPlayer(athleteId) ? model->PlayerTeam() : model->OpponentTeam();
    if (!team || !team->Athletes())
        return nullptr;
    const int index = athleteId - team->StartId();
    return index >= 0 && index < team->Athletes().Count() ? team->Athletes()[index] : nullptr;
}

// Ids count from 1, the player's team first, so the opponents' start id is the border. Without an
// opponent team the border is fixed: 11 is still the player's, 12 is not.
bool MatchUI::IsPlayer(int athleteId) {
    PATCHABLE(athleteId);
    if (athleteId < 1)
        return false;
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<Models::Team> opponent = model ? model->OpponentTeam() : nullptr;
    return opponent ? athleteId < opponent->StartId() : athleteId <= 11;
}

// Takes the on-field id that the hub knows, not the athlete id that GetAthlete expects. The result
// is null when the hub has no transform for it.
Ref<SceneObject> MatchUI::GetAthleteObject(int onfieldId) {
    PATCHABLE(onfieldId);
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<Transform> transform = hub ? hub->GetPlayerTransform(onfieldId) : nullptr;
    return transform ? transform->sceneObject() : nullptr;
}

// A score of 2 to 1 gives "2  -  1", with two spaces on each side of the dash. Without a model the
// score reads as nil all.
std::string MatchUI::ScoreForScoreBar() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model ? fmt::format("{0}  -  {1}", model->PlayerScore(), model->OpponentScore()) : "0  -  0";
}

// Handles one key frame. The previous event is needed because a free kick or penalty is treated
// differently right after a special start.
void MatchUI::OnMatchEvent(const Entity::MatchKeyFrame& frame, MatchEventType previousEventType) {
    PATCHABLE(frame, previousEventType);
    const MatchEventType event = frame.MatchEvent();
    if (event == MatchEventType::NormalPlayOn && fightMenuManager)
        fightMenuManager->EnableNoteButton();
    if (fightMenuManager)
        fightMenuManager->HideMatchAddTime();
    CallUpdateStatisticsData(frame);
    // Frames at the very start of a stage carry nothing to wait for.
    if (frame.Time() > 0.2f && Entity::MatchKeyFrameExtension::IsDeadBallEvent(frame)) {
        Log::Info("DataProvider continue on MatchEvent");
        // Lets the data provider go on after a dead ball; frames up to 0.2 do not get here.
        ResumeSimulation();
    }
    OnScoreChangeMsg();
    // A frame without match info is handled with an empty one, so the code below need not check
    // for it.
    const Entity::MatchInfo info = frame.MatchInfo().value_or(Entity::MatchInfo());
    DispatchMatchEvent(frame, info, previousEventType);
    // Passing -1 means that nobody has the ball: outside playback the name panel is hidden until a
    // later call names an owner. It comes after the dispatch, so the foul and kick-off cases
    // cannot leave an old name standing.
    OnPlayerNameChangeMsg(-1);
}

// Does the work that belongs to single events; those not listed need nothing beyond what
// OnMatchEvent has already done.
void MatchUI::DispatchMatchEvent(const Entity::MatchKeyFrame& frame, const Entity::MatchInfo& info,
                                 MatchEventType previousEventType) {
    const Ref<FightMenuManager> root = fightMenuManager;
    const bool afterSpecialStart = previousEventType == MatchEventType::PrepareSpecialStart;
    switch (frame.MatchEvent()) {
    case MatchEventType::NontimedKickOff:
        // Keeps the name panel hidden for the first 2 seconds after this kick-off. The routine
        // gets a weak reference, so that the wait does not keep the HUD alive.
        hidePlayerNameInCurrentStage = true;
        StartRoutine(ClearHidePlayerName(Weak<MatchUI>(this)));
        break;
    case MatchEventType::TimedKickOff:
    case MatchEventType::GoalKick:
    case MatchEventType::CornerKick:
        if (root)
            root->HideShootFloatPanel();
        break;
    case MatchEventType::NormalPlayOn:
        if (root) {
            root->matchStage = info.Stage();
            // The skip tip is shown only if the last athlete was on the player's team; an id below
            // 1 counts as nobody's and shows none.
            if (IsPlayer(lastAthleteId))
                root->ShowCommentaryPage(FightMenuManager::CommentaryType::ShowSkipTip);
        }
        if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
            stadium->OnMatchEvent();
        break;
    case MatchEventType::PenaltyKick:
    case MatchEventType::CenterDirectFreeKick:
    case MatchEventType::WingDirectFreeKick:
        // A kick that directly follows a special start raises no foul panel. The info names the
        // offender by on-field id, so it is turned into an athlete id first.
        if (!afterSpecialStart)
            OnFoul(AthleteIdOfSlot(info.FoulAthlete()), frame.Time(), info.FoulType());
        break;
    case MatchEventType::IndirectFreeKick:
        if (!afterSpecialStart)
            OnOffsideOrBackFieldFoul(AthleteIdOfSlot(info.FoulAthlete()), frame.Time(), info.FoulType());
        break;
    case MatchEventType::GameOver:
        if (root) {
            root->SetGameOver();
            // In a shoot-out this frame's info also goes to the root as a kick result, the same
            // way OnPenaltyShootOutKick passes it on.
            if (IsInPenaltyShootOut())
                root->OnPenaltyShootOutKickResult(info);
        }
        break;
    case MatchEventType::PenaltyShootOutKick:
        // The first kick's frame comes before any result is counted.
        if (TeamStateManager::GetInstance()->PenaltyShootOutKickTimes() >= 2)
            OnPenaltyShootOutKick(info);
        break;
    default:
        break;
    }
}

// Copies the frame's clock values to the root, which keeps the displayed time. A stopped display
// is only released here, when the event before was the untimed kick-off; this method does not stop
// it.
void MatchUI::UpdateClock(const Entity::MatchKeyFrame& frame, MatchEventType previousMatchEvent) {
    PATCHABLE(frame, previousMatchEvent);
    if (!fightMenuManager)
        return;
    const Entity::MatchInfo info = frame.MatchInfo().value_or(Entity::MatchInfo());
    fightMenuManager->displayTimeOffset = info.DisplayTimeOffset();
    fightMenuManager->stoppageTime = static_cast<float>(Truncate(info.StoppageTime()));
    if (previousMatchEvent == MatchEventType::NontimedKickOff)
        fightMenuManager->isDisplayTimeStop = false;
}

// Holds the check for a missing root, so that callers can switch panels without one of their own.
void MatchUI::SetPanel(MatchConstants::CurrentUIPanel panel, bool isActive) {
    if (fightMenuManager)
        fightMenuManager->SetPanelActive(panel, isActive);
}

void MatchUI::OnMatchStart() {
    PATCHABLE();
    SetPanel(Panel::SKIP_BUTTON, false);
    SetPanel(Panel::SKIP_BEGINNING, false);
}

void MatchUI::OnEnablePreMatch() {
    PATCHABLE();
    if (!fightMenuManager)
        return;
    fightMenuManager->EnablePreMatch();
    fightMenuManager->InitPreMatchView();
}

void MatchUI::OnDisablePreMatch() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->DisablePreMatch();
}

void MatchUI::OnStartTime() {
    PATCHABLE();
    SetPanel(Panel::NOTE_MENU_PANEL, true);
    SetPanel(Panel::TEAM_SCORE_PANEL, true);
    SetPanel(Panel::QUEST_CONDITIONS, true);
}

// Does everything OnStartTime does, then adds the pre-match bar and the name panel. The bar is
// made active before its content is filled in.
void MatchUI::OnSpecialStartTime() {
    PATCHABLE();
    OnStartTime();
    if (fightMenuManager && fightMenuManager->preMatchBar) {
        VantelGameObjectExtension::FastSetActive(fightMenuManager->preMatchBar->sceneObject(), true);
        fightMenuManager->preMatchBar->InitPrematchInfo();
    }
    SetPanel(Panel::PLAYER_NAME_PANEL, true);
}

// Labels are cleared before the half's data appears, so that none stay on screen over it.
// OnOverTime uses the same steps.
void MatchUI::OnHalfTime() {
    PATCHABLE();
    if (!fightMenuManager)
        return;
    fightMenuManager->RemoveAllLabel();
    fightMenuManager->ShowHalfMatchData();
}

void MatchUI::OnOverTime() {
    PATCHABLE();
    OnHalfTime();
}

void MatchUI::OnPenaltyShootOut() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->OnPenaltyShootOut();
}

void MatchUI::OnPenaltyShootOutStart() {
    PATCHABLE();
    SetPanel(Panel::TEAM_SCORE_PANEL, false);
    if (fightMenuManager)
        fightMenuManager->OnPenaltyShootOutStart();
}

// Hides the team score panel again at each counted kick, because OnStartTime may have switched it
// back on since the shoot-out began.
void MatchUI::OnPenaltyShootOutKick(const Entity::MatchInfo& matchInfo) {
    PATCHABLE(matchInfo);
    SetPanel(Panel::TEAM_SCORE_PANEL, false);
    if (fightMenuManager)
        fightMenuManager->OnPenaltyShootOutKickResult(matchInfo);
}

// The note menu hidden here comes back with the next OnStartTime.
void MatchUI::OnDeadBallTime() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->RemoveAllLabel();
    SetPanel(Panel::NOTE_MENU_PANEL, false);
}

void MatchUI::OnDeployed() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->InitDeployedInfo();
}

// The root gets the swapped athletes first, then the formation panel's callback runs, and the
// root's own OnSubstitute closes the sequence. The callback is not cleared here, so it runs again
// at a later substitution if it is still set.
void MatchUI::OnSubstitute(const List<int>& upAthleteIds, const List<int>& downAthleteIds) {
    PATCHABLE(upAthleteIds, downAthleteIds);
    if (!fightMenuManager)
        return;
    fightMenuManager->InitSubstituteInfo(upAthleteIds, downAthleteIds);
    if (fightMenuManager->formationPanel && fightMenuManager->formationPanel->OnDeployedCallBack)
        fightMenuManager->formationPanel->OnDeployedCallBack();
    fightMenuManager->OnSubstitute();
}

void MatchUI::OnGameOver() {
    PATCHABLE();
    // The end of the match can be reported more than once, for instance by a skip and then by the
    // stage itself. Only Init and ResetOnGameRetry clear the flag again.
    if (hasShownGameOverUI)
        return;
    SetPanel(Panel::TEAM_SCORE_PANEL, false);
    SetPanel(Panel::NOTE_MENU_PANEL, false);
    if (fightMenuManager) {
        if (fightMenuManager->matchDataPanel && fightMenuManager->matchDataPanel->halfDataPanel)
            VantelGameObjectExtension::FastSetActive(fightMenuManager->matchDataPanel->halfDataPanel->sceneObject(),
                                                     false);
        fightMenuManager->RemoveAllLabel();
    }
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // A training camp match, or one without a model, gets no highlights and no script call, but
    // its panels are still closed and its time scale is still reset.
    if (model && !model->IsTrainingCampMatch()) {
        if (fightMenuManager)
            fightMenuManager->BuildHighlightsViewByRecords();
        RestoreModesOfMatchType(model);
        CallGameOverScript();
    }
    // Asks whether a time line exists before fetching it, so that the match can also end without
    // one.
    if (TimeLine::Exists())
        TimeLine::GetInstance()->ResetTimeScale();
    hasShownGameOverUI = true;
}

// Puts back the mode the match was set up with: the auto mode for arena and guild war, the
// acceleration for ladder. Other types, and a match without base info, keep the model as it is.
void MatchUI::RestoreModesOfMatchType(const Ref<MatchInfoModel>& model) {
    const Ref<Models::MatchBaseInfo> baseInfo = model->MatchBaseInfo();
    if (!baseInfo)
        return;
    const std::string type = baseInfo->MatchType().value_or("");
    if (type == MatchConstants::MatchType::ARENA || type == MatchConstants::MatchType::GUILDWAR)
        model->IsAuto(baseInfo->IsAuto());
    else if (type == MatchConstants::MatchType::LADDER)
        model->IsAccelerate(baseInfo->IsAccelerate());
}

// Hands the end of the match to the HUD's script, with the script's table as the argument. A
// missing table or function is logged and the match still ends.
void MatchUI::CallGameOverScript() {
    const Ref<Vesper::LuaTable> table = fightMenuManager ? fightMenuManager->matchUITable : nullptr;
    if (!table) {
        LogMissingOnce("___matchUI");
        return;
    }
    if (const auto onGameOver = table->Get<LuaBehaviourFunc>("onGameOver"))
        CallScript("onGameOver", [&] { onGameOver(table); });
    else
        LogMissingOnce("onGameOver");
}

void MatchUI::OnGiveUpMatch() {
    PATCHABLE();
    OnGameOver();
    // Has to follow OnGameOver, which resets the time line's scale and would undo this value. It
    // is set even if OnGameOver returned early. One real second now moves the engine's time by
    // only 0.000001 seconds.
    Time::timeScale(StoppedTimeScale);
}

void MatchUI::OnSkipMatch() {
    PATCHABLE();
    OnGameOver();
    Time::timeScale(StoppedTimeScale);
}

// Runs for each match event, whether or not the score has changed, so receivers of OnScoreChange
// must cope with equal scores. During a shoot-out the goal score bar is left alone, but the event
// is still raised.
void MatchUI::OnScoreChangeMsg() {
    PATCHABLE();
    if (fightMenuManager) {
        fightMenuManager->UpdateMatchScore();
        if (!IsInPenaltyShootOut())
            fightMenuManager->InitScoreBarGoal(ScoreForScoreBar());
    }
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (model)
        CoreGameEvent::OnScoreChange(model->PlayerScore(), model->OpponentScore());
}

// Shows who has the ball. The argument is an on-field id, and a negative one means nobody. During
// playback only the highlight is cleared, and the name panel keeps its state.
void MatchUI::OnPlayerNameChangeMsg(int onfieldId) {
    PATCHABLE(onfieldId);
    if (!fightMenuManager)
        return;
    if (PlaybackCenter::GetInstance()->InPlaybackMode()) {
        fightMenuManager->HighlightBallOwner(-1);
        return;
    }
    const int athleteId = onfieldId >= 0 ? AthleteIdOfSlot(onfieldId) : -1;
    // Covers a negative on-field id, a missing hub and a slot the hub gives no positive id for,
    // all of which count as nobody having the ball.
    if (athleteId <= 0) {
        SetPanel(Panel::PLAYER_NAME_PANEL, false);
        fightMenuManager->HighlightBallOwner(-1);
        return;
    }
    // While the kick-off delay runs the panel stays hidden, but the name and the highlight below
    // are still updated. The end of the delay does not show the panel by itself; the next call
    // with an owner does.
    SetPanel(Panel::PLAYER_NAME_PANEL, !hidePlayerNameInCurrentStage);
    fightMenuManager->InitMatchTeamLogo();
    fightMenuManager->UpdateBallOwnerName(GetAthlete(athleteId), IsPlayer(athleteId));
    fightMenuManager->HighlightBallOwner(onfieldId);
}

void MatchUI::OnFoul(int athleteId, float matchTime, Entity::FoulType foulType) {
    PATCHABLE(athleteId, matchTime, foulType);
    ShowFoul(athleteId, matchTime, foulType);
}

void MatchUI::OnOffsideOrBackFieldFoul(int athleteId, float matchTime, Entity::FoulType foulType) {
    PATCHABLE(athleteId, matchTime, foulType);
    ShowFoul(athleteId, matchTime, foulType);
}

// Both kinds of foul end here. The name panel makes room for the foul panel. An id that finds
// nobody, such as -1, is passed on as a null athlete who is not on the player's team.
void MatchUI::ShowFoul(int athleteId, float matchTime, Entity::FoulType foulType) {
    SetPanel(Panel::PLAYER_NAME_PANEL, false);
    SetPanel(Panel::FOUL_PANEL, true);
    if (fightMenuManager)
        fightMenuManager->InitFoulInfo(GetAthlete(athleteId), IsPlayer(athleteId), matchTime, foulType);
}

void MatchUI::StartPlayback() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->StartPlayback();
    DisableGoalNet();
    ApplyScreenEffect("Default");
}

void MatchUI::StopPlayback() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->StopPlayback();
}

void MatchUI::StartPlaybackMatchHighlights() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->StartPlaybackMatchHighlights();
}

// Forgets the highlight that was playing before the root is told, so that CurrentPlaybackInfo is
// already null when the root reacts. The scene is then all but stopped, as at a skipped match.
void MatchUI::OnPlaybackMatchHighlightsEnd() {
    PATCHABLE();
    CurrentPlaybackInfo(nullptr);
    if (fightMenuManager)
        fightMenuManager->OnPlaybackMatchHighlightsEnd();
    Time::timeScale(StoppedTimeScale);
}

// Does nothing when no last athlete is known, or in a shoot-out, where OnScoreChangeMsg leaves
// this score bar alone as well.
void MatchUI::ShowScoreBarOnStopPlayback() {
    PATCHABLE();
    if (lastAthleteId <= 0 || IsInPenaltyShootOut())
        return;
    SetPanel(Panel::SCORE_BAR_GOAL, true);
    if (!fightMenuManager)
        return;
    fightMenuManager->InitScoreBarGoal(ScoreForScoreBar());
    fightMenuManager->MoveTeamScorePanel();
}

void MatchUI::SetStatePanelVisible(bool isVisible) {
    PATCHABLE(isVisible);
    if (fightMenuManager)
        fightMenuManager->SetStatePanelVisible(isVisible);
}

// The break object is found by its exact path at the top of the scene, so renaming or moving it
// would leave it on screen. If it is not there, only the panels are closed.
void MatchUI::DisablePopPanel() {
    PATCHABLE();
    if (const Ref<SceneObject> matchBreak = SceneObject::Find("/MatchBreak(Clone)"))
        SceneObject::Destroy(matchBreak);
    SetPanel(Panel::PLAYER_GOAL_PANEL, false);
    SetPanel(Panel::FOUL_PANEL, false);
    SetPanel(Panel::PLAYER_SHOOT_PANEL, false);
    SetPanel(Panel::NOTE_MENU_PANEL, false);
}

void MatchUI::OnDebugInfo(const Entity::DebugInfo& debugInfo) {
    PATCHABLE(debugInfo);
}

// Returns -1 without a hub. Callers can pass that on: IsPlayer rejects ids below 1, and GetAthlete
// finds nobody for it.
int MatchUI::AthleteIdOfSlot(int onfieldId) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->GetAthleteId(onfieldId) : -1;
}

void MatchUI::ResumeSimulation() {
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->gameEvent->ResumeDataProvider();
}

// The reference is locked only after the wait, so a HUD destroyed in those 2 seconds is simply
// skipped.
Routine MatchUI::ClearHidePlayerName(Weak<MatchUI> self) {
    co_yield New<WaitForSeconds>(2.0f);
    if (const Ref<MatchUI> ui = self.Lock())
        ui->hidePlayerNameInCurrentStage = false;
}

}
