#pragma once

#include "match/host/manual_operate_types.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/manual/choice/manual_operate_config.h"
#include "match_records.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

#include <array>

namespace qx {

namespace Entity = CoreGame::Entity;

namespace Engine {
class Animator;
class Camera;
}

namespace Engine::UI {
class Button;
class Graphic;
class Text;
}

namespace CoreGame::UI::Models {
class Athlete;
class MatchInfoModel;
}

namespace CoreGame::UI::Views {
class FightMenuManager;
}

class AudioPlayer;
class GameHub;
class ManualOperateDribbleView;
class ManualOperatePanel;
class ManualOperatePassView;
class ManualOperateSelector;

/// The comment that rates a choice once it has been made.
class REFLECT PATCHED SelectionComment final : public Engine::Behaviour {
public:
    Ref<Engine::Transform> rect;
    Ref<Engine::UI::Text> commentText;
    Ref<Engine::Animator> animator;

    void SetAnchoredPosition3D(Engine::Vector3 position);
    void SetCommentText(const std::string& text);
    void SetCommentTextColor(Engine::Color color);
    /// Restarts the comment's animation from its beginning.
    void RebindAnimator();
};

/// How many of the match's choices have been used.
class REFLECT PATCHED ChanceView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> chanceNumber;

    void SetChance(int currentChance, int totalChance);
};

/// The shoot button of the attack choice.
class REFLECT PATCHED ManualOperateShootView final : public Engine::Behaviour {
public:
    Ref<ManualOperatePanel> manualOperateView;
    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    Ref<ManualOperateButton> buttonScript;
    bool hasShootButton = false;

    void Init();
    /// While the panel builds its controls: the shoot button when the record enables shooting. The button ids
    /// advance by one either way.
    void InitManualOperateShootUI();
    void InitManualOperateShootButton();
    /// Some placed button is a skill pass.
    bool HasPassSkillButton();
    /// A tap in place over the athlete, by the hand.
    void ShowShootManualOperationInstruction();
    void EndShootManualOperationInstruction();
};

