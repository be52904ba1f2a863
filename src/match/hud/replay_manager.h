#pragma once

#include "platform/runtime/patch.h"

namespace qx {

/// The switch for screen recording of the highlights. Recording is not available on this platform, so every
/// recording operation reports false and does nothing. Main thread only.
class REFLECT PATCHED ReplayManager {
public:
    static void EnableReplay();
    static void DisableReplay();
    static bool IsReplayEnabled();
    static bool IsReplayAvailable();
    static bool StartRecording();
    static bool StopRecording();
    static bool Preview();
    static bool IsRecordingAvailable();

    /// False until the HUD or the settlement's recording switch enables it. Main thread only.
    static inline bool replayEnabled = false;
};

/// Whether the team logo shows during replays; true until the scripts change it. Main thread only.
class REFLECT PATCHED TeamLogoReplaySet {
public:
    static void SetIsShowReplayLogo(bool isShow);
    static bool GetIsShowReplayLogo();

private:
    HIDDEN static bool& isShowReplayLogo();
};

}
