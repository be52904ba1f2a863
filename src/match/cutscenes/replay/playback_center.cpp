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

}
