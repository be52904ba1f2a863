#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Records the last seconds of play and replays goals from them, for the whole process. Main thread only.
class REFLECT PlaybackCenter final : public Object {
public:
    /// Made on first use.
    static Ref<PlaybackCenter> GetInstance();
    /// The next GetInstance makes a fresh one.
    static void Destroy();

    /// A replay is playing.
    bool InPlaybackMode();
    /// The current hub's playbackEnabled; false without a hub.
    bool IsPlaybackEnabled();
    /// Ends the current pass of the replay, which may loop the clip or stop after a short delay.
    void StopPlayback();
    /// Stops the running replay after half a second, unless skipping is disabled; then disables further skips.
    void SkipPlayback();
    /// Resets the highlights, disables skipping and goes back to idle.
    void ResetOnGameRetry();
};

}
