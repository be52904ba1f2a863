/*
 * Runs the shot and save panels, from their opening to the moment when match time goes on. Each
 * panel is initialised with a success rate, then shown, and then ends through a finished
 * countdown, a timed routine for an automatic action, or a new probability that may bring a
 * comment first. The ends meet in EndCountDownAnim, which closes the panel and lets go of match
 * time. The finger test supplies positions and is told of timeouts; the fight menu manager
 * switches the panels and plays the hand instruction. The save panel also replays the coming shot
 * with a virtual ball.
 */
#include "match/manual/gesture/shoot_panels.h"

#include "foundation/language/language_converter.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/flight/football_track.h"
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/hud_view_helpers.h"
#include "match/manual/gesture/finger_test.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"
#include "match/scene/commentary/commentary_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/numbers.h"

#include <algorithm>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::UIAnimMoveType;
using Panel = MatchConstants::CurrentUIPanel;
using CoreGame::UI::Views::HudScripts::IsTrainingCamp;
using CoreGame::UI::Views::HudView::Show;

namespace {

constexpr Color Green(0, 1, 0, 1);
constexpr Color Yellow(1, 0.92156863f, 0.015686275f, 1);
constexpr Color Red(1, 0, 0, 1);

// The first half of the comment is a language key, looked up when it is shown. Rebind comes last,
// so that the animation starts over for a comment shown again, with its text and place already
// set.
void ShowCommentAt(const Ref<RectTransform>& rect, const Ref<UI::Text>& text, const Ref<Animator>& anim,
                   std::pair<const char*, Color> comment, Vector2 position) {
    Show(rect, true);
    if (text) {
        text->text(LanguageConverter::GetLangValue(comment.first));
        text->color(comment.second);
    }
    if (rect)
        rect->anchoredPosition(position);
    if (anim)
        anim->Rebind();
}

}

// The shot.

void PlayerShootPanelView::Init() {
    PATCHABLE();
    matchInfoModel = MatchInfoModel::Built();
    if (!fightMenuManager)
        fightMenuManager = FightMenuManager::GetInstance();
    // The handler is kept in a member for two reasons: a second Init does not subscribe again, and
    // OnDestroy can remove the very same handler. The lambda holds the panel weakly, so the
    // subscription does not keep it alive.
    if (countDownAnimEventRelay && !relayHandler) {
        relayHandler = CoreGame::UI::Views::UIAnimationEventRelay::AnimationEventHandler(
            [self = Weak<PlayerShootPanelView>(this)](UIAnimMoveType type) {
                if (const Ref<PlayerShootPanelView> panel = self.Lock())
                    panel->OnAnimationEvent(type);
            });
        countDownAnimEventRelay->OnAnimationEvent += relayHandler;
    }
}

void PlayerShootPanelView::OnDestroy() {
    PATCHABLE();
    if (countDownAnimEventRelay && relayHandler)
        countDownAnimEventRelay->OnAnimationEvent -= relayHandler;
}

void PlayerShootPanelView::InitPlayerShootPanel(float successRate) {
    PATCHABLE(successRate);
    // This is the baseline against which UpdatePlayerShootPanel measures the change. It and
    // isShowCountDown must be set before ShowPlayerShootPanel, which reads the flag.
    nowSuccessRate = RoundToEven(successRate);
    isShowCountDown = !IsTrainingCamp(MatchInfoModel::Built());
    Show(commentRect, false);
    if (fightMenuManager)
        fightMenuManager->SetPanelActive(Panel::PLAYER_NAME_PANEL, false);
    // The training camp gets StopTimescale, other matches SlowdownTimescale. The slowdown lasts
    // until EndCountDownAnim or UpdatePlayerShootPanel stops it.
    TimeLine::GetInstance()->StartSlowDown(IsTrainingCamp(MatchInfoModel::Built()) ? StopTimescale : SlowdownTimescale);
}

