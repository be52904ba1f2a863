#pragma once

#include "match_records.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/plane.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/patch.h"

#include <optional>

namespace qx {

namespace Entity = CoreGame::Entity;

namespace Engine {
class Animator;
class Transform;
namespace UI {
class Button;
class PointerEventData;
class QuarrixText;
}
}

namespace CoreGame::UI::Models {
class Athlete;
}

namespace CoreGame::UI::Views {
class FightMenuManager;
}

class ManualOperateButton;
class ManualOperatePanel;
class PassTargetSelector;

/// Where a receiver started and how the selector's arrow stood then; the all-zero value is none.
struct REFLECT PassIndicatorInfo {
    Engine::Vector3 initPosition;
    Engine::Quaternion indicatorInitRotation{0, 0, 0, 0};

    PassIndicatorInfo() = default;
    PassIndicatorInfo(Engine::Vector3 initPosition, Engine::Quaternion indicatorInitRotation)
        : initPosition(initPosition), indicatorInitRotation(indicatorInitRotation) {}

    bool IsNone() const { return *this == PassIndicatorInfo(); }
    friend bool operator==(const PassIndicatorInfo&, const PassIndicatorInfo&) = default;
};

/// A screen button that follows one receiver. Main thread only.
class REFLECT PATCHED PassTargetSelector2D final : public Engine::Behaviour {
public:
    using ClickHandler = Delegate<void(int manualPassTargetOnFieldId, Ref<Engine::SceneObject> playerObj,
                                       Ref<PassTargetSelector2D> selector)>;

    Ref<Engine::UI::Button> selfBtn;
    Ref<Engine::UI::Button> innerBtn;
    int manualPassTargetOnFieldId = -1;
    Ref<Engine::SceneObject> playerObj;
    ClickHandler clickHandler;

    void Init(int manualPassTargetOnFieldId, const Ref<Engine::SceneObject>& playerObj);
    void OnClick();
    void AddBtnListener(const ClickHandler& handler);
    Ref<Engine::SceneObject> GetInnerObject();

private:
    void Start() override;
};

/// One receiver rated by the suggestion search.
class REFLECT PATCHED CandidatePassTarget final : public Object {
public:
    Engine::Vector3 position;
    /// 1 best to 3 worst.
    int threatLevel = 0;
    /// The pass success estimate of the receiver.
    float threatToEnemyGoal = 0;

    CandidatePassTarget(Engine::Vector3 position, int threatLevel, float threatToEnemyGoal);
    /// By level, the lower level being the greater, then by estimate ascending, a NaN first.
    int CompareTo(const Ref<CandidatePassTarget>& other) const;
};

/// Bobs its object up and down once a second on unscaled time.
class REFLECT CandidateMarker final : public Engine::Behaviour {
public:
    Engine::Vector3 offset;

    /// The local position at an unscaled time.
    HIDDEN Engine::Vector3 PositionAt(float unscaledTime) const;

private:
    void Start() override;
    void Update() override;
};

/// The cancel text under the athlete on the ball during a drag.
class REFLECT PATCHED ManualPassCancelView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::QuarrixText> cancelText;
    Ref<Engine::SceneObject> cancelTextForAnimSceneObject;
    Ref<Engine::Animator> animator;

    /// Shows the tip 50 canvas units below the athlete's canvas point.
    void Init(Engine::Vector3 manualOperateAthleteCanvasPoint);
    void SetCancelState(bool isCanceled);
};

