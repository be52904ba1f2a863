#pragma once

#include "match_records.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

class FightMenuManager;

/// The one way from the rest of the match into its interface: it decides which panels of the interface root open or
/// close, what the stadium and the athlete models do, and when a waiting simulation may go on. Its component
/// registers itself when it wakes. Main thread only.
class REFLECT WRAPPED PATCHED MatchUI final : public Engine::Behaviour {
public:
    /// The interface root; set in the scene.
    Ref<FightMenuManager> fightMenuManager;

    /// The facade, or none before its component wakes and after it is destroyed.
    static Ref<MatchUI> GetInstance();
    /// The athlete of that match-wide id, from the user's team when it belongs there, else from the opponent.
    Ref<Models::Athlete> GetAthlete(int athleteId);
    /// A match-wide id of the user's team: from 1 up to the opponent's first id, or to 11 without an opponent.
    bool IsPlayer(int athleteId);

    // Key frames and the phases of the match.
    /// The interface's reaction to every key frame; may release the simulation.
    void OnMatchEvent(const Entity::MatchKeyFrame& frame, Entity::MatchEventType previousEventType);
    /// Takes the key frame's display offset and stoppage time into the interface clock.
    void UpdateClock(const Entity::MatchKeyFrame& frame, Entity::MatchEventType previousEventType);
    /// Shows and sets up, or hides, the pre-match panel.
    void OnEnablePreMatch();
    void OnDisablePreMatch();
    /// Hides the skip buttons of the opening.
    void OnMatchStart();
    /// The shoot-out begins: hides the score panel and has the root make and set up the shoot-out bar.
    void OnPenaltyShootOutStart();
    /// Whether the match was fast-forwarded before half time, and at which multiple.
    bool isFastForwardBeforeHalfTime = false;
    float timeScaleMultipleBeforeHalfTime = 1;
    /// The note menu, score and quest-condition panels at kick-off.
    void OnStartTime();
    /// As OnStartTime, with the pre-match score bar and the ball owner's name panel.
    void OnSpecialStartTime();
    /// Both remove the athlete labels and show the half-time data.
    void OnHalfTime();
    void OnOverTime();
    /// Shoot-out mode.
    void OnPenaltyShootOut();
    /// Once per match: the end-of-match display, and the normal time scale.
    void OnGameOver();
    /// A dead-ball scene begins: labels go and the in-match menu hides.
    void OnDeadBallTime();
    /// Refreshes the formation information after a deployment.
    void OnDeployed();
    /// Shows a substitution, by match-wide athlete ids, and refreshes the formation panel.
    void OnSubstitute(const List<int>& upAthleteIds, const List<int>& downAthleteIds);
    /// The tips shown while the simulation is behind.
    void OnShowMatchTips();
    void OnHideMatchTips();
    /// Stops the goal animation.
    void OnStopGoalAnimation();

    // Athletes, shots and saves.
    /// Outside replays shows the ball owner's name panel; a negative id hides it.
    void OnPlayerNameChangeMsg(int onfieldId);
    /// The label of an athlete's new action.
    void OnPlayerActionStart(int id, int athleteId, Entity::ActionType athleteActionType, float successProbability,
                             const Entity::Action& action, float extraDPSProbability);
    /// The effect labels, the skill label and the buff notice of an athlete.
    void OnAthleteEffect(const Entity::AthleteEffect& effect);
    void OnAthleteSkill(const Entity::AthleteSkill& skill);
    void OnAthleteBuff(const Entity::AthleteBuff& buff);
    /// The coach skill of the user's side, and of the opponent's.
    void OnPlayerCoachSkillCast(const Entity::CoachSkillFrame& frame);
    void OnOpponentCoachSkillCast(const Entity::CoachSkillFrame& frame);
    /// The user's shot opens the shot panel and arms the drawn shot; any other releases the simulation at once.
    void OnShootStart(int shooter, Engine::Vector3 ballPositionOnShoot, Engine::Vector3 playerPositionOnShoot,
                      const Entity::Action& shoot);
    /// Opens the save panel and arms the drawn save, or in automatic mode and replays releases the simulation and
    /// has the shooter wait for the save's result.
    void OnSaveOperationStart(int shooter, const Entity::Action& shoot);
    /// The shot or save panel takes the goal probability.
    void OnPostShoot(const Entity::PostShootAction& postShootAction);
    /// Clears the drawn-shot and save state, and shows the goal reaction for a goal.
    void OnShootBallFlyEnd(int shooter, Entity::ShootResult shootResult);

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
    void OnDestroy() override;
};

}