void PlayerShootPanelView::ShowPlayerShootPanel(int shooter, const Entity::ShootAction& shootAction,
                                                bool isManualShoot) {
    PATCHABLE(shooter, shootAction, isManualShoot);
    // The training camp shows the instruction at once; elsewhere it waits for the STAY event of
    // the countdown animation.
    if (IsTrainingCamp(MatchInfoModel::Built()))
        ShowInstruction();
    if (fightMenuManager)
        fightMenuManager->SetPanelActive(Panel::PLAYER_NAME_PANEL, true);
    // In the training camp this whole block is skipped: no commentary, no countdown and no timed
    // end, even for an automatic shot.
    if (isShowCountDown) {
        if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
            commentary->OnPreShoot(shooter, shootAction);
        if (isManualShoot) {
            StartCountDown();
        } else {
            Show(countDownObj, false);
            if (fightMenuManager)
                fightMenuManager->StartRoutine(EndAutoShoot());
        }
    }
    // Lets the finger test stop the hand instruction. The weak reference keeps a stored action
    // from holding the panel, and CallbackEndFunc clears it on a timeout.
    if (fingerTest)
        fingerTest->StopInstructAction = FingerTest::InstructAction([self = Weak<PlayerShootPanelView>(this)] {
            if (const Ref<PlayerShootPanelView> panel = self.Lock())
                panel->StopInstruction();
        });
}

Routine PlayerShootPanelView::EndAutoShoot() {
    PATCHABLE();
    return EndAutoShootSteps(Weak<PlayerShootPanelView>(this));
}

// Takes the panel as a weak reference and locks it after the wait, so a panel destroyed within the
// 1.5 seconds is skipped. The wait is in real time because match time is slowed down at this
// point.
Routine PlayerShootPanelView::EndAutoShootSteps(Weak<PlayerShootPanelView> panel) {
    co_yield New<WaitForSecondsRealtime>(1.5f);
    if (const Ref<PlayerShootPanelView> self = panel.Lock()) {
        self->CallbackEndFunc();
        self->EndCountDownAnim();
    }
}

// No timer runs here: the length of the countdown is that of the animation, whose MOVE_IN event
// ends it. The flag tells OnAnimationEvent that the event is still of interest.
void PlayerShootPanelView::StartCountDown() {
    PATCHABLE();
    Show(countDownObj, true);
    isCountingDown = true;
}

void PlayerShootPanelView::StopCountDown() {
    PATCHABLE();
    Show(countDownObj, false);
    isCountingDown = false;
}

void PlayerShootPanelView::OnAnimationEvent(UIAnimMoveType type) {
    PATCHABLE(type);
    if (type == UIAnimMoveType::STAY) {
        // A player who is already drawing a valid stroke is not interrupted by the hand.
        if (!fingerTest || !fingerTest->GetIsValidTouch())
            ShowInstruction();
    } else if (type == UIAnimMoveType::MOVE_IN && isCountingDown) {
        // Clears isCountingDown, so a further MOVE_IN event does not time the shot out twice.
        EndCountDownAnim();
        CallbackEndFunc();
    }
}

// The timeout is reported while StopInstructAction is still set, so the finger test can use it
// during that call. The action is cleared afterwards and the instruction is stopped directly.
void PlayerShootPanelView::CallbackEndFunc() {
    PATCHABLE();
    if (fingerTest)
        fingerTest->OnTouchShootTimedOut();
    if (fightMenuManager)
        fightMenuManager->HideShootFloatPanel();
    if (fingerTest)
        fingerTest->StopInstructAction = nullptr;
    StopInstruction();
}

void PlayerShootPanelView::StopInstruction() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->StopHandInstruction();
}

// Shared end of the shot panel, reached from the countdown, the automatic shot, an unchanged
// success rate and the end of the probability display. It may run when no countdown was started.
void PlayerShootPanelView::EndCountDownAnim() {
    PATCHABLE();
    isCountingDown = false;
    if (fightMenuManager) {
        fightMenuManager->SetPanelActive(Panel::PLAYER_SHOOT_PANEL, false);
        fightMenuManager->ShowShootBallEffect();
    }
    // Match time is left alone when the match has been given up or the time scale is 0, so closing
    // the panel does not set a halted match going.
    const bool gaveUp = matchInfoModel && matchInfoModel->IsGiveUpMatch();
    if (!gaveUp && Time::timeScale() > 0)
        TimeLine::GetInstance()->StopSlowDown();
}

// Ends the countdown but neither closes the panel nor stops the slowdown; EndCountDownAnim does
// both later.
void PlayerShootPanelView::OnTouchShootDeactivated() {
    PATCHABLE();
    StopCountDown();
}