/// The attack choice panel of a key moment: it stops the match, places the options over the athlete, counts 15 s of
/// real time down and lets the simulation choose when they run out. Main thread only.
class REFLECT PATCHED ManualOperatePanel final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::SceneObject> countdownObject;
    Ref<Engine::UI::Text> countdownText;
    Ref<Engine::SceneObject> screenCameraManipulatorObj;
    Ref<Engine::SceneObject> cancelImageObj;
    Ref<Engine::SceneObject> highLightedCancelImageObj;
    Ref<ChanceView> chanceView;
    Ref<ManualOperateShootView> shootView;
    Ref<ManualOperatePassView> passView;
    Ref<ManualOperateDribbleView> dribbleView;
    Ref<Engine::SceneObject> CancelText;

    // One choice.
    Ref<CoreGame::UI::Models::Athlete> ManualOperateAthlete;
    Ref<Engine::SceneObject> ManualOperateAthleteObject;
    Engine::Vector3 ManualOperateAthletePosition;
    Entity::ManualOperateAction ManualOperateAction;
    List<Ref<ManualOperateObjInfo>> ManualOperateButtonObjectList;
    int CurrentButtonId = 1;
    /// 0 while no button has been pressed.
    int SelectedButtonId = 0;
    ManualOperateType SelectedManualOperateType = ManualOperateType::Invalid;
    bool IsInOperating = false;
    bool IsInCameraOperating = false;
    bool DisableInstructionTimeCounter = false;
    bool IsInInstruction = false;
    bool IsShowingOverEffect = false;
    bool IsOperationCanceled = false;
    ManualOperateConfig::FacedThreatLevel FacedThreatLevel = ManualOperateConfig::FacedThreatLevel::A;
    Ref<CoreGame::UI::Models::Athlete> LastGuideTarget;
    bool IsShowingNearbySkillZone = false;

    /// The slowed time scale of the choice, and the one that play returns to.
    float SlowdownTimeScale = 0;
    float NowTimeScale = 1;
    float countdownDuration = 15;
    /// Real time.
    float countdownEndTime = 0;
    bool isStartCountdown = false;
    bool isShowCountdown = true;
    /// Idle real seconds, for the hand hint.
    float manualOperationInstructionTimeCounter = 0;
    float instructionWaitingTime = 2.5f;

    Ref<Engine::Camera> mainCamera;
    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    Ref<Engine::SceneObject> fingerClick;
    List<int> nameDisplayedOnFieldIds;
    List<Ref<Engine::SceneObject>> skillZones;
    bool isShowingSkillZones = false;
    bool isMovingSkillZoneCamera = false;
    bool shouldActiveSkillTargetArea = false;
    Ref<Engine::SceneObject> fullScreenEmptyButton;
    Ref<ManualOperateButton> manualOperateButtonScript;
    Engine::Vector2 nearbySkillZoneDirection;
    Ref<Engine::SceneObject> SelectionCommentObj;
    Ref<SelectionComment> SelectionCommentScript;
    Ref<AudioPlayer> clickAudioPlayer;
    Ref<AudioPlayer> overEffectAudioPlayer;

    // The lifecycle.
    /// Once, when the match interface starts.
    void Init();
    /// Opens a choice: stops the match and builds the controls, shown 2.5 s of real time later for the match's
    /// first choice and 0.5 s for the others, when the countdown also starts.
    void ShowManualOperateView(const Entity::ManualOperateAction& manualOperateAction,
                               const Ref<Engine::SceneObject>& manualOperateAthleteObject,
                               const Ref<CoreGame::UI::Models::Athlete>& athlete);
    void ShowManualOperateObjects(bool isTraining, bool isNowShow);
    /// A choice has been handed off: only the pressed button stays.
    void OnClearTouchManual();
    /// Starts the closing effect of the chosen option; its length in seconds, or -1 when there is none.
    float ShowOverEffect();
    /// Removes names, buttons and areas, and hides the panel.
    void ClearManualOperateView();
    /// The countdown ran out.
    void AutoManualOperate();
    void EndCountdown();
    /// Once a rendered frame, at any time scale.
    void PlayCountdown();
    /// The dribble selector shows the panel's own ball-owner effect.
    PROPERTY bool IsManualOperateBallOwnerEffectActive() const;

    // Buttons.
    void ShowManualOperateButtonObjects();
    void InActiveUnselectedButtons();
    void ClearManualOperateButtonObjects();
    void EnableButtonSelectors();
    void DisableButtonSelectors();
    void StartAllSelectorAnimators();
    void StopAllSelectorAnimators();
    /// Binds a placed button to a choice; only the first press of a choice counts.
    void SetManualOperateButtonEvent(const Ref<ManualOperateButton>& button, ManualOperateType manualOperateType,
                                     int buttonId, int onFieldId);
    /// The button of a with-ball skill whose area is nearest the athlete, within 10 m.
    bool InitNearbySkillUI();
    void OnSkillZoneButtonClicked(const List<Engine::Rect>& rects);
    void HideSkillZones(const Action<>& callBack);
    void ShowFullScreenButton();
    void HideFullScreenButton();

    // Hints, names and comments.
    /// 0.2 s when the match's least goal probability is 0, else 2.5 s.
    void SetInstructionWaitingTime();
    void SetInstructionWaitingTime(float time);
    void ShowManualOperationInstruction();
    void EndManualOperationInstruction();
    void ResetManualOperationInstructionTimeCounter();
    void ShowManualOperateButtonFingerClick(const Ref<Engine::Transform>& buttonTransform);
    void HideManualOperateButtonFingerClick();
    /// The pass view's and the dribble view's objects of a pass in the making: shown, or hidden again.
    void EnablePassInstructionObjects();
    void DisablePassInstructionObjects();
    void DisplayAthleteName(int onFieldId, bool triangleVisible, bool isSuggestedPassTarget, bool isSelectedPassTarget,
                            const std::string& callTheBallCondition, bool isSkillPassTarget);
    void RemoveAthleteName(int onFieldId);
    void RemoveDisplayedNames();
    void SetGuideSignState();
    void RemoveLastGuideTargetGuideSign();
    void InitSelectionCommentObj();
    void ShowSelectionComment();
    void ShowManualOperateTipsOrChanceView();
    void SetCancelIndicator(bool isOnCancelButton);

    // Screen geometry; the match camera's pixels and the interface canvas's units.
    bool IsWithinScreen(Engine::Vector3 worldPosition);
    bool IsWithinScreenByScreenPosition(Engine::Vector3 screenPosition);
    Engine::Vector2 ScreenPointToCanvasPoint(Engine::Vector3 screenPos);
    /// Degrees in [-180, 180], clockwise from the pitch's x axis.
    static float GetArrowAngle(Engine::Vector3 playerPosition, Engine::Vector2 targetPosition);
    static Engine::Vector3 RotateXZ(Engine::Vector3 v, float degreeAngle);
    Ref<Engine::Transform> GetAthleteTransformByIndex(int manualPassIndex);
    /// Turns the selector's indicator about the world vertical, from its current rotation, by the arrow angle from
    /// the player to the pitch point (target.x, target.y) less 270 degrees.
    void UpdateSelectorRotation(const Ref<ManualOperateSelector>& selectorScript, Engine::Vector3 playerPosition,
                                Engine::Vector3 dribbleTargetPosition);
    /// The cancel ring: the dribble selector's cancel meshes.
    Ref<Engine::Animator> GetPassCancelAnimator();
    /// A second after the camera reached the areas, the training page that explains them; the callback runs when
    /// it closes.
    Engine::Routine DelayedShowSkillZoneOnTraining(Action<> callBack);

    // Whether the match's training stages ask for the countdown and the controls.
    HIDDEN static bool ShowsCountdown();
    HIDDEN static bool IsDribbleStepPending();

