#pragma once

#include "match/animation/players/upper_body_bases.h"
#include "match/host/manual_operate_types.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector3.h"

#include <deque>

namespace qx {

/// The kinds of look-at step.
enum class REFLECT HeadIKType : int {
    None = -1,
    EndIK = 0,
    StareBall = 1,
    PeekPlayer = 2,
    PeekGate = 3,
    PeekBall = 4,
    StareBallForCatch = 5
};

/// The parameters of one kind of step. Target ids: 0 to 21 an athlete, 8000 the ball, 200 the goal the athlete's
/// side attacks, 100 and 101 points ahead-left and ahead-right, -1 none.
struct REFLECT HeadIKActionModel {
    HeadIKType ikType = HeadIKType::None;
    float startWeight = 0, targetWeight = 0, bodyWeight = 0, headWeight = 0, eyesWeight = 0, clampWeight = 0;
    int targetId = -1;
    /// Seconds; 1024 means until replaced.
    float duration = 0;
    /// Per second.
    float lookSmoother = 0;
};

/// The fixed steps of every kind: the peeks turn to their target and let go again.
class REFLECT HeadIKConfig {
public:
    /// Empty for None.
    static Array<HeadIKActionModel> GetHeadIKSequence(HeadIKType type);
};

/// One look-at step as played, on the match clock.
struct REFLECT HeadIKAction {
    enum class LookDirection { Undetermined = 0, Left = 1, Right = 2 };

    HeadIKType ikType = HeadIKType::None;
    float weight = 0;
    float startWeight = 0, targetWeight = 0, bodyWeight = 0, headWeight = 0, eyesWeight = 0, clampWeight = 0;
    int targetId = -1;
    float startTime = 0, duration = 0, lookSmoother = 0;
    Engine::Vector3 TargetPosition;
    bool isRunning = false;
    int id = 0;
    Ref<Engine::Transform> transform;
    /// None when the model has no "Bip001 Head"; the executor then sets no look-at.
    Ref<Engine::Transform> head;
    LookDirection lookDirection = LookDirection::Undetermined;

    VALUE static Engine::Quaternion LEFT_ROTATE() { return Engine::Quaternion::Euler(0, -60, 0); }
    VALUE static Engine::Quaternion RIGHT_ROTATE() { return Engine::Quaternion::Euler(0, 60, 0); }
    VALUE static Engine::Quaternion LEFT_ROTATE_BACK() { return Engine::Quaternion::Euler(0, -75, 0); }
    VALUE static Engine::Quaternion RIGHT_ROTATE_BACK() { return Engine::Quaternion::Euler(0, 75, 0); }

    PROPERTY float EndTime() const { return startTime + duration; }

    void Init(int id, const Ref<Engine::Transform>& transform, const Ref<Engine::Transform>& head);
    void Start(float weight) { startWeight = weight; }
    /// Advances the weight and the target point; false once the step is over.
    bool Update(float now, float deltaTime);
    void ResetLookDirection() { lookDirection = LookDirection::Undetermined; }
    bool IsOfSameTarget(const HeadIKAction& other) const { return targetId == other.targetId; }
    /// Where to look at the ball: at least 1 m away, at about head height, and never straight behind.
    Engine::Vector3 GetBallPosition();
    /// Keeps a point within 60 degrees of the athlete's facing, at head height.
    Engine::Vector3 TuneTargetPosition(Engine::Vector3 point);
    std::string ToString() const;

private:
    float HeadHeight() const;
    /// The side to turn to for a flat direction behind the athlete.
    LookDirection SideOf(Engine::Vector3 direction) const;
};

/// Plays the planned look-at steps through the animator's IK pass.
class REFLECT PlayerHeadIKExecutor final : public PlayerUpperBodyBaseExecutor {
public:
    static constexpr float SmoothDuration = 0.2f;

    PlayerHeadIKExecutor(int id, const Ref<Engine::Animator>& anim, const Ref<Engine::Transform>& transform);

    void AddIKAction(HeadIKAction step);
    /// A copy of the current step while OnGoing; otherwise a step of zeros and false.
    bool GetCurrentIKAction(OUT HeadIKAction& step) const;
    void Reset();
    /// Blends the look-at point from the current one over SmoothDuration.
    void ActivateSmoothLerp();
    void ApplyHeadIK();
    bool UpdateCurrentIK();
    float GetSmoothPercent();
    void OnAnimatorIKFunction() override;
    /// The animator keeps a look-at until told otherwise: once no step runs, the head is let go.
    void ReleaseLookAt();
    void UpdateFunction();
    void LateUpdateFunction() {}
    /// The current step chooses its side again.
    void OnNewActionStart();
    void OnDestroy() override;