void PlayerShootPanelView::OnGoalProbabilityUpdateEnds() {
    PATCHABLE();
    EndCountDownAnim();
}

void PlayerShootPanelView::UpdatePlayerShootPanel(float successRate) {
    PATCHABLE(successRate);
    oldSuccessRate = nowSuccessRate;
    nowSuccessRate = RoundToEven(successRate);
    relativeSuccessRate = nowSuccessRate - oldSuccessRate;
    // Without a change there is nothing to comment on, so the panel closes at once. Otherwise it
    // stays for the comment, and OnGoalProbabilityUpdateEnds closes it. A rate going from 40 to 55
    // gives a difference of 15.
    if (nowSuccessRate == oldSuccessRate) {
        EndCountDownAnim();
        return;
    }
    isCountingDown = false;
    ShowComment(relativeSuccessRate);
    if (Time::timeScale() > 0)
        TimeLine::GetInstance()->StopSlowDown();
}

// A gain of 8 or more is good, 1 to 7 is fair, and a loss is bad. A difference of 0 does not
// arrive from UpdatePlayerShootPanel, which returns before commenting.
std::pair<const char*, Color> PlayerShootPanelView::CommentFor(int d) {
    if (d > 7)
        return {"comment_good_shoot", Green};
    if (d >= 1)
        return {"comment_ok_shoot", Yellow};
    return {"comment_bad_shoot", Red};
}

void PlayerShootPanelView::ShowComment(int difference) {
    PATCHABLE(difference);
    const Vector2 end = fingerTest ? fingerTest->GetScreenEndPoint() : Vector2();
    // The comment sits 20 units along y from the end of the stroke.
    ShowCommentAt(commentRect, commentText, commentAnim, CommentFor(difference), end + Vector2(0, 20));
}

// Picks an example shot to demonstrate and chooses the kind of guide line for it. The aim is
// partly random, so a repeated instruction may point at a different spot.
void PlayerShootPanelView::ShowInstruction() {
    PATCHABLE();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    if (!hub || !fightMenuManager || !fingerTest || !fingerTest->ball())
        return;
    const std::optional<Entity::AthleteAction> athleteAction = team->ShootAction().AthleteAction();
    const Entity::ShootAction shot =
        athleteAction ? athleteAction->ShootAction().value_or(Entity::ShootAction{}) : Entity::ShootAction{};
    const Vector3 ball = fingerTest->ball()->position();
    const double r = MathUtils::Random::RandomDouble(3, 3.5);
    // A retry or an exit clears the saver while the panel may still be playing: no keeper then, and no error.
    const Ref<Transform> keeper = hub->GetPlayerTransformByOnFieldId(team->Saver());
    // Aims at the side away from the keeper: one at x = 1.2 gives an x between -3.5 and -3. A
    // keeper at 0 or below, or none, gives the positive side.
    const float x = static_cast<float>(keeper && keeper->position().x > 0 ? -r : r);
    // A central direct free kick is aimed higher, from 1.5 to 2.1, where other shots start at 0.1.
    // The sign of z below follows the direction of play.
    const double h = MathUtils::Random::RandomDouble(shot.IsCenterDirectFreekick() ? 1.5 : 0.1, 2.1);
    const Vector3 aim(x, static_cast<float>(h), hub->IsFromLeftToRight() ? -55.0f : 55.0f);
    const bool curved = shot.CurveType() != Entity::BallCurveType::None;
    const bool isLeftCurve = shot.CurveType() == Entity::BallCurveType::LeftCurve ||
                             shot.CurveType() == Entity::BallCurveType::LeftCurveMild;
    // A curved central free kick is led past the wall, so both ends of the wall are passed along.
    // They change places with the direction of play: with the left end at x = -2 and the right end
    // at 2, the right one comes first when playing from left to right.
    if (shot.IsCenterDirectFreekick() && curved) {
        const Entity::Vector2 left = shot.WallLeftPosition().value_or(Entity::Vector2{});
        const Entity::Vector2 right = shot.WallRightPosition().value_or(Entity::Vector2{});
        const Vector2 l(left.X(), left.Y());
        const Vector2 rr(right.X(), right.Y());
        // The wall's end nearer the goal leads; on a tie the left end.
        const bool rightLeads = hub->IsFromLeftToRight() ? rr.x > l.x : rr.x < l.x;
        fightMenuManager->StartHandInstruction(ball, aim, rightLeads ? rr : l, rightLeads ? l : rr, 0.1f, isLeftCurve);
        return;
    }
    const Entity::Vector2 target = shot.TargetPosition().value_or(Entity::Vector2{});
    const Ref<Transform> goal = hub->GetGoalNear(Vector2(target.X(), target.Y()));
    // A curved shot gets the bent line from 11 units away or more. Nearer than that, or when no
    // goal is found, it falls through to the straight one.
    if (curved && goal && Vector3::Distance(ball, goal->position()) >= 11) {
        fightMenuManager->StartHandInstruction(ball, aim, 0.1f, isLeftCurve);
        return;
    }
    // The line and the hand share the same start and end.
    fightMenuManager->StartHandInstruction(ball, aim, ball, aim, 0.1f);
}

