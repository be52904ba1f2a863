/*
 * Takes in the records of live play and, when recording stops at the kick-off after a goal, turns
 * them into a clip for the highlights. StartRecording opens a new window and voids the old clip,
 * the Record calls pass records on to the recorder, and StopRecording closes the window.
 * PrepareClip builds at most once per window, so the highlights and the replay that follows use
 * the same clip.
 */
#include "match/cutscenes/replay/playback_center.h"

#include "foundation/logging/glog.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/models/match_info_model.h"

namespace qx {

using Entity::MatchEventType;

// The plain pointer is taken from the handle, so the handle must stay declared before it and keep
// the same recorder for life.
PlaybackCenter::PlaybackCenter() : recorderHandle(New<PlaybackRecorder>()), recorderView(&*recorderHandle) {}

Ref<PlaybackCenter> PlaybackCenter::GetInstance() {
    return ProcessSingleton<PlaybackCenter>::Get();
}

void PlaybackCenter::Destroy() {
    ProcessSingleton<PlaybackCenter>::Drop();
}

bool PlaybackCenter::InRecordMode() {
    return mode == WorkMode::Record;
}

bool PlaybackCenter::InPlaybackMode() {
    return mode == WorkMode::Playback;
}

bool PlaybackCenter::IsPlaybackEnabled() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->playbackEnabled;
}

void PlaybackCenter::StartRecording(float recordStartTime, float bufferLength, MatchEventType startEvent,
                                    const Array<int>& toAthleteIdArray) {
    mode = WorkMode::Record;
    this->startEvent = startEvent;
    isClipReady = false;
    recorderView->StartRecording(recordStartTime, bufferLength, startEvent, toAthleteIdArray);
}

void PlaybackCenter::StopRecording(const Entity::MatchKeyFrame& endMatchFrame) {
    endEvent = endMatchFrame.MatchEvent();
    mode = WorkMode::Idle;
    // Recording is over by now in every case; these exits only leave the clip unbuilt, and a
    // replay can still have PrepareClip build it.
    if (endEvent != MatchEventType::TimedKickOff || recorderView->startEvent == MatchEventType::PenaltyShootOutKick ||
        !TeamStateManager::GetInstance()->InShooting())
        return;
    // A match whose model is not built is no training camp.
    const Ref<CoreGame::UI::Models::MatchInfoModel> model = CoreGame::UI::Models::MatchInfoModel::Built();
    if (model && model->IsTrainingCampMatch())
        return;
    if (PrepareClip())
        MatchHighlightsManager::GetInstance()->SavePlaybackClip(clip);
}

void PlaybackCenter::RecordAction(int playerId, const Entity::Action& action) {
    recorderView->RecordAction(playerId, action);
}

void PlaybackCenter::RecordBallAction(const BallAction& action) {
    recorderView->RecordBallAction(action);
}

void PlaybackCenter::UpdateRecordedShootResult(Entity::ShootResult shootResult) {
    // With no shot in the window the result is dropped.
    if (BallAction* shot = recorderView->LatestShot())
        shot->shoot.shootResult = shootResult;
}

bool PlaybackCenter::PrepareClip() {
    // Building takes the ball actions out of the recorder, so a second build from the same window
    // would lack them. The flag is set even for a clip without a shot, which then fails again
    // without a rebuild.
    if (!isClipReady) {
        clip = recorderView->GetNewPlaybackClip();
        isClipReady = true;
    }
    return clip.IsValidClip();
}

void PlaybackCenter::ResetOnGameRetry() {
    MatchHighlightsManager::GetInstance()->ResetOnGameRetry();
    disableSkipPlayback = true;
    mode = WorkMode::Idle;
    // Delayed steps of a replay that the retry cut short must not touch the new match.
    ++passSerial;
    passEnding = false;
}

}
