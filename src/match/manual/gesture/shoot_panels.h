#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/hud/ui_animation_event_relay.h"
#include "match_records.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Entity = CoreGame::Entity;

namespace Engine {
class Animator;
class LineRenderer;
class MeshRenderer;
class RectTransform;
}

namespace Engine::UI {
class Text;
}

namespace CoreGame::UI::Models {
class MatchInfoModel;
}

namespace CoreGame::UI::Views {
class FightMenuManager;
}

class FingerTest;
class FootballTrack;

/// The panel of the user's shot: the match runs at 0.0125 (0.00001 in the training camp) while the user may draw
/// it, and a countdown makes the shot for an idle user. Main thread only.
class REFLECT PATCHED PlayerShootPanelView final : public Engine::Behaviour {
public:
    static constexpr float SlowdownTimescale = 0.0125f;
    static constexpr float StopTimescale = 0.00001f;

    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    Ref<FingerTest> fingerTest;
    Ref<Engine::SceneObject> countDownObj;
    Ref<CoreGame::UI::Views::UIAnimationEventRelay> countDownAnimEventRelay;
    Ref<Engine::RectTransform> commentRect;
    Ref<Engine::Animator> commentAnim;
    Ref<Engine::UI::Text> commentText;
    Ref<CoreGame::UI::Models::MatchInfoModel> matchInfoModel;
    bool isCountingDown = false;
    bool isShowCountDown = true;
    int nowSuccessRate = 0;
    int oldSuccessRate = 0;
    int relativeSuccessRate = 0;

    /// Once, when the match interface starts.
    void Init();
    /// Right when the user's shot starts: slows the match. `successRate` is the goal probability in percent.
    void InitPlayerShootPanel(float successRate);
    /// Once the shot camera is in place.
    void ShowPlayerShootPanel(int shooter, const Entity::ShootAction& shootAction, bool isManualShoot);
    /// The goal probability after a drawn shot.
    void UpdatePlayerShootPanel(float successRate);
    /// The drawn shot has ended: no time-out follows.
    void OnTouchShootDeactivated();
    void OnGoalProbabilityUpdateEnds();
    void OnAnimationEvent(CoreGame::UI::Views::UIAnimMoveType type);
    void ShowInstruction();
    void StopInstruction();
    void SetShootActive(bool isActive);
    void ReactiveShoot();
    void StartCountDown();
    void StopCountDown();
    void CallbackEndFunc();
    void EndCountDownAnim();
    void ShowComment(int relativeSuccessRate);
    /// The comment's text key and colour for a change of the goal probability in points.
    HIDDEN static std::pair<const char*, Engine::Color> CommentFor(int difference);

private:
    void OnDestroy() override;
    Engine::Routine EndAutoShoot();
    HIDDEN static Engine::Routine EndAutoShootSteps(Weak<PlayerShootPanelView> panel);
    CoreGame::UI::Views::UIAnimationEventRelay::AnimationEventHandler relayHandler;
};

/// The panel of the user's save against an opponent's shot: the clock stops, a translucent ball replays where the
/// shot goes, and a countdown makes the save for an idle user. Main thread only.
class REFLECT PATCHED SaveOperationPanelView final : public Engine::Behaviour {
public:
    static constexpr float VirtualBallShootSpeed = 8;
    static constexpr float VirtualBallHoverDuration = 0.4f;

    Ref<CoreGame::UI::Views::FightMenuManager> fightMenuManager;
    Ref<FingerTest> fingerTest;
    Ref<Engine::SceneObject> countDownObj;
    Ref<CoreGame::UI::Views::UIAnimationEventRelay> countDownAnimEventRelay;
    Ref<Engine::RectTransform> targetPositionRect;
    Ref<Engine::Animator> targetPositionAnim;
    Ref<Engine::RectTransform> commentRect;
    Ref<Engine::Animator> commentAnim;
    Ref<Engine::UI::Text> commentText;
    Ref<Engine::RectTransform> goalkeeperIndicatorRect;
    Ref<Engine::Animator> goalkeeperIndicatorAnim;
    bool isCountingDown = false;
    bool isShowCountDown = true;
    int nowSuccessRate = 0;
    int oldSuccessRate = 0;
    int relativeSuccessRate = 0;
    Engine::Vector2 instructionStartPos;
    Engine::Vector2 instructionEndPos;

    Ref<Engine::Transform> virtualBall;
    Ref<Engine::MeshRenderer> ballMesh;
    Ref<Engine::LineRenderer> virtualLine;
    float initAlpha = 0.3f;
    HIDDEN BallShoot ballShoot;
    Ref<FootballTrack> ballTrack;
    bool moveVirtualBall = false;
    float virtualBallStartTime = 0;
    float virtualBallFreezeTime = 0;
    float virtualBallTotalDuration = 0;
    float ballFreezePercent = 0;

    /// Once, when the match interface starts.
    void Init();
    /// When the opponent's shot starts: stops the clock and prepares the replayed ball.
    void InitSaveOperationPanel(const Entity::ShootAction& shootAction);
    /// Once the save camera is in place.
    void ShowSaveOperationPanel(bool isManualSave);
    /// The goal probability after a drawn save, in percent.
    void UpdateSaveOperationPanel(float goalProbability);
    /// The drawn save has ended.
    void OnSaveOperationDeactivated();
    void OnGoalProbabilityUpdateEnds();
    void DisableShootTargetIndicator();
    void OnAnimationEvent(CoreGame::UI::Views::UIAnimMoveType type);
    void ShowInstruction();
    void StopInstruction();
    void ShowGoalkeeperIndicator();
    void HideGoalkeeperIndicator();
    void CallbackEndFunc();
    void EndCountDownAnim();
    void ShowComment(int relativeSuccessRate);
    void InitVirtualBall();
    void StartMovingVirtualBall();
    void StopMovingVirtualBall();
    void UpdateVirtualBall();
    HIDDEN static std::pair<const char*, Engine::Color> CommentFor(int difference);
    /// Where the replayed ball is at a fraction of the shot.
    HIDDEN Engine::Vector3 ShotPointAt(float fraction);

private:
    void Update() override;
    void OnDestroy() override;
    HIDDEN void PlaceVirtualBall(float fraction);
    Engine::Routine EndAutoSave();
    HIDDEN static Engine::Routine EndAutoSaveSteps(Weak<SaveOperationPanelView> panel);
    CoreGame::UI::Views::UIAnimationEventRelay::AnimationEventHandler relayHandler;
};

}