// Restarts the countdown regardless of isShowCountDown, so it also appears where
// ShowPlayerShootPanel left it out.
void PlayerShootPanelView::SetShootActive(bool isActive) {
    PATCHABLE(isActive);
    if (isActive) {
        StartCountDown();
        ShowInstruction();
    } else {
        StopCountDown();
    }
}

void PlayerShootPanelView::ReactiveShoot() {
    PATCHABLE();
    SetShootActive(true);
}

// The save.

void SaveOperationPanelView::Init() {
    PATCHABLE();
    if (!fightMenuManager)
        fightMenuManager = FightMenuManager::GetInstance();
    // As in the shot panel, the stored handler prevents a second subscription and lets OnDestroy
    // undo the first.
    if (countDownAnimEventRelay && !relayHandler) {
        relayHandler = CoreGame::UI::Views::UIAnimationEventRelay::AnimationEventHandler(
            [self = Weak<SaveOperationPanelView>(this)](UIAnimMoveType type) {
                if (const Ref<SaveOperationPanelView> panel = self.Lock())
                    panel->OnAnimationEvent(type);
            });
        countDownAnimEventRelay->OnAnimationEvent += relayHandler;
    }
}

void SaveOperationPanelView::OnDestroy() {
    PATCHABLE();
    if (countDownAnimEventRelay && relayHandler)
        countDownAnimEventRelay->OnAnimationEvent -= relayHandler;
}

void SaveOperationPanelView::InitSaveOperationPanel(const Entity::ShootAction& shootAction) {
    PATCHABLE(shootAction);
    Show(targetPositionRect, false);
    // The goal probability is a fraction here: 0.3 gives a save rate of 70. A value above 1 gives
    // a negative rate, 1.2 for instance -20, which InitVirtualBall and ShowSaveOperationPanel test
    // for.
    nowSuccessRate = RoundToEven((1 - shootAction.GoalProbability()) * 100.0);
    isShowCountDown = !IsTrainingCamp(MatchInfoModel::Built());
    // Match time stands still until EndCountDownAnim resumes it, so each path out of the panel has
    // to get there.
    TimeLine::GetInstance()->StopTimeProceed();
    // Must follow the rate, which decides whether the virtual ball is prepared.
    InitVirtualBall();
}

namespace {

// True from level 11 up; without a model or a player team it is false.
bool HighLevelUser() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->PlayerTeam() && model->PlayerTeam()->PlayerLevel() > 10;
}

void SetAlpha(const Ref<MeshRenderer>& mesh, float alpha) {
    if (mesh && mesh->material())
        mesh->material()->SetFloat("_AlphaCoefficient", alpha);
}

}

