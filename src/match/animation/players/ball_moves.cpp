#include "match/animation/players/ball_moves.h"

#include "match/animation/ball/ball_action_executor.h"

namespace qx::BallMoves {

namespace {

Ref<BallActionExecutor> Ball() {
    return BallActionExecutor::GetInstance();
}

}

bool HasBall() {
    return static_cast<bool>(Ball());
}

Engine::Vector3 BallPosition() {
    const Ref<BallActionExecutor> ball = Ball();
    return ball ? ball->GetBallPosition() : Engine::Vector3();
}

void UpdateShootResult(Entity::ShootResult result) {
    // Through the executor, so that the replay's copy of the shot learns the real result too.
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->UpdateShootResult(result);
}

void Shoot(const BallShoot& shoot) {
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->Shoot(shoot);
}

void ShowTrail() {
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->ShowTrail();
}

void EndShootAction() {
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->EndShootAction();
}

void OnSaveBounceFreeFly(int goalkeeperId, Engine::Vector3 goalkeeperPosition, const Entity::Action& saveAction) {
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->OnSaveBounceFreeFly(goalkeeperId, goalkeeperPosition, saveAction);
}

void EndDribble() {
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->StopCurrentDribbleOnLastTouchBall();
}

void ResetBallPosition(Engine::Vector3 position) {
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->ResetBallPosition(position);
}

}
