#pragma once

#include "match/models/constants/match_constants.h"
#include "match_records.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace qx {
class EmulatorInput;
class GameHub;
class LuaBehaviour;
class PlayerManager;
class StadiumManager;
class ScreenEffectManager;
namespace Vesper {
class LuaTable;
}
}

namespace qx::CoreGame::UI::Models {
class Athlete;
class MatchHighlightInfo;
class MatchInfoModel;
class Team;
}

namespace qx::CoreGame::UI::Views {

class FightMenuManager;

/// A button or panel callback of the pre-match, half-time and settlement views.
using ClickButtonHandler REFLECT = Delegate<void()>;
/// Asks the scripts' "cache" table for the current stage id.
using CacheGetMatchStageId REFLECT = Delegate<std::string()>;

/// The one way from the rest of the match into its interface: it decides which panels of the interface root open or
/// close, what the stadium and the athlete models do, and when a waiting simulation may go on. Its component
/// registers itself when it wakes. Main thread only.
class REFLECT WRAPPED PATCHED MatchUI final : public Engine::Behaviour {
public:
    // The script functions of the match interface, each given the script table first, as a method gets `self`.
    using UpdateStatisticsData = Delegate<void(Ref<Vesper::LuaTable> self, Entity::MatchKeyFrame frame)>;
    // These share their names with methods of the facade; scripts see them under those names.
    using ShowDialogByTranslateKeyHandler NAMED("CoreGame.UI.Views.MatchUI+ShowDialogByTranslateKey") =
        Delegate<void(Ref<Vesper::LuaTable> self, std::string param)>;
    using ShowDialogByLanguageKeyHandler NAMED("CoreGame.UI.Views.MatchUI+ShowDialogByLanguageKey") =
        Delegate<void(Ref<Vesper::LuaTable> self, std::string param)>;
    using GalleryAuthorizationHandler NAMED(
        "CoreGame.UI.Views.MatchUI+GalleryAuthorizationCallback") = Delegate<void()>;
    using CheckAndRequestGalleryAuthorizationHandler NAMED(
        "CoreGame.UI.Views.MatchUI+CheckAndRequestGalleryAuthorization") =
            Delegate<void(Ref<Vesper::LuaTable> self, GalleryAuthorizationHandler callback)>;

    /// The interface root; set in the scene.
    Ref<FightMenuManager> fightMenuManager;
    /// The match script component, whose table holds the interface's script functions; set in the scene.
    Ref<LuaBehaviour> luaMatchUI;

    /// Taken by Init.
    Ref<GameHub> gameHub;
    Ref<Models::MatchInfoModel> matchInfoModel;
    Ref<EmulatorInput> emulatorInput;
    Ref<Models::Team> playerTeam;
    Ref<Models::Team> opponentTeam;
    Ref<PlayerManager> playerManager;
    Ref<StadiumManager> stadiumManager;
    Ref<ScreenEffectManager> screenEffectManager;

    /// The last goal scorer's match-wide id.
    int lastAthleteId = 0;
    /// The ball owner's name stays hidden while set: from a non-timed kick-off for 2 s.
    bool hidePlayerNameInCurrentStage = false;
    /// A user save is playing; no name labels meanwhile.
    bool inSaveOperation = false;
    /// The end-of-match display has run in this match.
    bool hasShownGameOverUI = false;
    /// The shooter of the current shot or save, and its shot.
    int shootAthleteId = 0;
    Ref<Models::Athlete> shootAthlete;
    Entity::ShootAction shootAthleteAction;
    /// For the scripts only.
    int shooterAthleteId = 0;
    int shooter = 0;
    /// Set by the scripts before half time; the shoot-out notice restarts fast forward from them.
    bool isFastForwardBeforeHalfTime = false;
    float timeScaleMultipleBeforeHalfTime = 0;

    /// The highlight row of the goal clip being replayed, or none.
    PROPERTY Ref<Models::MatchHighlightInfo> CurrentPlaybackInfo() const;
    void CurrentPlaybackInfo(const Ref<Models::MatchHighlightInfo>& value);

    /// The answer of the last gallery permission request.
    static bool galleryAuthorizationGranted;

    /// The facade, or none before its component wakes and after it is destroyed.
    static Ref<MatchUI> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<MatchUI> instance();
    /// The athlete of that match-wide id, from the user's team when it belongs there, else from the opponent.
    Ref<Models::Athlete> GetAthlete(int athleteId);
    /// A match-wide id of the user's team: from 1 up to the opponent's first id, or to 11 without an opponent.
    bool IsPlayer(int athleteId);
    /// The scene object of an on-field athlete, 0 to 21; none for any other id.
    Ref<Engine::SceneObject> GetAthleteObject(int onfieldId);
    /// Both scores, the user's first, as "2  -  1".
    PROPERTY std::string ScoreForScoreBar();