// Prepares the replay of the coming shot but does not start it. StartMovingVirtualBall uses the
// duration and the track made here, so this has to run first.
void SaveOperationPanelView::InitVirtualBall() {
    PATCHABLE();
    moveVirtualBall = false;
    Show(virtualBall, false);
    Show(virtualLine, false);
    SetAlpha(ballMesh, initAlpha);
    // Players above level 10 get no replay when the save rate is negative; ShowSaveOperationPanel
    // tests the same condition before it starts the ball.
    if (nowSuccessRate < 0 && HighLevelUser())
        return;
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    if (!ball || !virtualBall)
        return;
    if (const Ref<Transform> real = ball->GetBallTransform()) {
        virtualBall->position(real->position());
        virtualBall->rotation(real->rotation());
    }
    ballShoot = ball->GetBallShoot();
    ballTrack = nullptr;
    // A bouncing header has no track: its positions come from the ball executor, in ShotPointAt
    // and PlaceVirtualBall.
    if (ballShoot.ballTrackType != Entity::BallTrackType::HeadShootBounce)
        ballTrack = ball->GetBallTrack(virtualBall, ballShoot.ballTrackType, ballShoot.curveType, ballShoot.startPoint,
                                       ballShoot.endPoint, ballShoot.startTime, ballShoot.endTime);
    const float span = ballShoot.endTime - ballShoot.startTime;
    // The share of the shot already flown when time stopped: a shot from 10 to 12 seconds, stopped
    // at 10.5, gives 0.25. A shot without length counts as finished.
    ballFreezePercent = span > 0 ? (TimeLine::GetInstance()->TLTime() - ballShoot.startTime) / span : 1;
    const Vector3 from = ball->GetBallTransform() ? ball->GetBallTransform()->position() : ballShoot.startPoint;
    // The straight distance still to go at a fixed speed, so the replay does not take the time of
    // the real shot.
    virtualBallTotalDuration = Vector3::Distance(from, ballShoot.endPoint) / VirtualBallShootSpeed;
    if (virtualLine) {
        virtualLine->positionCount(100);
        // Samples the middle of each hundredth, 0.005 to 0.995, over the whole shot and not just
        // the part still to be flown.
        for (int i = 0; i < 100; ++i)
            virtualLine->SetPosition(i, ShotPointAt((static_cast<float>(i) + 0.5f) / 100));
    }
}

// The fraction counts from the start of the shot and not from where the ball was stopped. A track
// is asked in seconds: 0.25 of a 2-second shot is 0.5. Without a track the point lies on the
// straight line from start to end.
Vector3 SaveOperationPanelView::ShotPointAt(float fraction) {
    const float span = ballShoot.endTime - ballShoot.startTime;
    if (ballShoot.ballTrackType == Entity::BallTrackType::HeadShootBounce) {
        const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
        return ball ? ball->Get_Shoot_Bounce_Once_Position(ballShoot, fraction, span) : ballShoot.endPoint;
    }
    return ballTrack ? ballTrack->GetTransform(fraction * span).position
                     : Vector3::Lerp(ballShoot.startPoint, ballShoot.endPoint, fraction);
}

// Follows the same three cases as ShotPointAt, so the ball stays on the drawn line, and also turns
// the ball where a track gives a rotation. The caller must make sure that virtualBall exists.
void SaveOperationPanelView::PlaceVirtualBall(float fraction) {
    const float span = ballShoot.endTime - ballShoot.startTime;
    if (ballShoot.ballTrackType == Entity::BallTrackType::HeadShootBounce) {
        if (const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance())
            ball->Shoot_Bounce_Once(virtualBall, ballShoot, fraction, span);
        return;
    }
    if (ballTrack) {
        const FootballTransform at = ballTrack->GetTransform(fraction * span);
        virtualBall->position(at.position);
        virtualBall->rotation(at.rotation);
    } else {
        virtualBall->position(ShotPointAt(fraction));
    }
}

void SaveOperationPanelView::ShowSaveOperationPanel(bool isManualSave) {
    PATCHABLE(isManualSave);
    // The countdown needs both a manual save and a match outside the training camp. The commentary
    // depends on the same flag.
    isCountingDown = isShowCountDown && isManualSave;
    Show(countDownObj, isCountingDown);
    if (isCountingDown)
        if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
            commentary->OnPreSave(nowSuccessRate);
    if (IsTrainingCamp(MatchInfoModel::Built()))
        ShowInstruction();
    // Unlike the shot panel, an automatic save gets its timed end in the training camp too. It
    // shows no virtual ball.
    if (!isManualSave) {
        if (fightMenuManager)
            fightMenuManager->StartRoutine(EndAutoSave());
    } else if (nowSuccessRate >= 0 || !HighLevelUser()) {
        StartMovingVirtualBall();
    }
    Show(commentRect, false);
    HideGoalkeeperIndicator();
    if (fightMenuManager) {
        fightMenuManager->SetPanelActive(Panel::PLAYER_NAME_PANEL, false);
        fightMenuManager->SetPanelActive(Panel::SAVE_OPERATION_PANEL, true);
    }
    if (fingerTest)
        fingerTest->StopInstructAction = FingerTest::InstructAction([self = Weak<SaveOperationPanelView>(this)] {
            if (const Ref<SaveOperationPanelView> panel = self.Lock())
                panel->StopInstruction();
        });
}