/// The free pass choice of an attack key moment: the user drags from the athlete on the ball, or taps the pitch; the
/// view picks the receiver, shows the catch route, the trail and its threat colour, and hands the pass to the
/// processor. It also draws the scripted skill pass and the team-mates who call for the ball. One per attack panel.
/// Main thread only.
class REFLECT PATCHED ManualOperatePassView final : public Engine::Behaviour {
public:
    /// A scripted pass as the call for the ball and the skill passes list it.
    class REFLECT PATCHED PassTarget final : public Object {
    public:
        PROPERTY Entity::ManualPass Pass() const {
            PATCHABLE();
            return pass;
        }
        void Pass(Entity::ManualPass value) {
            PATCHABLE(value);
            pass = std::move(value);
        }
        PROPERTY bool IsInManualShootArea() const {
            PATCHABLE();
            return inShootArea;
        }
        void IsInManualShootArea(bool value) {
            PATCHABLE(value);
            inShootArea = value;
        }
        PROPERTY List<std::string> SkillIdsInsideCastArea() const {
            PATCHABLE();
            return skills;
        }
        void SkillIdsInsideCastArea(List<std::string> value) {
            PATCHABLE(value);
            skills = std::move(value);
        }
        PROPERTY bool IsCallForTheBall() const {
            PATCHABLE();
            return callForTheBall;
        }
        void IsCallForTheBall(bool value) {
            PATCHABLE(value);
            callForTheBall = value;
        }
        bool isSelectedCallForTheBall = false;

        /// Shoot-area entries first, then more skills, then a higher distance score.
        int CompareTo(const Ref<PassTarget>& other) const;

    private:
        Entity::ManualPass pass;
        bool inShootArea = false;
        List<std::string> skills;
        bool callForTheBall = false;
    };

    /// The owning attack panel (scene).
    Ref<ManualOperatePanel> manualOperateView;
    /// The label over the skill target area, naming the receiver and the skill.
    Ref<ManualOperateButton> ManualSkillButton;
    /// The skill-pass button over the athlete on the ball.
    Ref<ManualOperateButton> buttonScript;
    /// The pitch surface for touch rays, and the plane above that a ray over the horizon meets.
    Engine::Plane fieldPlane{Engine::Vector3::up(), Engine::Vector3(0, 0.1f, 0)};
    Engine::Plane highFieldPlane{Engine::Vector3::up(), Engine::Vector3(0, 30, 0)};
    /// The tint of an area marker that is not hit.
    Engine::Color unseletedColor{0.66f, 1, 0.118f, 0.15f};
    int currentPassTargetIndex = -1;
    Ref<Engine::SceneObject> catchFootPrintsObj;
    Ref<Engine::SceneObject> skillTargetArea;
    Ref<Engine::SceneObject> instructionArea;
    Ref<Engine::SceneObject> passSelector2DObj;
    Ref<Engine::SceneObject> passTargetSelector;
    Ref<PassTargetSelector2D> selectedPassTargetSelector2D;
    Ref<PassTargetSelector> passTargetSelectorScript;
    List<Ref<PassTargetSelector2D>> passTargetSelector2DList;
    List<Ref<Engine::SceneObject>> passTargetSelector2DInnerList;
    List<PassIndicatorInfo> passIndicatorInfos;
    PassIndicatorInfo passIndicatorInfo;
    std::string passTargetName;
    Engine::Vector3 passTargetPosition;
    Entity::PassType passType = Entity::PassType::Ground;
    float catchRouteLength = 0;
    float passTrailLength = 0;
    float trailLengthScale = 0;
    bool isBallFly = false;
    bool isClickPassSkillButton = false;
    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    bool hasPassButton = false;
    List<Ref<PassTarget>> filteredPassTargets;

    // Set-up and tear-down.
    void Init();
    void InitManualOperatePassStates();
    void InitManualOperatePassUI();
    void InitManualPassSelectorUI();
    void InitPassTargetSelectorObj();
    void InitPassTargetIndicators();
    void InitPassSelector2D();
    void InitClickToPass();
    void SetInnerButtonsAsLastSibling();
    void ActivatedSelectorObjs();
    void SetPassTouchActive(bool isActive);
    void StopPassSelectorAnimator();
    void OnClearTouchManual();
    void ClearManualPassView();
    void InActiveCatchFootPrintsObj();
    void DestroyPassSelector2D();
    void DestroyPassTargetSelector();

    // Area markers.
    void ResetInstructionAreaState();
    void ResetSkillTargetAreaState();
    bool IsInTrainingCampReceiveArea(Engine::Vector3 point);
    void IndicateTrainingCampManualPassTarget(Engine::Vector3 point);
    void IndicateSatisfySkillReceive();
    void SetSkillAreaVisible(bool isVisible);
    bool SetSkillAreaActive(bool isActive);
    void ClearManualSkillPassView();
    void UpdateManualOperateSkillCondition();

