/*
 * Declares the starting presets for replay cameras, grouped by ordinary goal, penalty, central
 * free kick, corner and goal kick, with two small helpers that they share. They have the shape of
 * CameraInitializer, so a caller can hold them as interchangeable candidates and call one with the
 * clip and pass number. The class has no state, and calls need no particular order.
 */
#pragma once

#include "match/cutscenes/replay/camera_playback_ctrl.h"

namespace qx {

/// Where each kind of replay camera starts, by goal type; pure functions of the clip. The pass number is part of
/// every preset's shape, and none of them uses it. Signs count 0 as positive.
class REFLECT CameraPlaybackInitializer {
public:
    // The end of the pitch comes from the shot's end here, and from the target gate or the ball's
    // reset position in some other presets. A clip needs these on the same side for its cameras to
    // agree.
    static PlaybackCameraStart Normal_22Yard_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_High_Behind_Goal_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_Ropeway_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_Hothead_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_Corner_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_Main_Spot_Close_Up_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_Mini_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_22Yard_Close_Up_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_Low_Behind_Goal_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Normal_Halfway_Close_Up_Camera_Init(const PlaybackClip& clip, int playbackTimes);

    // The ropeway preset fits its field of view to the distance from the ball, while the other two
    // penalty presets use fixed values.
    static PlaybackCameraStart Penalty_Kick_Ropway_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Penalty_Kick_Hothead_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Penalty_Kick_Halfway_Close_Up_Camera_Init(const PlaybackClip& clip, int playbackTimes);

    static PlaybackCameraStart Center_Direct_Free_Kick_Ropway_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Center_Direct_Free_Kick_High_Behind_Goal_Camera_Init(const PlaybackClip& clip,
                                                                                    int playbackTimes);
    // Reads the opposing goalkeeper's position from the hub at the time of the call, so the same
    // clip can give another result once the goalkeeper has moved.
    static PlaybackCameraStart Center_Direct_Free_Kick_Hothead_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Center_Direct_Free_Kick_Mini_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Center_Direct_Free_Kick_Halfway_Close_Up_Camera_Init(const PlaybackClip& clip,
                                                                                    int playbackTimes);
    static PlaybackCameraStart Center_Direct_Free_Kick_Low_Behind_Goal_Camera_Init(const PlaybackClip& clip,
                                                                                   int playbackTimes);

    // The two corner presets differ in how far along the pitch the camera stands: 45 here and 20
    // in the second.
    static PlaybackCameraStart Corner_Kick_Init1(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Corner_Kick_Init2(const PlaybackClip& clip, int playbackTimes);

    static PlaybackCameraStart Goal_Kick_High_Behind_Goal_Camera_Init(const PlaybackClip& clip, int playbackTimes);
    static PlaybackCameraStart Goal_Kick_Main_Spot_Camera_Init(const PlaybackClip& clip, int playbackTimes);

    /// The match camera's width over height; 16:9 without one.
    static float Aspect();
    /// +1 for a value of 0 or more, else -1.
    static float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
};

}