    /// Takes the singletons, resets the clock text and applies the opening's screen effect.
    void Init();
    /// The facade after a retry: the models, the mailbox, the athlete models and the hub start afresh.
    void ResetOnGameRetry();

    // Key frames and the phases of the match.
    /// The interface's reaction to every key frame; may release the simulation.
    void OnMatchEvent(const Entity::MatchKeyFrame& frame, Entity::MatchEventType previousEventType);
    /// Takes the key frame's display offset and stoppage time into the interface clock.
    void UpdateClock(const Entity::MatchKeyFrame& frame, Entity::MatchEventType previousMatchEvent);
    /// Shows and sets up, or hides, the pre-match panel.
    void OnEnablePreMatch();
    void OnDisablePreMatch();
    /// Hides the skip buttons of the opening.
    void OnMatchStart();
    /// The note menu, score and quest-condition panels at kick-off.
    void OnStartTime();
    /// As OnStartTime, with the pre-match score bar and the ball owner's name panel.
    void OnSpecialStartTime();
    /// Both remove the athlete labels and show the half-time data.
    void OnHalfTime();
    void OnOverTime();
    /// Shoot-out mode.
    void OnPenaltyShootOut();
    /// The shoot-out notice closed: the kicks begin.
    void OnPenaltyShootOutStart();
    /// The result of a shoot-out kick.
    void OnPenaltyShootOutKick(const Entity::MatchInfo& matchInfo);
    /// Once per match: the end-of-match display, and the normal time scale.
    void OnGameOver();
    /// Give-up and skip end the display as the final whistle does, and then all but stop the scene.
    void OnGiveUpMatch();
    void OnSkipMatch();
    /// The score on the panels, and the host's score event.
    void OnScoreChangeMsg();
    /// The foul panel for an athlete at a clock time; the two differ only in their callers.
    void OnFoul(int athleteId, float matchTime, Entity::FoulType foulType);
    void OnOffsideOrBackFieldFoul(int athleteId, float matchTime, Entity::FoulType foulType);
    /// A dead-ball scene begins: labels go and the in-match menu hides.
    void OnDeadBallTime();
    /// Refreshes the formation information after a deployment.
    void OnDeployed();
    /// Shows a substitution, by match-wide athlete ids, and refreshes the formation panel.
    void OnSubstitute(const List<int>& upAthleteIds, const List<int>& downAthleteIds);
    /// The tips shown while the simulation is behind.
    void OnShowMatchTips();
    void OnHideMatchTips();
    /// Starts and stops the goal animation.
    void OnPlayGoalAnimation();
    void OnStopGoalAnimation();
    /// Shows or hides the athletes' state panel.
    void SetStatePanelVisible(bool isVisible);
    /// Removes the half-time overlay and closes the goal, foul, shot and menu panels.
    void DisablePopPanel();
    /// Does nothing.
    void OnDebugInfo(const Entity::DebugInfo& debugInfo);
    /// The score bar after a replay of a goal, outside a shoot-out.
    void ShowScoreBarOnStopPlayback();
    /// The highlights ended: the scene all but stops.
    void OnPlaybackMatchHighlightsEnd();

    // Dialogs, shown by the match script.
    void OnShowOpenAutoDialog();
    void OnShowOpenSkipDialog();
    void OnShowOpenAccelerateDialog();
    void OnShowOpenTacticsDialog();
    void OnShowOpenChangeDialog();
    void OnShowOpenGiveUpDialog();
    void OnShowLadderRuleDialog();
    void OnShowArenaRuleDialog();
    void OnShowGuildWarRuleDialog();
    void OnShowSkippedRecordInfoDialog();
    void OnShowSimulatedRecordInfoDialog();
    void OnShowNoRecordInfoDialog();
    /// A dialog by an entry of the scripts' translation tables.
    void ShowDialogByTranslateKey(const std::string& dialogTranslateKey);
    /// A dialog by a text of the language tables.
    void ShowDialogBylanguageKey(const std::string& dialogContentKey);
    /// Asks the match script for the gallery; true only when it grants it before returning.
    bool CheckAndRequestGalleryAuthorization();
    /// The script's grant.
    static void GalleryAuthorizationCallback();

