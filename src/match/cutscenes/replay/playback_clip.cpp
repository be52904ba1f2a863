/*
 * Answers questions about one recorded goal and cuts a shorter replay out of it. The shot queries
 * go through Shot(), which yields null when shootIdx is out of range, and they then fall back to
 * neutral values. IndexBallActions must run before DecideClipType, which needs the indexes when
 * StartEvent is none of its set pieces. AllowPlaybackShortVersion relies on the decided type, and
 * CloneClipAfterTime moves indexes and athlete progress to the new start.
 */
#include "match/cutscenes/replay/playback_clip.h"

#include "match/animation/animator/runtime_animation_clip_loader.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/players/action_reads.h"
#include "match/host/hub/game_hub.h"

#include <cmath>

namespace qx {

using Engine::Vector3;
using ActType = BallAction::BallActionType;

// The pointer leads into ballActions, so it must not be kept across a change to that vector.
const BallShoot* PlaybackClip::Shot() const {
    if (shootIdx < 0 || shootIdx >= static_cast<int>(ballActions.size()))
        return nullptr;
    return &ballActions[shootIdx].shoot;
}

int PlaybackClip::Shooter() const {
    const BallShoot* shot = Shot();
    return shot ? shot->shooterId : -1;
}

float PlaybackClip::ShootStartTime() const {
    const BallShoot* shot = Shot();
    return shot ? shot->startTime : 0;
}

float PlaybackClip::ShootEndTime() const {
    const BallShoot* shot = Shot();
    return shot ? shot->endTime : 0;
}

Vector3 PlaybackClip::ShootStartPosition() const {
    const BallShoot* shot = Shot();
    return shot ? shot->startPoint : Vector3();
}

Vector3 PlaybackClip::ShootEndPosition() const {
    const BallShoot* shot = Shot();
    return shot ? shot->endPoint : Vector3();
}

// The sign of z picks the half, and 0 counts as positive: a shot from z = -38 gives (0, 0, -44).
Vector3 PlaybackClip::PenaltyKickPosition() const {
    return ShootStartPosition().z >= 0 ? Vector3(0, 0, 44) : Vector3(0, 0, -44);
}

Vector3 PlaybackClip::TargetGate() const {
    return ShootEndPosition().z >= 0 ? Vector3(0, 0, 55) : Vector3(0, 0, -55);
}

Vector3 PlaybackClip::BallResetPosition() const {
    return ballActions.empty() ? Vector3() : ballActions.front().GetStartPosition();
}

int PlaybackClip::BallResetHandler() const {
    return ballActions.empty() ? -1 : ballActions.front().GetBallHandler();
}

// Measured from StartTime, not from the first ball action: StartTime 100 and a last action ending
// at 112.5 give 12.5.
float PlaybackClip::ClipLength() const {
    return ballActions.empty() ? 0 : ballActions.back().GetEndTime() - StartTime;
}

// Without the test on lastPassIdx, no pass (-1) and a shot at index 0 would match. A pass at 3 and
// a shot at 4 count; with another ball action between them the shot is at 5 and they do not.
bool PlaybackClip::IsNonstopShoot() const {
    // Scripts may set the indexes: one outside the ball actions counts as none.
    return lastPassIdx >= 0 && Shot() != nullptr && shootIdx == lastPassIdx + 1;
}

bool PlaybackClip::IsValidClip() const {
    return !ballActions.empty() && Shot() != nullptr;
}

// Later entries overwrite earlier ones, so the last of each kind wins. A pass that is not an
// actual pass sets no index but still separates its neighbours for IsNonstopShoot.
void PlaybackClip::IndexBallActions() {
    shootIdx = lastPassIdx = -1;
    for (int index = 0; index < static_cast<int>(ballActions.size()); ++index) {
        const BallAction& action = ballActions[index];
        if (action.ballActionType == ActType::Shoot)
            shootIdx = index;
        else if (action.ballActionType == ActType::Pass && action.pass.IsActualPass())
            lastPassIdx = index;
    }
}

void PlaybackClip::DecideClipType() {
    using Event = Entity::MatchEventType;
    switch (StartEvent) {
    case Event::PenaltyKick:
        ClipType = PlaybackClipType::Goal_Penalty;
        return;
    case Event::CenterDirectFreeKick:
        ClipType = PlaybackClipType::Goal_CenterDirectFreeKick;
        return;
    case Event::WingDirectFreeKick:
        ClipType = PlaybackClipType::Goal_WingDirectFreeKick;
        return;
    case Event::IndirectFreeKick:
        ClipType = PlaybackClipType::Goal_IndierecFreeKick;
        return;
    case Event::GoalKick:
        ClipType = PlaybackClipType::Goal_GoalKick;
        return;
    case Event::CornerKick:
        ClipType = PlaybackClipType::Goal_CornerKick;
        return;
    case Event::PenaltyShootOutKick:
        ClipType = PlaybackClipType::Goal_PenaltyShootOut;
        return;
    default:
        break;
    }
    // IsNonstopShoot has to come first: it proves that lastPassIdx is in range before it is used
    // here.
    const bool fromKeeper = IsNonstopShoot() && GameHub::IsGoalKeeper(ballActions[lastPassIdx].pass.passerId);
    ClipType = fromKeeper ? PlaybackClipType::Goal_IndierecFreeKick : PlaybackClipType::Goal_Ordinary;
}

// Sets newStartTime on every path, to StartTime when it returns false. With shootIdx 3 it is the
// start of action 2.
bool PlaybackClip::AllowPlaybackShortVersion(float& newStartTime) const {
    newStartTime = StartTime;
    if (ClipType != PlaybackClipType::Goal_Ordinary || shootIdx <= 0 || !Shot())
        return false;
    newStartTime = ballActions[shootIdx - 1].GetStartTime();
    return true;
}

// `time` is a reading of the clock that the action's start uses: start 10, clip length 2 and
// `time` 11.5 give 0.75. Nothing is clamped, so 15 gives 2.5 and a time before the start a
// negative value.
float PlaybackClip::NormalizedTimeAt(const Entity::Action& action, float time) {
    if (action.NameHash() == 0)
        return 0;
    AnimationClipAttribute clip;
    // A state that the table lacks is logged by the look-up; its replay starts at the beginning.
    if (!RuntimeAnimationClipLoader::GetInstance()->GetBaseLayerClipAttribute(action.NameHash(), clip))
        return 0;
    const float length = clip.totalTime();
    const float fraction = length > 0 ? (time - ActionReads::StartTime(action)) / length : 0;
    return std::isfinite(fraction) ? fraction : 0;
}

PlaybackClip PlaybackClip::CloneClipAfterTime(float startTime) const {
    PlaybackClip copy;
    copy.ClipType = ClipType;
    copy.StartEvent = StartEvent;
    copy.toAthleteIdArray = toAthleteIdArray;
    size_t first = 0;
    // Counts on ball actions being in order of their start.
    while (first < ballActions.size() && ActionUtils::CmpF(ballActions[first].GetStartTime(), startTime) < 0)
        ++first;
    copy.ballActions.assign(ballActions.begin() + static_cast<std::ptrdiff_t>(first), ballActions.end());
    // The first kept ball action sets the start: asked for 20 when it begins at 20.4, the athletes
    // are aligned to 20.4 too.
    copy.StartTime = copy.ballActions.empty() ? startTime : copy.ballActions.front().GetStartTime();
    // With 3 actions dropped, index 5 becomes 2, while 2 and -1 both become -1.
    const auto shifted = [&](int index) {
        return index >= static_cast<int>(first) ? index - static_cast<int>(first) : -1;
    };
    copy.shootIdx = shifted(shootIdx);
    copy.lastPassIdx = shifted(lastPassIdx);

    const float from = copy.StartTime;
    for (int athlete = 0; athlete < AthleteCount; ++athlete) {
        // The start action and the later ones, in order: the last that has begun by `from` is in progress then.
        const std::vector<Entity::Action>& later = actions[athlete];
        const Entity::Action* current = nullptr;
        if (ActionReads::StartTime(startActions[athlete]) <= from)
            current = &startActions[athlete];
        size_t kept = 0;
        while (kept < later.size() && ActionReads::StartTime(later[kept]) <= from)
            current = &later[kept++];
        if (current) {
            copy.startActions[athlete] = *current;
            copy.startNormalizedTime[athlete] = NormalizedTimeAt(*current, from);
        } else if (kept < later.size()) {
            copy.startActions[athlete] = later[kept++];
            copy.startNormalizedTime[athlete] = 0;
        } else {
            copy.startActions[athlete] = startActions[athlete];
            copy.startNormalizedTime[athlete] = 0;
        }
        copy.actions[athlete].assign(later.begin() + static_cast<std::ptrdiff_t>(kept), later.end());
        for (const Entity::Frame& frame : frames[athlete])
            if (frame.Time() >= from)
                copy.frames[athlete].push_back(frame);
    }
    return copy;
}

}