Routine SaveOperationPanelView::EndAutoSave() {
    PATCHABLE();
    return EndAutoSaveSteps(Weak<SaveOperationPanelView>(this));
}

// Waits 2 seconds of real time, as match time is stopped, and does nothing if the panel has gone
// by then.
Routine SaveOperationPanelView::EndAutoSaveSteps(Weak<SaveOperationPanelView> panel) {
    co_yield New<WaitForSecondsRealtime>(2);
    if (const Ref<SaveOperationPanelView> self = panel.Lock()) {
        self->CallbackEndFunc();
        self->EndCountDownAnim();
    }
}

void SaveOperationPanelView::StartMovingVirtualBall() {
    PATCHABLE();
    if (!virtualBall)
        return;
    moveVirtualBall = true;
    // Unscaled time keeps the replay moving while the match is stopped.
    virtualBallStartTime = Time::unscaledTime();
    virtualBallFreezeTime = virtualBallStartTime + virtualBallTotalDuration;
    Show(virtualBall, true);
    Show(virtualLine, true);
}

void SaveOperationPanelView::StopMovingVirtualBall() {
    PATCHABLE();
    moveVirtualBall = false;
    Show(virtualBall, false);
    Show(virtualLine, false);
    // This empties the line, so InitVirtualBall has to fill it again before the next replay.
    if (virtualLine)
        virtualLine->positionCount(0);
}

void SaveOperationPanelView::Update() {
    PATCHABLE();
    if (moveVirtualBall)
        UpdateVirtualBall();
}

// Runs the replay as a loop of three steps: the flight to the end point, a hover there while the
// ball fades out, and a jump back to the real ball. A duration of 0 goes straight to the hover.
void SaveOperationPanelView::UpdateVirtualBall() {
    PATCHABLE();
    if (!virtualBall)
        return;
    const float now = Time::unscaledTime();
    const float p = virtualBallTotalDuration > 0
                        ? std::clamp((now - virtualBallStartTime) / virtualBallTotalDuration, 0.0f, 1.0f)
                        : 1.0f;
    if (p < 1) {
        // Maps the replay onto the part of the shot still to be flown: stopped at 0.25 and halfway
        // through, the ball is at 0.625.
        PlaceVirtualBall(ballFreezePercent + p * (1 - ballFreezePercent));
    } else if (now <= virtualBallFreezeTime + VirtualBallHoverDuration) {
        PlaceVirtualBall(1);
        const float fade = std::clamp((now - virtualBallFreezeTime) / VirtualBallHoverDuration, 0.0f, 1.0f);
        // Goes from initAlpha to 0 over the hover, so halfway through it is half of initAlpha.
        SetAlpha(ballMesh, initAlpha + (0 - initAlpha) * fade);
    } else {
        if (const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance())
            if (const Ref<Transform> real = ball->GetBallTransform()) {
                virtualBall->position(real->position());
                virtualBall->rotation(real->rotation());
            }
        // Both times move together, so that the next flight and its hover last as long as the
        // first. The alpha is restored because the hover has faded it out.
        virtualBallStartTime = now;
        virtualBallFreezeTime = now + virtualBallTotalDuration;
        SetAlpha(ballMesh, initAlpha);
    }
}

void SaveOperationPanelView::OnAnimationEvent(UIAnimMoveType type) {
    PATCHABLE(type);
    if (type == UIAnimMoveType::STAY) {
        if (!fingerTest || !fingerTest->GetIsValidTouch())
            ShowInstruction();
    } else if (type == UIAnimMoveType::MOVE_IN && isCountingDown) {
        // The finger test hears of the timeout before EndCountDownAnim lets match time go on.
        CallbackEndFunc();
        EndCountDownAnim();
    }
}

void SaveOperationPanelView::CallbackEndFunc() {
    PATCHABLE();
    if (fingerTest) {
        fingerTest->OnSaveOperationTimedOut();
        fingerTest->StopInstructAction = nullptr;
    }
    StopInstruction();
}