    // Skill-pass conditions.
    bool IsPassSkillEnabled();
    bool IsPositionSatisfySkillPass(Engine::Vector3 point);
    bool IsTargetPositionSatisfySkillPass();
    bool IsTargetFriendSatisfySkillPass(int index);
    bool IsReceiverSatisfySkillPass();
    bool IsTargetFriendAndTargetPositionSatisfySkillPass(int index);
    bool IsSatisfyPassSkill();

    // The target display and the receiver.
    Engine::Vector2 GetPassTargetDeltaPosition(Engine::Vector2 eventDataPosition);
    bool GetHitPointOnField(const Ref<Engine::UI::PointerEventData>& eventData, OUT Engine::Vector3& hitPoint,
                            Engine::Vector2 deltaPosition);
    void ShowPassTargetOnButtonDownOrDrag(const Ref<Engine::UI::PointerEventData>& eventData);
    void ShowPassTargetOnTargetPosition(Engine::Vector3 targetPosition, int targetIndex, int skillPassTargetOnFieldId,
                                        bool showPassTrail, const std::string& callTheBallCondition,
                                        bool isSkillPassTarget);
    Engine::Vector2 GetForceInsideTargetPosition2D(Engine::Vector3 targetPosition);
    Engine::Vector2 GetForceInsidePosition(Engine::Vector2 position);
    int GetNearestFriendIndex(int skillPassTargetOnFieldId, Engine::Vector2 targetPosition2D);
    int GetNearestFriendIndexByTargetPosition(Engine::Vector2 targetPosition);
    int GetHighPriorityIndex(int nextIndex, int nearestIndex, Engine::Vector2 targetPosition);
    float GetDistanceBetweenReceiverAndTarget(int index, Engine::Vector2 targetPosition);
    int GetPassTargetIndexByOnFieldId(int onFieldId);
    void RemoveNearestFriendNameLabel();
    Engine::Vector2 CalcCatchRouteLength(Engine::Vector2 targetPosition2D, Engine::Vector3 initPosition);
    void SetPassSelectorStatesOnTarget(int nearestFriendIndex, Engine::Vector2 targetPosition2D,
                                       Engine::Vector3 initPosition);
    void InitCatchFootPrintsOnShowPassTarget(const Ref<Engine::Transform>& catchFootPrintsParentTransform,
                                             Engine::Vector3 initPosition);
    void UpdateCatchFootPrints();
    void ShowPassTrail(Engine::Vector2 targetPosition2D, Engine::Vector3 initPosition);
    Entity::PassType GetPassType(float passDistance, std::string skillId);
    void UpdatePassFacedThreatLevel(Engine::Vector2 passTargetPosition, float catchDistance, bool isSkillPass);

    // The suggestion, the hand and the per-frame feedback.
    Engine::Vector3 GetManualPassInstructionTargetPosition();
    Engine::Vector3 GetAppropriatePassTargetPosition();
    List<Engine::Vector3> GetSortedTargetPlayerPositions();
    bool IsSatisfyInstruction(Engine::Vector3 targetPosition);
    void AddCandidatePassTarget(const List<Ref<CandidatePassTarget>>& candidatePassTargets,
                                Engine::Vector3 targetPosition, Engine::Vector3 playerPosition);
    void ShowPassManualOperationInstruction();
    Engine::Vector3 GetHandEndPosition(Engine::Vector3 endPosition);
    void InitInstructionArea(Engine::Vector3 center);
    void UpdateFlyBallAndCatchFootPrints();
    void UpdateFlyBall();
    void EnablePassInstructionObjects();
    void DisablePassInstructionObjects();
    void DisablePassInstructionObjs();
    void ShowPassSelectionComment();

