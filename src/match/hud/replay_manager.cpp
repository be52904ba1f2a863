/*
 * Keeps two independent flags, one for replays and one for the team logo, while the recording
 * calls give fixed answers.
 */
#include "match/hud/replay_manager.h"

#include "platform/runtime/threads/kept.h"

namespace qx {

void ReplayManager::EnableReplay() {
    PATCHABLE_STATIC();
    replayEnabled = true;
}

void ReplayManager::DisableReplay() {
    PATCHABLE_STATIC();
    replayEnabled = false;
}

bool ReplayManager::IsReplayEnabled() {
    PATCHABLE_STATIC();
    return replayEnabled;
}

// Stays false even after EnableReplay: the flag tells what was asked for, not what can be done.
bool ReplayManager::IsReplayAvailable() {
    PATCHABLE_STATIC();
    return false;
}

bool ReplayManager::StartRecording() {
    PATCHABLE_STATIC();
    return false;
}

bool ReplayManager::StopRecording() {
    PATCHABLE_STATIC();
    return false;
}

bool ReplayManager::Preview() {
    PATCHABLE_STATIC();
    return false;
}

bool ReplayManager::IsRecordingAvailable() {
    PATCHABLE_STATIC();
    return false;
}

// Returns a reference to the one stored flag, so the setter writes through it and the getter sees
// the change.
bool& TeamLogoReplaySet::isShowReplayLogo() {
    static bool isShow = true;
    return isShow;
}

void TeamLogoReplaySet::SetIsShowReplayLogo(bool isShow) {
    PATCHABLE_STATIC(isShow);
    isShowReplayLogo() = isShow;
}

bool TeamLogoReplaySet::GetIsShowReplayLogo() {
    PATCHABLE_STATIC();
    return isShowReplayLogo();
}

}