    // Athletes, shots and saves.
    /// Outside replays shows the ball owner's name panel; a negative id hides it.
    void OnPlayerNameChangeMsg(int onfieldId);
    /// The label of an athlete's new action, outside replays.
    void OnPlayerActionStart(int id, int athleteId, Entity::ActionType athleteActionType, float successProbability,
                             const Entity::Action& action, float extraDPSProbability);
    /// The label by action type: a name, or a pass or dribble rate.
    void OnAthleteAction(int athleteId, Entity::ActionType athleteActionType,
                         const Ref<Engine::SceneObject>& athleteObject, float successProbability, bool isSkillCast,
                         const Entity::Action& action, float extraDPSProbability);
    /// The athlete's name for 1.2 s, except during a user save.
    void OnDisplayName(const Ref<Models::Athlete>& athlete, const Ref<Engine::SceneObject>& athleteObject);
    /// A coloured rate label for an uncertain pass or dribble, else the name.
    void OnPassAction(const Ref<Models::Athlete>& athlete, float successProbability,
                      const Ref<Engine::SceneObject>& athleteObject, float extraProbability);
    void OnDribbleAction(const Ref<Models::Athlete>& athlete, float successProbability,
                         const Ref<Engine::SceneObject>& athleteObject, float extraProbability);
    /// Orange-red below 0.3, yellow below 0.7, green above.
    Engine::Color CalcSuccessColor(float successProbability);
    /// The effect labels, the skill label and the buff notice of an athlete.
    void OnAthleteEffect(const Entity::AthleteEffect& effect);
    /// Rate labels for uncertain defence and saves; nothing otherwise.
    void OnPrepareInterceptAction(const Ref<Models::Athlete>& athlete, float successProbability,
                                  const Ref<Engine::SceneObject>& athleteObject, float extraProbability);
    void OnPrepareStealAction(const Ref<Models::Athlete>& athlete, float successProbability,
                              const Ref<Engine::SceneObject>& athleteObject, float extraProbability);
    void OnInfluenceAction(const Ref<Models::Athlete>& athlete, float successProbability,
                           const Ref<Engine::SceneObject>& athleteObject, float extraProbability);
    void OnSaveAction(const Ref<Models::Athlete>& athlete, float successProbability,
                      const Ref<Engine::SceneObject>& athleteObject, float extraProbability);
    void OnAthleteSkill(const Entity::AthleteSkill& skill);
    /// The skill label and the crowd's sound of the skill.
    void OnSkillCast(int athleteId, const Entity::AthleteSkill& skill, const Ref<Engine::SceneObject>& athleteObject);
    void OnAthleteBuff(const Entity::AthleteBuff& buff);
    /// Keeps the athlete's set of skills marked by buffs.
    void UpdateMarkedSkillSet(const Entity::AthleteBuff& buff);
    /// The coach skill of the user's side, and of the opponent's.
    void OnPlayerCoachSkillCast(const Entity::CoachSkillFrame& frame);
    void OnOpponentCoachSkillCast(const Entity::CoachSkillFrame& frame);
    /// The user's shot opens the shot panel and arms the drawn shot; any other releases the simulation at once.
    void OnShootStart(int shooterSlot, Engine::Vector3 ballPositionOnShoot, Engine::Vector3 playerPositionOnShoot,
                      const Entity::Action& shoot);
    /// Opens the save panel and arms the drawn save, or in automatic mode and replays releases the simulation and
    /// has the shooter wait for the save's result.
    void OnSaveOperationStart(int shooterSlot, const Entity::Action& shoot);
    /// The shot or save panel takes the goal probability.
    void OnPostShoot(const Entity::PostShootAction& postShootAction);
    /// Clears the drawn-shot and save state, and shows the goal reaction for a goal.
    void OnShootBallFlyEnd(int shooterSlot, Entity::ShootResult shootResult);
    /// The goal panel, the crowd's reaction by side and the name panel.
    void OnGoal(int athleteId, float matchTime);
    /// The goal-probability float by the shooter, outside the training camp.
    void ShowShootFloatPanel(int shooterId, const Ref<Models::Athlete>& floatAthlete,
                             const Entity::ShootAction& floatShootAction, bool isSaveOperation);