    std::deque<HeadIKAction> queue;
    HeadIKAction ik;
    Ref<Engine::Transform> transform;
    Ref<Engine::Transform> head;
    Engine::Vector3 lastTargetPosition;
    bool smoothLerp = false;
    float smoothStartTime = 0;
    /// A look-at was set in the last IK pass.
    bool lookAtApplied = false;
};

/// Plans the athlete's look-at steps on the match clock. Its planning primitives advance the start times they take.
class REFLECT PlayerHeadIKController final : public PlayerUpperBodyBaseController {
public:
    PlayerHeadIKController(int id, const Ref<Engine::Transform>& transform, const Ref<PlayerHeadIKExecutor>& executor);

    void AddIKAction(const HeadIKActionModel& model, float startTime, int targetId, float startWeight, float duration);
    void ClearAndAddIKAction(const HeadIKActionModel& model, float startTime, int targetId, float duration);
    /// False, with `startTime` kept, when the first step would already be over.
    bool AddTwoStepIK(const Array<HeadIKActionModel>& models, float& startTime, int targetId, float duration);
    void StareBall(float startTime);
    void StareBallForCatch(float startTime, float duration);
    bool PeekPlayer(float& startTime, int targetId, float duration);
    bool PeekGate(float& startTime, float duration);
    bool PeekBall(float& startTime, float duration);
    /// With a one-second cool-down after the last player peek, and at least 0.4 s of room.
    bool TryPeekPlayer(int targetId, float& startTime, float endTime);
    bool TryPeekGate(float& startTime, float endTime);
    bool TryPeekBall(float& startTime, float endTime);
    /// Lets go from the weight reached, over 0.1 s.
    void EndIK();
    void Reset();
    bool CheckManualOperatePassTime(float passTime) const;
    void RegManualOperatePassTime(float passTime);

    void OnMatchEvent(const Entity::MatchKeyFrame& meFrame) override;
    void OnNewActionStart(const Entity::Action& action) override;
    void OnFirstTouchBall() override;
    void OnLastTouchBall() override;
    void OnManualOperateStart();
    /// A skill pass marks the athlete as the passer whose glance a replay repeats.
    void OnManualOperateChoice(ManualOperateType type);
    /// A replay plans afresh.
    void OnPlaybackStarts() { Reset(); }
    void OnPlaybackEnds();
    void OnShootBallEnds() { EndIK(); }
    void OnDestroy() override;

    Ref<PlayerHeadIKExecutor> headIKExecutor;
    Entity::Action nextAction;
    float iKEndTime = 0;
    HeadIKType currentIKType = HeadIKType::EndIK;
    bool isManualOperatePasser = false;
    List<float> manualOperatePassTime;
    float lastPeekPlayerTime = 0;
    float lastPeekGateTime = 0;

private:
    static float Now();
    /// The planning of actions and touches.
    void OnNormalPlayOnPassStart();
    void OnNormalPlayOnShootStart();
    void OnPassStart();
    void OnShootStart();
    void OnDribbleStart();
    void OnSaveStart() { EndIK(); }
    void OnCatchStart();
    void OnCatchFirstTouchBall();
    /// A won or intercepted ball is followed as a caught one.
    void OnStealFirstTouchBall() { OnCatchFirstTouchBall(); }
    void OnInterceptFirstTouchBall() { OnCatchFirstTouchBall(); }
    void OnDribbleLastTouchBall();
    /// The head follows the ball just played.
    void OnPassLastTouchBall() { StareBall(Now()); }
    void OnShootLastTouchBall() { StareBall(Now()); }
    void DribbleToPass(float t);
    void DribbleToShoot(float t);
    /// After a catch, the same glances as after a dribble.
    void CatchToPass(float t) { DribbleToPass(t); }
    void CatchToShoot(float t) { DribbleToShoot(t); }
    void DoDribbleIK(float startTime, float endTime, bool isDribbleForward);
    void ReadyToPass(float startTime, int target, float delta);
    void ReadyToShoot(float startTime, float delta);
    bool FirstPeekBeforeCatch(float& t, float duration);
    void PrepareToCatch();
    void ReadyToCatch(float t, float duration);
    void NoneToPass();
    void NoneToShoot();
    Entity::Action PeekNextAction() const;
};

}
