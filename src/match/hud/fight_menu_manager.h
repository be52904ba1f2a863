#pragma once

#include "match/models/constants/match_constants.h"
#include "match_records.h"
#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/stored_property.h"

#include <map>

namespace qx {

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
}

namespace Engine::UI {
class Button;
class QuarrixImage;
}

namespace Vesper {
class LuaTable;
}

class FingerTest;
class InstructionHand;
class ManualDefenseOperatePanel;
class ManualOperatePanel;
class PlayerShootPanelView;
class SaveOperationPanelView;
class TimeLine;
class TransparentPlayer;

}

namespace qx::CoreGame::UI::Models {
class Athlete;
class MatchHighlightInfo;
class MatchInfoModel;
}

namespace qx::CoreGame::UI::Views {

class AthleteBuffViewManager;
class AthleteLabelData;
class AthleteLabels;
class ChallengeFailPopView;
class CoachSkillManager;
class DeployedPanelView;
class FormationPanelView;
class LabelManager;
class MatchMessagePanel;
class NotePanelView;
class PenaltyShootOutBarView;
class PlayerEventPanel;
class PlayerName;
class PreMatchPanelView;
class QuestConditionManager;
class ScoreBarGoal;
class SettlementMatchDataPanelView;
class ShootBallEffectView;
class ShootFloatPanelView;
class StatePanelView;
class TacticsStadiumArrowView;
class TeamScoreView;
class TrainingCampMatchView;
class TrainingInNormalMatch;

/// The root of the match interface: its panels, clock, labels over athletes, menus and the manual-operation
/// widgets, and the exit and the in-place retry of the match. One per match scene; its component registers itself
/// when it wakes. Main thread only.
class REFLECT WRAPPED PATCHED FightMenuManager final : public Engine::Behaviour,
                                                       public Engine::UI::IPointerClickHandler {
public:
    /// Called when a commentary page closes.
    using CloseCallback = Delegate<void()>;

    /// The guide pages of the control menu's buttons.
    enum class CommentaryType { ShowAccelerateTip, ShowSkipTip, ShowChangeTip };

    // References set in the interface's template; the root only reads them.
    Ref<Engine::SceneObject> teamScoreObject;
    Ref<Engine::SceneObject> playerShootPanelObject;
    Ref<Engine::SceneObject> skipButtonObject;
    Ref<Engine::SceneObject> athleteLabelsObject;
    Ref<Engine::SceneObject> settlementSystemObject;
    Ref<Engine::SceneObject> shootBallEffectObject;
    /// The screen container of the choice widgets, and the world-space canvas of the markers on the pitch.
    Ref<Engine::SceneObject> manualOperateContainerObject;
    Ref<Engine::SceneObject> manualOperateWorldCanvasObject;
    Ref<Engine::SceneObject> replayLogo;
    Ref<Engine::SceneObject> matchBreak;
    Ref<Engine::SceneObject> saveOperationPanelObject;
    Ref<Engine::SceneObject> shootFloatPanelObj;
    /// The parent of the quest-condition rows shown during the match.
    Ref<Engine::SceneObject> questConditions;
    Ref<ManualDefenseOperatePanel> manualDefenseOperateScript;
    /// Read by the scripts only.
    Ref<Engine::SceneObject> safeAreaContainer;
    Ref<Engine::SceneObject> preMatchConditions;
    /// The drawn shot and save.
    Ref<FingerTest> fingerTest;
    /// Read by the scripts only.
    Ref<Engine::SceneObject> ballEffectObject;
    Ref<MatchMessagePanel> messagePanel;
    /// Its rectangle's height scales the manual-operation screen effect.
    Ref<Engine::Canvas> selfCanvas;
    /// Its camera becomes the match camera when the root starts.
    Ref<Engine::Canvas> manualOperateWorldCanvas;
    Ref<PreMatchPanelView> preMatchPanelView;
    Ref<ScoreBarGoal> preMatchBar;
    Ref<Engine::UI::Button> skipPreMatch;
    Ref<PlayerName> ballOwnerInfo;
    Ref<TeamScoreView> teamScoreComponent;
    Ref<PlayerEventPanel> athleteGoalInfo;
    Ref<PlayerEventPanel> athleteFoulInfo;
    Ref<PlayerEventPanel> substituteInfo;
    /// The in-match control menu.
    Ref<NotePanelView> note;
    Ref<PlayerShootPanelView> playerShootPanelComponent;
    Ref<DeployedPanelView> deployedPanel;
    Ref<AthleteLabels> athleteLabelsComponent;
    Ref<LabelManager> labelManager;
    Ref<AthleteBuffViewManager> athleteBuffViewManager;
    Ref<ScoreBarGoal> scoreBarGoal;
    Ref<ShootBallEffectView> shootBallEffectComponent;
    Ref<StatePanelView> statePanel;
    Ref<SaveOperationPanelView> saveOperationComponent;
    Ref<ShootFloatPanelView> shootFloatPanelComponent;
    /// The half-time and settlement panel.
    Ref<SettlementMatchDataPanelView> matchDataPanel;
    Ref<Engine::RectTransform> trainingCampParent;
    /// The gesture guide's hand.
    Ref<InstructionHand> instructionHand;
    Ref<TacticsStadiumArrowView> tacticsArrow;
    Ref<FormationPanelView> formationPanel;
    Ref<CoachSkillManager> coachSkillManager;
    Ref<QuestConditionManager> questConditionManager;
    Ref<Engine::UI::QuarrixImage> gameLogo;
    /// The manual-operation screen effect; may be none.
    Ref<Engine::SceneObject> manualOperateScreenEffect;
    /// The interface's own camera.
    Ref<Engine::Camera> fightMenuUiCamera;

    // What the root makes itself.
    Ref<ChallengeFailPopView> challengeFailPopView;
    /// The overlay of a training-camp match, and the tutorial overlay of a normal one.
    Ref<TrainingCampMatchView> trainingCampMatchView;
    Ref<TrainingInNormalMatch> trainingInNormalMatch;
    /// The attack choice panel.
    Ref<Engine::SceneObject> manualOperateObject;
    Ref<ManualOperatePanel> manualOperateView;
    /// The ground marker under the ball owner, made on first use.
    Ref<Engine::SceneObject> ballOwnerObj;
    /// The shoot-out's score bar and round list, each made once.
    Ref<Engine::SceneObject> penaltyShootOutBar;
    Ref<PenaltyShootOutBarView> penaltyShootOutBarSpt;
    Ref<Engine::SceneObject> penaltyList;
    /// The running goal animation, if any.
    Ref<Engine::SceneObject> goalAnimationObject;

    // Kept here by the key-moment views.
    /// The ghost runner of dribbles, and those of the pass-target slots.
    Ref<TransparentPlayer> dribblePlayerScript;
    Array<Ref<TransparentPlayer>> passPlayerScripts = nullptr;
    /// The user's current pass target, written by the pass choice.
    Engine::Vector2 passTargetPosition2D;

    // State.
    Ref<TimeLine> timeLine;
    Ref<Models::MatchInfoModel> matchInfoModel;
    /// The scripts' global table "___matchUI", or none once the match is being left. Scripts see it under that name.
    NAMED("___matchUI") Ref<Vesper::LuaTable> matchUITable;
    /// "data.Skills" and "data.Translation".
    Ref<Vesper::LuaTable> SkillsTable;
    Ref<Vesper::LuaTable> translation;
    /// The stage of a quest match, or empty.
    std::string currentMatchStageId;
    /// Attack choices opened in this match.
    int manualOperateCount = 0;
    /// Clock seconds taken off the timeline's match time, and the current stage's added time; written by the
    /// facade from each match-info record.
    float displayTimeOffset = 0;
    float stoppageTime = 0;
    /// The unclamped clock time of the last clock step.
    float previousTime = 0;
    /// The current stage, written by the facade at each normal play on.
    Entity::MatchStage matchStage = Entity::MatchStage::None;
    bool isGameOver = false;
    /// For the scripts; the root does not read it.
    bool isDisplayTimeStop = false;
    /// Whether the control menu's buttons are usable.
    bool noteMenuInteractable = false;
    /// On-field id of the marked ball owner; negative is none.
    int ballOwnerOnFieldId = -1;
    /// Quest conditions stand in for the pre-match panel.
    bool isDisablePreMatch = false;
    /// Each menu guide page shows at most once for the root.
    bool hasShowSkipGuide = false;
    bool hasShowAccelerateGuide = false;
    bool hasShowChangeGuide = false;
    /// The last shot ended in a goal.
    bool isGoal = false;
    std::string KeyIsReplayKitEnable = "IsReplayKitEnable";
    /// Goal highlight entries, built on the first request and dropped by a retry.
    List<Ref<Models::MatchHighlightInfo>> matchHighlightInfoList = nullptr;
    /// A screen recording was started for the highlights.
    bool recordingStarted = false;
    /// Stage boundaries in clock seconds: stage s runs from stopTimes[s - 1] to stopTimes[s].
    Array<int> stopTimes = Array<int>({0, 90, 180, 210, 240, 240});
    /// The style of skill labels.
    Engine::Color skillTextColor{1, 0.922f, 0.392f, 1};
    Engine::Color skillOutlineColor{0.686f, 0.431f, 0.078f, 1};
    Dictionary<std::string, std::string> skillValuePrefix = nullptr;
    /// The placement of the shoot-out's score bar and round list.
    Engine::Vector3 penaltyBarPosition{0, -30, 0};
    Engine::Vector2 penaltyBarSize{507, 120};
    Engine::Vector3 penaltyRoundPosition{0, 0, 0};
    Engine::Vector2 penaltyRoundSize{770, 696};

    /// The root, or none.
    static Ref<FightMenuManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<FightMenuManager> instance();

    /// The last shown match minute, fractional.
    STORED_PROPERTY(float, DisplayTime);
    /// The shoot-out mode of the interface, cleared by a retry.
    STORED_PROPERTY(bool, IsInPenaltyShootOut);
    /// A shot on target must end in a goal in this quest stage.
    STORED_PROPERTY(bool, isHaveToGoal);

    // Start-up and the scripts.
    /// Takes the scripts' tables.
    void InitLuaParams();
    /// Takes the score, label and ball-effect components from their objects.
    void InitFightMenuParams();
    /// The stage id, the panels hidden at start and the views the root makes.
    void SetFightMenuParamsState();
    void RegisterEvent();
    void UnregisterEvent();
    /// Offers the accelerate guide in the guide stage.
    void OnStartMatch();
    /// Skips the running dead-ball scene and replay.
    void OnPointerClick(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void SkipDeadBallTime();
    void SkipPlayback();

    // Panels.
    /// Shows or hides one panel, subject to the panel's own guards.
    void SetPanelActive(MatchConstants::CurrentUIPanel panelType, bool isActive);
    void DisableNoteButton();
    void EnableNoteButton();
    void UpdateNoteMenuButton();
    void OnMatchBreakAnimEnd();
    /// The replay switch, stored inverted under KeyIsReplayKitEnable.
    bool IsReplayKitAvailable();
    PROPERTY bool IsReplayEnable();
    void IsReplayEnable(bool value);

    // The clock and the kick-off.
    /// Clock seconds as match minutes and seconds, "mm : ss".
    std::string FormatTime(float time);
    /// The match minute of a clock time, "mm'".
    std::string FormatTimeForPanel(float time);
    /// The minute that the event panels show.
    PROPERTY std::string CurrentMatchTime();
    void InitMatchTime(const std::string& gameTime);
    void HideMatchAddTime();
    /// Marks the match over and puts its final time on the score panel's clock at once, shown or not: the end of a
    /// match with an end condition hides the panel in the same frame, before its clock would have run again, and
    /// the settlement takes its time from that clock's text.
    HIDDEN void SetGameOver();
    /// Puts the match clock's time as it stands on the score panel's clock, shown or not, without announcing added
    /// time: the half-time panel quotes that clock's text, which stands still while the panel is hidden, as it is
    /// after a replay in a quest whose conditions are all met.
    HIDDEN void RefreshClockText();
    void EnablePreMatch();
    void DisablePreMatch();
    void InitPreMatchView();
    /// Opens the frame-rate log, starts the hub's opening, has the dead-ball director skip the opening and offers
    /// the start guides.
    void StartMatch();
    void StartOpeningAnimation();
    void ShowCommentaryOnMatchStart();
    /// Shows the pre-match score bar, and the play panels 2 s of scaled time later.
    void ShowTeamsInformationOnStart();
    Engine::Routine DisplayMatchInfoDelay();

    // Quest conditions.
    void TryToInitQuestConditions();
    void InitQuestConditionViews();
    void DestroyQuestConditionsChildren();
    void RefreshQuestConditionViews();
    void InitConditionAthleteNames();
    /// Long name labels over the user's athletes with uncompleted quest conditions.
    void ShowQuestConditionTargetsNames();
    void DisplayQuestConditionTargetName(const Ref<Models::Athlete>& athlete);
    void OnSubstitute();

    // In play.
    /// Queues a label bar for an athlete; RemoveLabel drops every queued and shown label of one.
    void DisplayLabel(const Ref<AthleteLabelData>& labelData);
    void RemoveLabel(int onfieldId);
    /// RemoveLabel for the 22 on-field slots.
    void RemoveAllLabel();
    void OnSkillLabelDisplay(const Ref<Models::Athlete>& athlete, const Ref<Engine::SceneObject>& obj,
                             const Entity::AthleteSkill& skill);
    void OnAthleteBuff(const Entity::AthleteBuff& buff);
    void UpdateBallOwnerName(const Ref<Models::Athlete>& athlete, bool isPlayer);
    /// The ground marker under the ball owner; a negative id hides it.
    void HighlightBallOwner(int onfieldId);
    void InitMatchTeamLogo();
    void UpdateMatchScore();
    void MoveTeamScorePanel();
    void InitScoreBarGoal(const std::string& score);
    void ShowPlayerGoalPanel(const Ref<Models::Athlete>& athlete, bool isPlayer, float time);
    void InitFoulInfo(const Ref<Models::Athlete>& athlete, bool isPlayer, float time, Entity::FoulType foulType);
    void InitSubstituteInfo(const List<int>& upAthleteIdList, const List<int>& downAthleteIdList);
    void InitDeployedInfo();
    void ShowTacticsArrow();
    void SetStatePanelVisible(bool visible);
    void InitPlayerShootPanel(float goalProbability);
    void InitPlayerShootData(float playerShootData);
    void ShowPlayerShootPanel(int shooter, const Entity::ShootAction& shootAction, bool isManualShoot);
    void UpdatePlayerShootPanel(float goalProbability);
    void InitSaveOperationPanel(const Entity::ShootAction& shootAction);
    void ShowSaveOperationPanel(bool isManualSave);
    void UpdateSaveOperationPanel(float goalProbability);
    void DisableShootTargetIndicator();
    void ShowShootFloatPanel(const Ref<Models::Athlete>& athleteData, float goalProbability, int shooterId,
                             bool isSaveOperation);
    /// Hides the floating goal probability, and the training camp's operation tips.
    void HideShootFloatPanel();
    void ShowShootBallEffect();
    void PlayGoalAnimation();
    void StopGoalAnimation();
    /// Ends what must not outlive a shot, save or choice panel opening: the goal animation.
    void CloseViewsOnCertainTime();
    /// The training camp's operation tips.
    void ShowTrainingCampOperationTips();
    void HideTrainingCampOperationTips();

    // Key-moment choices.
    /// Makes the attack choice panel under its container, when the root starts.
    void InitManualOperate();
    void InitManualOperateScreenEffect();
    /// Counts the choice, clears the interface for it and opens the attack choice panel.
    void InitAthleteManualOperateEffect(const Ref<Models::Athlete>& athlete,
                                        const Entity::ManualOperateAction& manualOperateAction,
                                        const Ref<Engine::SceneObject>& manualOperateAthleteObject);
    /// The same for the defence choice panel.
    void InitAthleteManualDefenseOperateEffect(const Ref<Models::Athlete>& athlete,
                                               const Entity::ManualDefenseOperateAction& manualDefenseOperateAction,
                                               const Ref<Engine::SceneObject>& manualOperateAthleteObject,
                                               int manualOperateAthleteOnfieldId, int attackerOnfieldId);
    /// Passes the end of the touch phase to the attack choice panel.
    void OnClearTouchManual();
    /// Plays the panel's closing effect, closes it and brings the time scale back over 0.2 s of real time.
    void OnClearAthleteManualOperateEffect();
    void ClearManualOperateEffectImpl();
    void OnClearAthleteManualDefenseOperateEffect();
    void RecoverTimeScaleFromManualOperate();
    void RecoverTimeScaleFromManualDefenseOperate();
    Engine::Routine DelayClearManualOperateEffect(float overEffectDuration);
    Engine::Routine DelayRecoverTimeScaleFromManualOperate(float duration);
    Engine::Routine DelayRecoverTimeScaleFromManualDefenseOperate(float duration);
    /// The manual-operation screen effect, with the match camera's "ManualOperateScreenEffect" child.
    void SetManualOperateScreenEffect(bool state);
    void OnManualOperateActivated();
    void OnManualOperateDeactivated();
    void OnManualDefenseOperateActivated();
    void OnManualDefenseOperateDeactivated();
    void OnTouchShootDeactivated();
    void OnSaveOperationDeactivated();

    // Replays, highlights, half time and game over.
    void StartPlayback();
    void StopPlayback();
    Engine::Routine ShowScoreInfoDelay();
    /// The recorded goal clips as highlight entries, built once until a retry.
    List<Ref<Models::MatchHighlightInfo>> GetRecordHighlightsInfo();
    void OnMatchOverHighlightClick();
    void StartPlaybackMatchHighlights();
    void OnSingleGoalClipPlaybackStarts(int index);
    void OnMatchHighlightsPlaybackEnds();
    void OnPlaybackMatchHighlightsEnd();
    void ShowHalfMatchData();
    void OnHalfMatchOverContinue();
    void BuildHighlightsViewByRecords();
    /// Called by the scripts once the match's results are known.
    void ShowMatchOverData();
    void ShowMatchOverView();
    void BuildRemainHighlightsViewByTeamEvents();
    void SetPanelOnShowSettlementSystem();

    // The penalty shoot-out.
    void OnPenaltyShootOut();
    void OnPenaltyShootOutStart();
    void CheckPenaltyBarState();
    void OnPenaltyShootOutKickResult(const Entity::MatchInfo& matchInfo);

    // Training camp and guide pages.
    void InitTrainingCampView();
    void InitTrainingInNormalMatch();
    void ClearTrainingInNormalMatch();
    bool IsClosedCommentaryPage();
    void SetIsGoal(bool goal);
    void OnNormalPlayOnAfterMakeAGoal();
    /// A commentary page with the localised text of the key and the audio; the callback runs when it closes.
    void ShowCommentaryPage(bool isShowGuideOnClose, const std::string& dialogTextKey, const std::string& audioName,
                            const CloseCallback& closeCallback, bool isDisableTypewriter);
    /// The guide page of one type, at most once for the root.
    void ShowCommentaryPage(CommentaryType type);

    // Exit and retry.
    /// Leaves the match scene; a routine on the loading overlay clears it once the worker has ended.
    void ExitScene();
    Engine::Routine ClearMatchSceneOnExit(const Ref<Engine::SceneObject>& loading);
    void OnGameOverContinue();
    void OnQuestGameOverContinue();
    void OnGameRetry();
    /// The in-place retry: the worker is stopped, the presentation reset and a new worker started once it ended.
    void StartGameRetry();
    Engine::Routine RestartCoreGame();
    void InitOnMatchRetry();
    void ResetTacticsMenu();
    /// A reset notice: when the scripts say the stage can be retried, the challenge-failed popup follows.
    void ResetMatch(const Entity::MatchNotice& notice);
    Engine::Routine ShowChallengeFailPop(Entity::MatchNotice notice);
    void InitChallengeFailPop();

    // The gesture guide's hand, shown only while the user's team level is at most 10.
    /// A straight line, along which the hand may travel between other points.
    void StartHandInstruction(Engine::Vector3 lineStartPos, Engine::Vector3 lineEndPos, Engine::Vector3 handStartPos,
                              Engine::Vector3 handEndPosition, float lineWidth);
    /// A curve through a point beyond one end of the ground segment.
    void StartHandInstruction(Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Vector2 intersectStartPoint,
                              Engine::Vector2 intersectEndPoint, float lineWidth, bool isLeftCurve);
    /// A curve bent to one side.
    void StartHandInstruction(Engine::Vector3 startPos, Engine::Vector3 endPos, float lineWidth, bool isLeftCurve);
    /// The hand alone, between canvas points.
    void StartHandInstruction(Engine::Vector2 startPos, Engine::Vector2 endPos);
    /// Hides the hand and its line.
    void StopHandInstruction();
    /// True outside the training camp; there, false with the failure hook when the gesture ends too far from the
    /// hand's end point.
    bool TestHandInstructionInTrainingCamp(Engine::Vector2 endPosition, float threshold);
    /// Called when a gesture missed the hand; does nothing of its own.
    void OnFailToObeyHandInstructionInTrainingCamp();

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The clock of the score panel, once a frame while it shows.
    void UpdateMatchClock();
    /// Keeps the ground marker under the ball owner.
    void UpdateBallOwnerEffectState();

    HIDDEN static Engine::Routine DelayClearManualOperateEffectSteps(Weak<FightMenuManager> root, float delay);
    HIDDEN static Engine::Routine DelayRecoverTimeScale(Weak<ManualOperatePanel> attack,
                                                        Weak<ManualDefenseOperatePanel> defence, float duration);
    HIDDEN static Engine::Routine DisplayMatchInfoDelaySteps(Weak<FightMenuManager> root);
    HIDDEN static Engine::Routine ShowScoreInfoDelaySteps(Weak<FightMenuManager> root);
    HIDDEN static Engine::Routine PlaybackHighlightsEndSteps(Weak<FightMenuManager> root);
    HIDDEN static Engine::Routine ClearMatchSceneOnExitSteps(Weak<FightMenuManager> root,
                                                             Ref<Engine::SceneObject> loading);
    HIDDEN static Engine::Routine RestartCoreGameSteps(Weak<FightMenuManager> root);
    HIDDEN static Engine::Routine ShowChallengeFailPopSteps(Weak<FightMenuManager> root, Entity::MatchNotice notice);

    /// The subscriptions to other views' events, kept to be removed again, with the views that hold them.
    HIDDEN std::vector<std::function<void()>> unsubscribers;
    HIDDEN std::vector<Ref<Object>> keptSources;
    /// Lives as long as the button.
    HIDDEN Action<> skipPreMatchHandler;
    /// The exit has begun.
    HIDDEN bool isExiting = false;
    /// The delayed displays of the play panels that the teams' bar started and that may not have ended yet.
    HIDDEN std::vector<Ref<Engine::RunningRoutine>> matchInfoDisplays;
};

}
