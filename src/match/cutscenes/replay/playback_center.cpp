#include "match/cutscenes/replay/playback_center.h"

#include "match/host/singletons.h"

namespace qx {

Ref<PlaybackCenter> PlaybackCenter::GetInstance() {
    return ProcessSingleton<PlaybackCenter>::Get();
}

void PlaybackCenter::Destroy() {
    ProcessSingleton<PlaybackCenter>::Drop();
}

bool PlaybackCenter::InPlaybackMode() {
    return false;
}

bool PlaybackCenter::IsPlaybackEnabled() {
    return false;
}

void PlaybackCenter::StopPlayback() {}

void PlaybackCenter::SkipPlayback() {}

void PlaybackCenter::ResetOnGameRetry() {}

void PlaybackCenter::RecordBallAction(const BallAction& action) {
    constexpr float bufferLength = 5;
    recordedBallActions.push_back(action);
    while (recordedBallActions.front().GetStartTime() < action.GetStartTime() - bufferLength)
        recordedBallActions.pop_front();
}

void PlaybackCenter::UpdateRecordedShootResult(Entity::ShootResult shootResult) {
    for (auto action = recordedBallActions.rbegin(); action != recordedBallActions.rend(); ++action)
        if (action->ballActionType == BallAction::BallActionType::Shoot) {
            action->shoot.shootResult = shootResult;
            return;
        }
}

bool PlaybackCenter::InRecordMode() {
    return mode == WorkMode::Record;
}

void PlaybackCenter::StartRecording(float, float, Entity::MatchEventType, const Array<int>&) {}

void PlaybackCenter::StopRecording(const Entity::MatchKeyFrame&) {}

bool PlaybackCenter::StartPlayback() {
    return false;
}

}