private:
    void Update() override;
    void OnDestroy() override;
    void BindCameraArea();
    /// The skill-zone training step is done: the areas go, and the hand shows the dribble towards them.
    void FinishSkillZoneTraining();
    /// The choice has slowed the game, and its closing has not begun.
    bool holdsTimeScale = false;

    HIDDEN static Engine::Routine Activate(Weak<ManualOperatePanel> panel, float delay);
    HIDDEN static Engine::Routine StartCountdownAfter(Weak<ManualOperatePanel> panel, float delay, bool atFrameEnd);
    Engine::Routine StartFirstManualOperateInstruction(float delay);
    HIDDEN static Engine::Routine StartFirstManualOperateInstructionSteps(Weak<ManualOperatePanel> panel, float delay);
    HIDDEN static Engine::Routine DelayedShowSkillZoneOnTrainingSteps(Weak<ManualOperatePanel> panel,
                                                                      Action<> callBack);
};

/// The defence choice panel of a key moment: steal, help, follow or foul, each with its chance, or the
/// simulation's own choice 15 s of real time after the options appear. Main thread only.
class REFLECT PATCHED ManualDefenseOperatePanel final : public Engine::Behaviour {
public:
    // Set in the scene.
    Ref<Engine::UI::Button> ButtonSteal;
    Ref<Engine::UI::Button> ButtonHelpDefense;
    Ref<Engine::UI::Button> ButtonFollow;
    Ref<Engine::UI::Button> ButtonFoul;
    Ref<Engine::UI::Graphic> RingSteal;
    Ref<Engine::UI::Graphic> RingHelpDefense;
    Ref<Engine::UI::Graphic> RingFollow;
    Ref<Engine::UI::Text> TextStealProbability;
    Ref<Engine::UI::Text> TextHelpDefenseProbability;
    Ref<Engine::UI::Text> TextFollowProbability;
    Ref<Engine::UI::Text> TextFoulProbability;
    Ref<Engine::SceneObject> AnimSteal;
    Ref<Engine::SceneObject> AnimHelpDefense;
    Ref<Engine::SceneObject> AnimFollow;
    Ref<Engine::SceneObject> AnimFoul;
    Ref<Engine::SceneObject> UIPanel;
    Ref<Engine::SceneObject> HandGuidance;
    Ref<Engine::SceneObject> countdownObject;
    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    bool defenseTrainingFinished = false;