void SaveOperationPanelView::StopInstruction() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->StopHandInstruction();
    // The goalkeeper indicator belongs to the hints as well, so it goes away with the hand.
    HideGoalkeeperIndicator();
}

// Shared end of the save panel. It undoes the StopTimeProceed of InitSaveOperationPanel and stops
// the replay, which would otherwise go on in Update.
void SaveOperationPanelView::EndCountDownAnim() {
    PATCHABLE();
    isCountingDown = false;
    if (fightMenuManager)
        fightMenuManager->SetPanelActive(Panel::SAVE_OPERATION_PANEL, false);
    StopMovingVirtualBall();
    TimeLine::GetInstance()->ResumeTimeProceed();
}

void SaveOperationPanelView::OnSaveOperationDeactivated() {
    PATCHABLE();
    // A later MOVE_IN event is then ignored. The panel stays open and match time stopped until
    // EndCountDownAnim runs.
    isCountingDown = false;
}

void SaveOperationPanelView::OnGoalProbabilityUpdateEnds() {
    PATCHABLE();
    EndCountDownAnim();
}

void SaveOperationPanelView::UpdateSaveOperationPanel(float goalProbability) {
    PATCHABLE(goalProbability);
    oldSuccessRate = nowSuccessRate;
    // The goal probability is a percentage here, unlike the fraction in InitSaveOperationPanel: 30
    // gives a save rate of 70, and after an earlier rate of 50 the difference is 20.
    nowSuccessRate = 100 - RoundToEven(goalProbability);
    relativeSuccessRate = nowSuccessRate - oldSuccessRate;
    if (targetPositionRect && fingerTest) {
        targetPositionRect->anchoredPosition(fingerTest->GetShootTargetPosition());
        Show(targetPositionRect, true);
    }
    isCountingDown = false;
    // A comment follows even when the rate has not changed. The panel stays open for it until
    // OnGoalProbabilityUpdateEnds.
    ShowComment(relativeSuccessRate);
}

// A gain of 16 or more is good, 1 to 15 is fair, and 0 or a loss is bad. The bar for good is
// higher than for a shot.
std::pair<const char*, Color> SaveOperationPanelView::CommentFor(int d) {
    if (d > 15)
        return {"comment_good_save", Green};
    if (d >= 1)
        return {"comment_ok_save", Yellow};
    return {"comment_bad_save", Red};
}

void SaveOperationPanelView::ShowComment(int difference) {
    PATCHABLE(difference);
    const Vector2 middle = fingerTest ? fingerTest->GetScreenMidPoint() : Vector2();
    ShowCommentAt(commentRect, commentText, commentAnim, CommentFor(difference), middle);
}

void SaveOperationPanelView::ShowInstruction() {
    PATCHABLE();
    if (!fingerTest || !fightMenuManager)
        return;
    // The positions are read again at each call, so a repeated instruction uses the current places
    // of the keeper and the target.
    instructionStartPos = fingerTest->GetGoalkeeperPosition();
    instructionEndPos = fingerTest->GetShootTargetPosition();
    // The hand starts at the keeper, where the indicator would be, so the indicator is hidden
    // first.
    HideGoalkeeperIndicator();
    fightMenuManager->StartHandInstruction(instructionStartPos, instructionEndPos);
}

void SaveOperationPanelView::ShowGoalkeeperIndicator() {
    PATCHABLE();
    if (!goalkeeperIndicatorRect)
        return;
    // Placed before it is shown, so it does not appear at its old position.
    if (fingerTest)
        goalkeeperIndicatorRect->anchoredPosition(fingerTest->GetGoalkeeperPosition());
    Show(goalkeeperIndicatorRect, true);
    if (goalkeeperIndicatorAnim)
        goalkeeperIndicatorAnim->Play("Base Layer.NoticeClickAnimation", 0);
}

void SaveOperationPanelView::HideGoalkeeperIndicator() {
    PATCHABLE();
    Show(goalkeeperIndicatorRect, false);
}

// Hides the target mark that UpdateSaveOperationPanel shows; closing the panel through
// EndCountDownAnim does not touch it directly.
void SaveOperationPanelView::DisableShootTargetIndicator() {
    PATCHABLE();
    Show(targetPositionRect, false);
}

}