    // Drag, tap, cancel and the hand-off.
    void OnPassSelectorButtonDown(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnPassSelectorDrag(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnPassSelectorButtonUp(const Ref<Engine::UI::PointerEventData>& eventData);
    void CheckCancelIndicatorState(const Ref<Engine::UI::PointerEventData>& eventData);
    void OnClickToPass(const Ref<Engine::UI::PointerEventData>& eventData);
    Engine::Vector3 GetRefinedTargetPositionOnClickPass(Engine::Vector3 targetPosition);
    int GetClickPassFacedThreatLevel(Engine::Vector2 targetPosition2D, bool isSkillPass);
    void OnPassSelectionSuccess();
    void OnPassSelectionFail();
    void OnPassTargetSelectorClick(int manualPassTargetOnFieldId, const Ref<Engine::SceneObject>& playerObj,
                                   const Ref<PassTargetSelector2D>& passTargetSelector2DObj);
    void UpdateSelectedPassTarget(int manualPassTargetOnFieldId, const Ref<Engine::SceneObject>& playerObj,
                                  const Ref<PassTargetSelector2D>& passTargetSelector2DObj);
    void UnselectPassTarget(int manualPassTargetOnFieldId);

    // Skill passes and the call for the ball.
    void InitSkillPassUI();
    void InitSkillOperateAreaUI(const Entity::ManualPass& manualPass,
                                const Ref<CoreGame::UI::Models::Athlete>& athleteFriend);
    /// The label over the area: the receiver's name, the skill's name and icon; it takes no clicks.
    void InitManualOperateSkillPassButton(const Ref<Engine::SceneObject>& followedObj, const std::string& playerName,
                                          const std::string& skillId);
    /// The button over the athlete on the ball that plays the whole skill pass by itself.
    void InitManualOperateSkillPassButtonOnAthlete(const std::string& skillId);
    /// The press of that button: the pass into the area is shown and, 0.1 s of real time later, handed over.
    void OnSkillPassButtonClick();
    Engine::Routine ShowTailAndCastSkill();
    HIDDEN static Engine::Routine ShowTailAndCastSkillSteps(Weak<ManualOperatePassView> view);
    Ref<Engine::SceneObject> GetSkillTargetAreaObj(const Entity::ManualPass& manualPass);
    Engine::Vector3 SetDefaultManualPassTarget();
    void ShowCallForTheBall();
    int GetFacedThreatLevel(const Entity::ManualPass& manualPassTarget, OUT Engine::Vector2& targetPosition2D,
                            OUT int& athleteIndex);
    void SetPassOperateActive(bool isActive);
    void EnablePassOperate();

    /// The first scripted pass, or none.
    HIDDEN std::optional<Entity::ManualPass> FirstPass() const;

private:
    void Update() override;
    void OnDestroy() override;
    HIDDEN const Entity::ManualOperateAction& Action() const;
    /// The on-field id of receiver `index`, -1 outside the list.
    HIDDEN int ReceiverId(int index) const;
    HIDDEN Ref<Engine::SceneObject> ReceiverObject(int index) const;
    HIDDEN void SetFootprintsShown(bool shown);
    /// The pass's level from the processor's estimate, 1 best to 3 worst.
    HIDDEN int PassLevel(Engine::Vector2 target, float catchDistance, Entity::PassType type, bool isSkill);
    HIDDEN float PassEstimate(Engine::Vector2 target, float catchDistance, Entity::PassType type, bool isSkill);
    HIDDEN bool IsTrainingCamp() const;
    /// Ends the drag or tap: the cancel ring and text go, and the pass target is where the selector points.
    HIDDEN void EndOperating();
    /// A training-camp target just outside the instructed area moves into it.
    HIDDEN void SnapToInstructionArea();
    /// Hands the pass over, or fails it when the user cancelled, showed no receiver or missed the training area.
    HIDDEN void FinishPassSelection(bool trainingCamp);
    HIDDEN Engine::Color PassColor(int level) const;
    /// The skill label over the area: shown or hidden, its effect hidden, and whether it offers a skill pass.
    HIDDEN void SetSkillLabelActive(bool isActive);
    HIDDEN void HideSkillLabelEffect();
    HIDDEN bool IsSkillLabelForPass() const;
    /// The user's team-mates on the pitch whose pause position is on screen, quest targets only when the match
    /// has quest conditions.
    std::vector<int> CallersForTheBall();
    /// The scripted passes to those callers that they can take with a catching skill where they stand.
    std::vector<Ref<PassTarget>> CallForTheBallCandidates(const std::vector<int>& callers);
};

}
