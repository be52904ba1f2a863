/*
 * Defines the fixed look-at steps and plays a single step over time. Update moves the step's
 * weight and works out the point to look at from the target id. Targets too far round are replaced
 * by a point at a fixed angle to the left or right of the athlete's facing. The side taken is
 * remembered in lookDirection, shared by ball and other targets, until it is chosen again or
 * reset.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/athletes_on_pitch.h"
#include "match/animation/maths/pitch_plane.h"
#include "match/animation/players/head_ik.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/models/constants/constants.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/scene/transform.h"

#include <fmt/format.h>
#include <map>

namespace qx {

using Engine::Mathf;
using Engine::Vector3;
using IK = HeadIKType;

namespace {

/// A target nearly straight behind keeps the side chosen before.
constexpr float StraightBehind = -0.98f;

const char* NameOf(IK type) {
    static const std::map<IK, const char*> names{{IK::None, "None"},
                                                 {IK::EndIK, "EndIK"},
                                                 {IK::StareBall, "StareBall"},
                                                 {IK::PeekPlayer, "PeekPlayer"},
                                                 {IK::PeekGate, "PeekGate"},
                                                 {IK::PeekBall, "PeekBall"},
                                                 {IK::StareBallForCatch, "StareBallForCatch"}};
    const auto found = names.find(type);
    return found == names.end() ? "?" : found->second;
}

}

Array<HeadIKActionModel> HeadIKConfig::GetHeadIKSequence(HeadIKType type) {
    // The values follow the field order of HeadIKActionModel, so reordering its fields would shift
    // them. A peek is two rows: weight 0 to 1 for 0.2 s, then 1 to 0 for 0.1 s. The PeekPlayer
    // rows name no target themselves.
    static const std::map<IK, std::vector<HeadIKActionModel>> table{
        {IK::PeekPlayer,
         {{IK::PeekPlayer, 0, 1, 0.2f, 1, 0, 0.5f, -1, 0.2f, 8},
          {IK::PeekPlayer, 1, 0, 0.2f, 1, 0, 0.5f, -1, 0.1f, 8}}},
        {IK::PeekGate,
         {{IK::PeekGate, 0, 1, 0.2f, 1, 0, 0.5f, 200, 0.2f, 8}, {IK::PeekGate, 1, 0, 0.2f, 1, 0, 0.5f, 200, 0.1f, 8}}},
        {IK::PeekBall,
         {{IK::PeekBall, 0, 1, 0.2f, 1, 0.5f, 0.5f, 8000, 0.2f, 8},
          {IK::PeekBall, 1, 0, 0.2f, 1, 0.5f, 0.5f, 8000, 0.1f, 8}}},
        {IK::StareBall, {{IK::StareBall, 0, 1, 0.1f, 1, 0, 0.5f, 8000, 1024, 5}}},
        {IK::StareBallForCatch, {{IK::StareBallForCatch, 0, 1, 0.3f, 1, 1, 0.5f, 8000, 1024, 5}}},
        {IK::EndIK, {{IK::EndIK, 1, 0, 0.2f, 1, 0, 0.5f, -1, 0.1f, 8}}},
    };
    const auto found = table.find(type);
    return found == table.end() ? Array<HeadIKActionModel>() : Array<HeadIKActionModel>(found->second);
}

void HeadIKAction::Init(int slot, const Ref<Engine::Transform>& athlete, const Ref<Engine::Transform>& headBone) {
    isRunning = false;
    id = slot;
    transform = athlete;
    head = headBone;
}

float HeadIKAction::HeadHeight() const {
    // The athlete's own height stands in when there is no head bone. The transform must be set
    // here; Update checks it before it works out a point.
    return head ? head->position().y : transform->position().y;
}

HeadIKAction::LookDirection HeadIKAction::SideOf(Vector3 direction) const {
    // Facing +z with the target towards +x, the cross product's y is positive, so the side is
    // right. A target exactly behind gives 0 and so left.
    return Vector3::Cross(transform->forward(), direction).y > 0 ? LookDirection::Right : LookDirection::Left;
}

bool HeadIKAction::Update(float now, float deltaTime) {
    // A step whose time has not come counts as alive, so the caller keeps it waiting at no weight.
    if (now < startTime) {
        weight = 0;
        return true;
    }
    if (now > EndTime()) {
        isRunning = false;
        return false;
    }
    if (!isRunning) {
        isRunning = true;
        // Read on the first running update, so a weight given to Start before then still takes
        // effect.
        weight = startWeight;
    }
    // With a smoother of 8 and 0.02 s updates, a rise from 0 to 1 goes 0.16, 0.29 and is near 0.83
    // after ten. A 0.2 s peek thus ends short of its full weight.
    weight = Mathf::Lerp(weight, targetWeight, lookSmoother * deltaTime);
    if (!transform)
        return true;
    // An id that fits no branch, such as the -1 of EndIK, leaves TargetPosition alone, so the head
    // lets go from the point it last had.
    if (targetId == Constants::GateId) {
        TargetPosition = TuneTargetPosition(TeamStateManager::GetInstance()->GetOppositeGoalGate(id));
    } else if (targetId == Constants::BallId) {
        TargetPosition = GetBallPosition();
    } else if (AthletesOnPitch::IsAthlete(targetId)) {
        if (const Ref<GameHub> hub = GameHub::GetInstance())
            TargetPosition = TuneTargetPosition(hub->GetPlayerPosition(targetId));
    } else if (targetId == Constants::LeftShoulderId || targetId == Constants::RightShoulderId) {
        const Engine::Quaternion turn = targetId == Constants::RightShoulderId ? RIGHT_ROTATE() : LEFT_ROTATE();
        TargetPosition = transform->position() + turn * transform->forward();
        TargetPosition.y = HeadHeight() + 0.2f;
    }
    return true;
}

Vector3 HeadIKAction::TuneTargetPosition(Vector3 point) {
    const Vector3 position = transform->position();
    const Vector3 n = Levelled(point - position).normalized();
    const float c = Vector3::Dot(transform->forward(), n);
    Vector3 result;
    // 0.5 is the cosine of 60 degrees. A target within that angle is looked at directly, from a
    // point 1 m away; one at 90 degrees gives the point at 60 on its side.
    if (c >= 0.5f) {
        result = position + n;
    } else {
        // The side follows the target except within about 11 degrees of straight behind, where
        // small movements would flip the head from one shoulder to the other.
        if (lookDirection == LookDirection::Undetermined || c > StraightBehind)
            lookDirection = SideOf(n);
        result =
            position + (lookDirection == LookDirection::Left ? LEFT_ROTATE() : RIGHT_ROTATE()) * transform->forward();
    }
    result.y = HeadHeight();
    return result;
}

Vector3 HeadIKAction::GetBallPosition() {
    const Ref<BallActionExecutor> executor = BallActionExecutor::GetInstance();
    const Vector3 ball = executor ? executor->GetBallPosition() : Vector3();
    const Vector3 position = transform->position();
    Vector3 d = Levelled(ball - position);
    const bool near = d.sqrMagnitude() < 1;
    // A ball 0.3 m away is looked at as if it were 1 m away in the same level direction.
    if (near)
        d = d.normalized();
    const float headY = HeadHeight();
    Vector3 result;
    if (Vector3::Dot(d, transform->forward()) >= 0) {
        result = position + d;
        result.y = Mathf::Clamp(ball.y, headY - Constants::BallDeltaYAboveHead, headY + Constants::BallDeltaYAboveHead);
        return result;
    }
    // Unlike for other targets, a side once chosen holds for the ball until ResetLookDirection,
    // even if the ball crosses behind the athlete.
    if (lookDirection == LookDirection::Undetermined)
        lookDirection = SideOf(d);
    const Engine::Quaternion turn = lookDirection == LookDirection::Left ? LEFT_ROTATE_BACK() : RIGHT_ROTATE_BACK();
    // Keeps the distance and changes only the direction: a ball 5 m behind gives a point 5 m away,
    // 75 degrees to the chosen side.
    result = position + turn * transform->forward() * d.magnitude();
    const float reach = near ? Constants::BallDeltaYBelowHead : Constants::BallDeltaYAboveHead;
    result.y = Mathf::Clamp(ball.y, headY - reach, headY + reach);
    return result;
}

std::string HeadIKAction::ToString() const {
    return fmt::format("ik type: {}, start weight: {}, target weight: {}, body weight: {}, head weight: {}, eyes "
                       "weight: {}, clamp weight: {}, target id: {}, start time: {}, duration: {}, look smoother: {}",
                       NameOf(ikType), startWeight, targetWeight, bodyWeight, headWeight, eyesWeight, clampWeight,
                       targetId, startTime, duration, lookSmoother);
}

}
