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
    if (const Ref<BallActionExecutor> ball = Ball())
        ball->currentAct.shoot.shootResult = result;
}

// The ball executor's own moves land with it; until then the ball stays where its frames put it.
void Shoot(const BallShoot&) {}

void ShowTrail() {}

void EndShootAction() {}

void OnSaveBounceFreeFly(int, Engine::Vector3, const Entity::Action&) {}

void EndDribble() {}

void ResetBallPosition(Engine::Vector3) {}

}
