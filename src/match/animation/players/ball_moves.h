#pragma once

#include "match/animation/ball/ball_action.h"

// What the athletes ask of the ball executor. Each does nothing while the match has no ball.
namespace qx::BallMoves {

bool HasBall();
Engine::Vector3 BallPosition();
void Shoot(const BallShoot& shoot);
void ShowTrail();
/// The shot under way takes the result of its save.
void UpdateShootResult(Entity::ShootResult result);
void EndShootAction();
void OnSaveBounceFreeFly(int goalkeeperId, Engine::Vector3 gkPosition, const Entity::Action& saveAction);
/// A dribble's ball stops at the dribbler's last touch.
void EndDribble();
void ResetBallPosition(Engine::Vector3 position);

}