    float countdownDuration = 0;
    float countdownEndTime = 0;
    float NowTimeScale = 1;
    float SlowdownTimeScale = 0;
    float stopTimeScale = 0;
    bool isStartCountdown = false;
    bool isShowCountdown = true;
    bool isTrainingCampMatch = false;
    List<int> nameDisplayedOnFieldIds;
    Entity::ManualDefenseOperateAction manualDefenseOperateAction;
    Ref<Engine::SceneObject> SelectionCommentObj;
    Ref<SelectionComment> SelectionCommentScript;
    Entity::ThreatLevel ThreatLevelSteal = Entity::ThreatLevel::Invalid;
    Entity::ThreatLevel ThreatLevelHelp = Entity::ThreatLevel::Invalid;
    Entity::ThreatLevel ThreatLevelFollow = Entity::ThreatLevel::Invalid;

    /// Once per match, when the match interface starts.
    void Init();
    /// Opens the choice: the match stops, and the options come 1.5 s of real time later.
    void ShowManualDefenseOperateView(const Entity::ManualDefenseOperateAction& action,
                                      const Ref<Engine::SceneObject>& manualOperateAthleteObject,
                                      const Ref<CoreGame::UI::Models::Athlete>& athlete,
                                      int manualOperateAthleteOnfieldId, int attackerOnfieldId);
    /// Hides the dribble preview runner, removes the names and hides the panel.
    void ClearManualOperateView();
    /// The simulation's answer, over the athlete of that on-field id.
    void ShowResultComment(int id, Entity::ManualDefenseResult result);
    void SetRingColor();

    void Init(float duration);
    void StartCountdown();
    void PlayCountdown();
    void EndCountdown();
    /// Disables the buttons and hands the choice over 0.63 s of real time later.
    void OnManualDefenseOperateEnd(ManualDefenseOperateType t);
    void SetAllButtonEnabled(bool enabled);
    void SetProbabilityText();
    void SetProbabilityTextAndColorByProbability(float p, const Ref<Engine::UI::Text>& text);
    void SetRingColorByProbability(float p, const Ref<Engine::UI::Graphic>& ring, Entity::ThreatLevel& threat);
    std::string GetAnimName(Entity::ThreatLevel threat);
    /// Waits 1.5 s of unscaled time, checking at the end of every frame, then starts the countdown.
    Engine::Routine StartCountDown();
    /// Waits, then ends the choice with `t`.
    Engine::Routine DelayOperateEnd(ManualDefenseOperateType t, float waitingTime);
    void HideAnimations();
    void DisplayAthleteName(int onFieldId);
    /// Takes the athlete's labels away and forgets that they were shown.
    void RemoveAthleteName(int onFieldId);
    void RemoveDisplayedNames();
    void ShowTrainingInstruction();
    Engine::Vector2 ScreenPointToCanvasPoint(Engine::Vector3 screenPos);
    void InitSelectionCommentObj();
    /// Shown chances of the four options for a base steal probability: steal, help, follow, foul.
    HIDDEN static std::array<float, 4> OptionChances(float baseStealProbability);
    /// A chance as shown: capped at 0.99, in percent rounded half to even.
    static int ShownPercent(float p);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    /// The choice has stopped the game, and its closing has not begun.
    bool holdsTimeScale = false;
    /// The match model and hub, taken by Init.
    Ref<CoreGame::UI::Models::MatchInfoModel> matchInfoModel;
    Ref<GameHub> GameHubInstance;
    HIDDEN void Press(const Ref<Engine::SceneObject>& anim, const std::string& state, ManualDefenseOperateType type);

    HIDDEN static Engine::Routine StartCountDownSteps(Weak<ManualDefenseOperatePanel> panel);
    HIDDEN static Engine::Routine DelayOperateEndSteps(Weak<ManualDefenseOperatePanel> panel,
                                                       ManualDefenseOperateType t, float waitingTime);
};

}
