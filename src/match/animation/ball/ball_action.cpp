/*
 * Reads a ball action through its type: ballActionType decides which of the dribble, pass and
 * shoot records counts, and the getters take their answer from that one alone. Prepass and Pass
 * share the pass record. The ToString methods produce log text, with the action's text wrapped
 * around that of its active record.
 */
#include "match/animation/ball/ball_action.h"

#include "match/animation/layer/action_layer_utils.h"
#include "platform/runtime/value.h"

#include <fmt/format.h>

namespace qx {

using namespace Engine;

namespace {

// Value supplies the text of an enum, which fmt does not format by itself when the enum is scoped.
template <class Enum>
std::string NameOf(Enum value) {
    return Value(value).ToString();
}

std::string Point(Vector3 point) {
    return ActionLayerExtension::ToFormatString(point);
}

}

std::string BallShoot::ToString() const {
    // Arguments fill the placeholders by position. Several share a type, so a changed order would
    // still compile and print values under the wrong labels.
    return fmt::format("[ start time: {}, end time: {}, shooter id: {}, start position: {}, end position: {}, shoot "
                       "result: {} ]",
                       startTime, endTime, shooterId, Point(startPoint), Point(endPoint), NameOf(shootResult));
}

std::string BallFreeFly::ToString() const {
    // Speed and acceleration are vectors like the position and go through the same Point
    // formatting.
    return fmt::format("[ start time: {}, end time: {}, start position: {}, free fly type: {}, initial speed: {}, "
                       "acceleration: {} ]",
                       startTime, endTime, Point(startPosition), NameOf(type), Point(initialSpeed),
                       Point(acceleration));
}

std::string BallAction::BallDribble::ToString() const {
    return fmt::format("[ start time: {}, end time: {}, dribbler id: {}, start position: {}, end position: {} ]",
                       startTime, endTime, dribbler, Point(startPosition), Point(endPosition));
}

std::string BallAction::BallPass::ToString() const {
    return fmt::format("[ start time: {}, end time: {}, start position: {}, end position: {}, passer id: {}, catcher "
                       "id: {}, pass type: {} ]",
                       startTime, endTime, Point(startPosition), Point(endPosition), passerId, catcherId,
                       NameOf(passType));
}

// The switch has no default, which lets a compiler warn when a new action type is not handled. The
// 0 after it is reached only by a value outside the listed types, and cannot be told from a real
// start at 0.
float BallAction::GetStartTime() const {
    switch (ballActionType) {
    case BallActionType::Dribble:
        return dribble.startTime;
    case BallActionType::Prepass:
    case BallActionType::Pass:
        return pass.startTime;
    case BallActionType::Shoot:
        return shoot.startTime;
    }
    return 0;
}

float BallAction::GetEndTime() const {
    switch (ballActionType) {
    case BallActionType::Dribble:
        return dribble.endTime;
    case BallActionType::Prepass:
    case BallActionType::Pass:
        return pass.endTime;
    case BallActionType::Shoot:
        return shoot.endTime;
    }
    return 0;
}

// The fallback is the origin, itself a possible position, so it does not work as a sign of
// failure.
Vector3 BallAction::GetStartPosition() const {
    switch (ballActionType) {
    case BallActionType::Dribble:
        return dribble.startPosition;
    case BallActionType::Prepass:
    case BallActionType::Pass:
        return pass.startPosition;
    case BallActionType::Shoot:
        return shoot.startPoint;
    }
    return Vector3::zero();
}

// Who has the ball at the start of the action: for a pass this is the passer, not the catcher. The
// fallback is -1 rather than 0, unlike in the time getters.
int BallAction::GetBallHandler() const {
    switch (ballActionType) {
    case BallActionType::Dribble:
        return dribble.dribbler;
    case BallActionType::Prepass:
    case BallActionType::Pass:
        return pass.passerId;
    case BallActionType::Shoot:
        return shoot.shooterId;
    }
    return -1;
}

// The record's text brings its own brackets, so a shot reads as an outer pair holding the type and
// then the inner pair with the details.
std::string BallAction::ToString() const {
    std::string text = "[ Ball action type: " + NameOf(ballActionType);
    switch (ballActionType) {
    case BallActionType::Shoot:
        return text + ", Shoot: " + shoot.ToString() + " ]";
    case BallActionType::Pass:
        return text + ", Pass: " + pass.ToString() + " ]";
    case BallActionType::Dribble:
        return text + ", Dribble: " + dribble.ToString() + " ]";
    default:
        return text;
    }
}

}
