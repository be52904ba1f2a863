#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/object.h"

namespace qx {

/// What the match camera is filming: normal play and the manual views run its own steps, a replay the replay's.
enum class REFLECT CameraScene : int32_t { NormalMatch = 0, ManualOperate = 1, Playback = 2 };

/// Where the match camera stands. Special is any set-piece, shot or save framing.
enum class REFLECT BroadcastSpot : int32_t {
    MainSpot = 0,
    NearSideSpot = 1,
    FarSideSpot = 2,
    BaseLineSpot = 3,
    Special = 4
};

/// One queued camera move of the container and of the point it looks at. Times are real seconds. An interpolated
/// move runs in a straight line over `Time`; a smoothed one damps towards its destination with `Time` as its
/// smoothing time. Either way the next queued move may start once `Time` has passed.
class REFLECT CameraMoveAction final : public Object {
public:
    CameraMoveAction() = default;
    CameraMoveAction(Engine::Vector3 originPos, Engine::Vector3 destPos, Engine::Vector3 originLookAtPos,
                     Engine::Vector3 destLookAtPos, float time, float rotationSpeed, float fov, bool isLerpMove = false)
        : OriginPos(originPos), DestPos(destPos), OriginLookAtPos(originLookAtPos), DestLookAtPos(destLookAtPos),
          Time(time), RotationSpeed(rotationSpeed), Fov(fov), IsLerpMove(isLerpMove) {}

    Engine::Vector3 OriginPos;
    Engine::Vector3 DestPos;
    Engine::Vector3 OriginLookAtPos;
    Engine::Vector3 DestLookAtPos;
    float Time = 0;
    /// Degrees a second of roll about the line of sight.
    float RotationSpeed = 0;
    /// Set when the move starts.
    float Fov = 0;
    bool IsLerpMove = false;
};

/// A camera setting: a spot with its position, look-at point and field of view.
class REFLECT CameraMoveParameter final : public Object {
public:
    CameraMoveParameter() = default;
    CameraMoveParameter(BroadcastSpot broadcast, Engine::Vector3 initCameraPos, Engine::Vector3 initLookAt, float fov)
        : Broadcast(broadcast), InitCameraPos(initCameraPos), InitLookAt(initLookAt), Fov(fov) {}

    BroadcastSpot Broadcast = BroadcastSpot::MainSpot;
    Engine::Vector3 InitCameraPos;
    Engine::Vector3 InitLookAt;
    float Fov = 0;
};

}
