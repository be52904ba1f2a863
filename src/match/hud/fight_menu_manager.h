#pragma once

#include "match/models/constants/match_constants.h"
#include "match_records.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/stored_property.h"

namespace qx {

namespace Engine {
class Camera;
class Canvas;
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
class TransparentPlayer;

}

namespace qx::CoreGame::UI::Models {
class Athlete;
class MatchInfoModel;
}

namespace qx::CoreGame::UI::Views {

class AthleteLabelData;
class AthleteLabels;
class LabelManager;
class MatchMessagePanel;
class TrainingCampMatchView;

/// The root of the match interface: its panels, clock, labels over athletes, menus and the manual-operation
/// widgets. Its component registers itself when it wakes. Main thread only.
class REFLECT WRAPPED PATCHED FightMenuManager final : public Engine::Behaviour {
public:
    /// Called when a commentary page closes.
    using CloseCallback = Delegate<void()>;

    /// The drawn shot and save.
    Ref<FingerTest> fingerTest;
    /// The overlay of a training-camp match.
    Ref<TrainingCampMatchView> trainingCampMatchView;
    /// The screen container of the choice widgets, and the world-space canvas of the markers on the pitch.
    Ref<Engine::SceneObject> manualOperateContainerObject;
    Ref<Engine::SceneObject> manualOperateWorldCanvasObject;
    Ref<AthleteLabels> athleteLabelsComponent;
    Ref<LabelManager> labelManager;
    /// Set in the scene.
    Ref<InstructionHand> instructionHand;
    /// Its rectangle's size maps screen points to canvas points.
    Ref<Engine::Canvas> selfCanvas;
    Ref<Engine::Camera> fightMenuUiCamera;
    Ref<MatchMessagePanel> messagePanel;
    /// The attack and defence choice panels.
    Ref<ManualOperatePanel> manualOperateView;
    Ref<ManualDefenseOperatePanel> manualDefenseOperateScript;
    /// The ghost runner of dribbles, and those of the pass-target slots.
    Ref<TransparentPlayer> dribblePlayerScript;
    Array<Ref<TransparentPlayer>> passPlayerScripts = nullptr;
    Ref<PlayerShootPanelView> playerShootPanelComponent;
    Ref<SaveOperationPanelView> saveOperationComponent;
    /// Taken when the root starts.
    Ref<Models::MatchInfoModel> matchInfoModel;
    Ref<Vesper::LuaTable> SkillsTable;
    Ref<Vesper::LuaTable> translation;
    /// The user's current pass target, written by the pass choice.
    Engine::Vector2 passTargetPosition2D;

    /// The root, or none.
    static Ref<FightMenuManager> GetInstance();

    /// The last shown match minute, fractional.
    STORED_PROPERTY(float, DisplayTime);

    // The match and its retry.
    /// Opens the frame-rate log, starts the hub's opening, has the dead-ball director skip the opening and plays the
    /// start commentary.
    void StartMatch();
    /// When the scripts say the stage can be retried, shows the challenge-failed popup.
    void ResetMatch(const Entity::MatchNotice& notice);
    /// The user retries the match.
    void StartGameRetry();
    /// Shows the pre-match score bar, hides the score, quest and name panels and starts the delayed match information.
    void ShowTeamsInformationOnStart();

    // Panels and labels.
    /// Shows or hides one panel, subject to the panel's own guards.
    void SetPanelActive(MatchConstants::CurrentUIPanel panelType, bool isActive);
    /// Shows the shot ball effect, and hides it again 2 s of scaled time later.
    void ShowShootBallEffect();
    /// Hides the floating goal probability, and the training camp's operation tips.
    void HideShootFloatPanel();
    /// A tutorial commentary page with the localised text of the key and the audio; the callback runs when it
    /// closes.
    void ShowCommentaryPage(bool isShowGuideOnClose, const std::string& dialogTextKey, const std::string& audioName,
                            const CloseCallback& closeCallback, bool isDisableTypewriter);
    /// The training camp's operation tips.
    void ShowTrainingCampOperationTips();
    /// Long name labels over the user's athletes with uncompleted quest conditions.
    void ShowQuestConditionTargetsNames();
    /// Queues a label bar for an athlete; RemoveLabel drops every queued and shown label of one.
    void DisplayLabel(const Ref<AthleteLabelData>& labelData);
    void RemoveLabel(int onfieldId);
    /// Closes the views that must not stay over a shoot-out notice; stops the goal animation.
    void CloseViewsOnCertainTime();

    // Key-moment choices.
    /// Makes the attack choice panel under its container, when the root starts.
    void InitManualOperate();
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
    void OnClearAthleteManualDefenseOperateEffect();
    /// The manual-operation screen effect, with the match camera's "ManualOperateScreenEffect" child.
    void SetManualOperateScreenEffect(bool state);
    /// Attack choices opened in this match.
    int manualOperateCount = 0;
    /// The manual-operation screen effect; may be none.
    Ref<Engine::SceneObject> manualOperateScreenEffect;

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
    void OnDestroy() override;

    void ClearManualOperateEffectImpl();
    /// After `delay` unscaled seconds, the attack choice's closing.
    HIDDEN static Engine::Routine DelayClearManualOperateEffect(Weak<FightMenuManager> root, float delay);
    /// Brings the time scale from `slowdown` back to `now` over `duration` unscaled seconds, never above `now`.
    HIDDEN static Engine::Routine DelayRecoverTimeScale(float slowdown, float now, float duration);
};

}
