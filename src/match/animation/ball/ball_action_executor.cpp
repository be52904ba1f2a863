#include "match/animation/ball/ball_action_executor.h"

#include "match/animation/flight/football_track.h"
#include "match/host/singletons.h"

namespace qx {

using namespace Engine;

Ref<BallActionExecutor> BallActionExecutor::GetInstance() {
    return SceneRegistration<BallActionExecutor>::Get();
}

void BallActionExecutor::Awake() {
    SceneRegistration<BallActionExecutor>::Set(this);
}

void BallActionExecutor::OnDestroy() {
    SceneRegistration<BallActionExecutor>::Clear(this);
}

void BallActionExecutor::UpdateFunction() {}

void BallActionExecutor::LateUpdateFunction() {}

void BallActionExecutor::HandleMatchEvent(const Entity::MatchKeyFrame&, Entity::MatchEventType) {}

Ref<Transform> BallActionExecutor::GetBallTransform() {
    return nullptr;
}

Vector3 BallActionExecutor::GetBallPosition() {
    return {};
}

BallShoot BallActionExecutor::GetBallShoot() {
    return currentAct.shoot;
}

Ref<FootballTrack> BallActionExecutor::GetBallTrack(const Ref<Transform>&, Entity::BallTrackType, Entity::BallCurveType,
                                                    Vector3, Vector3, float, float) {
    return nullptr;
}

void BallActionExecutor::Shoot_Bounce_Once(const Ref<Transform>&, BallShoot, float, float) {}

Vector3 BallActionExecutor::Get_Shoot_Bounce_Once_Position(BallShoot, float, float) {
    return {};
}

}