    // Key-moment choices.
    /// Opens the attack choice, or in automatic mode answers Auto and releases the simulation. `onfieldId` is the
    /// slot plus one and is not used.
    void OnManualOperateStart(int onfieldId, int athleteId, const Entity::Action& action,
                              const Ref<Engine::SceneObject>& manualOperateAthleteObject);
    /// The same for the defence choice.
    void OnManualDefenseOperateStart(int onfieldId, int athleteId, const Entity::Action& action,
                                     const Ref<Engine::SceneObject>& manualOperateAthleteObject, int attackerOnfieldId);
    /// The touch phase of the attack choice is over.
    void OnClearTouchManual();
    /// The simulation has caught up after a choice: the choice's effects are cleared and play speeds up again.
    void OnManualOperateEnd();
    void OnManualDefenseOperateEnd();
    /// A choice was made: the normal screen effect again.
    void OnManualOperateDeactivated();
    void OnManualDefenseOperateDeactivated();
    /// For the scripts: the choice panels' own activation.
    void OnManualOperateActivated();
    void OnManualDefenseOperateActivated();

    // Replays, the stadium and the athlete models.
    /// Replay mode, with still goal nets and the normal screen effect; StopPlayback leaves it.
    void StartPlayback();
    void StopPlayback();
    /// Highlights mode.
    void StartPlaybackMatchHighlights();
    /// The goal nets billow, still, fade and become opaque again.
    void EnableGoalNet();
    void DisableGoalNet();
    void TransparentizeGoalNet();
    void UndoTransparentizeGoalNet();
    /// Re-dresses the user's slots 0 to 10 from an on-field-to-athlete array, and their dead-ball models when asked.
    void UpdateMeshAndKit(const Array<int>& toAthleteId, bool updateDeadBallTimeAthletes);
    /// Re-dresses one slot's dead-ball model as the athlete.
    void UpdateSingleMeshAndKitInDeadBallTime(int onfieldId, int athleteId);
    /// The listed dead-ball models take one height; RestorePlayersOriginalHeight gives all models their own back.
    void EqualizePlayersHeight(const List<int>& onfieldIds);
    void RestorePlayersOriginalHeight();

    // Screen effects.
    /// Queues a full-screen effect by situation ("Default", "DeadBall" ...) for the on-field ids.
    void AppendScreenEffect(const std::string& effect, const Array<int>& onfieldIds, bool dofEnabled);
    /// Applies the next queued effect; ClearScreenEffect empties the queue.
    void RenderNextScreenEffect();
    void ClearScreenEffect();
    /// A preset at once; "Default" is the normal look.
    void ApplyScreenEffect(const std::string& effect);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    HIDDEN void DispatchMatchEvent(const Entity::MatchKeyFrame& frame, const Entity::MatchInfo& info,
                                   Entity::MatchEventType previousEventType);
    HIDDEN void SetPanel(MatchConstants::CurrentUIPanel panel, bool isActive);
    HIDDEN void ShowFoul(int athleteId, float matchTime, Entity::FoulType foulType);
    HIDDEN void RestoreModesOfMatchType(const Ref<Models::MatchInfoModel>& model);
    HIDDEN void CallGameOverScript();
    HIDDEN void DisplayRateLabel(const Ref<Models::Athlete>& athlete, const Ref<Engine::SceneObject>& athleteObject,
                                 float successProbability, float extraProbability, std::string_view key,
                                 std::string_view extraKey, std::optional<Engine::Color> textColor);
    HIDDEN Ref<Vesper::LuaTable> ScriptTable() const;
    HIDDEN void CallUpdateStatisticsData(const Entity::MatchKeyFrame& frame);
    HIDDEN void CallTableMethod(std::string_view function);
    /// Runs a script call; a script that raises is logged, and what follows the call still runs.
    HIDDEN static void CallScript(std::string_view function, const std::function<void()>& call);
    /// A missing part of the interface is logged the first time only.
    HIDDEN void LogMissingOnce(std::string_view what);
    HIDDEN static int AthleteIdOfSlot(int onfieldId);
    HIDDEN static void ResumeSimulation();
    HIDDEN static void OnShootCameraMoveEnd(const Weak<MatchUI>& self, int shooterSlot, const Entity::Action& shoot,
                                            bool isAuto, bool isPlayer);
    HIDDEN static void OnSaveCameraMoveEnd(const Weak<MatchUI>& self, int shooterSlot, const Entity::Action& shoot,
                                           bool isAuto, bool isReplay);
    HIDDEN static Engine::Routine ClearHidePlayerName(Weak<MatchUI> self);
    HIDDEN static Engine::Routine DelayTransparentizeGoalNet(Weak<MatchUI> self);

    std::set<std::string, std::less<>> loggedMissing;
    Ref<Models::MatchHighlightInfo> currentPlaybackInfo;
};

}
