#pragma once

#include "match/cutscenes/camera/camera_move_action.h"
#include "platform/runtime/collections/dictionary.h"
#include "platform/runtime/collections/list.h"
#include "platform/runtime/object.h"

namespace qx {

/// The match camera's constants: metres in match-scene world coordinates (x across the pitch, y up, z along it, goal
/// lines at z = ±55), degrees, real seconds and metres a second. Nothing changes them.
class REFLECT CameraParameters {
public:
    // Fields of view and view widths.
    static constexpr float defaultFieldOfView = 27;
    static constexpr float manualOperateDestFov = 50;
    static constexpr float baseFieldOfView = 45;
    /// Every field of view computed from a view width or height lies between these.
    static constexpr float minFov = 2;
    static constexpr float maxFov = 60;
    /// View width at the look-at point of the close framings.
    static constexpr float closeShotCameraWidth = 10;
    static constexpr float CloseUpCameraDefaultFov = 6;

    // Goals and spots.
    static constexpr Engine::Vector3 gate1{0, 1.4f, -55};
    static constexpr Engine::Vector3 gate2{0, 1.4f, 55};
    static constexpr Engine::Vector3 penaltyKickPosition1{0, 0, -44};
    static constexpr Engine::Vector3 penaltyKickPosition2{0, 0, 44};
    static constexpr float beamHeight = 2.44f;
    /// Half the distance between the posts.
    static constexpr float goalWidth = 3.66f;
    /// "center", "westPole" and "eastPole" of each goal.
    VALUE static Dictionary<std::string, Engine::Vector3> northGate();
    VALUE static Dictionary<std::string, Engine::Vector3> southGate();

    // Broadcast positioning.
    static constexpr Engine::Vector3 mainBroadcastSpot{-40, 12, 0};
    static constexpr float standardXDistance = 45;
    static constexpr float xDistanceTolerance = 2;
    static constexpr float minXValue = -55;
    static constexpr float maxZOffset = 25;
    static constexpr float responseZOffset = 10;
    static constexpr float lookAtMinXValue = -23;
    static constexpr float lookAtMaxXValue = 23;

    // Follow and de-follow.
    static constexpr float cameraDefollowDistanceBehind = 20;
    static constexpr float cameraDefollowHeightBehind = 10;
    static constexpr float cameraDefollowMoveDuration = 1;

    // Side spots.
    static constexpr float nearSideCameraPositionX = 41;
    static constexpr float nearSideCameraPositionY = 1;
    static constexpr float sideCameraEnterX = 27;
    static constexpr float sideSpotCoolDown = 10;
    static constexpr float sideSpotEnterTransitionPass = 0.2f;
    static constexpr float sideSpotEnterPercent = 0.5f;
    static constexpr float sideSpotExitTransition = 0.2f;
    static constexpr float nearSideCameraViewHeight = 5;
    static constexpr float sideCameraLookAtLerpSpeed = 5;

    // The replay cameras' start values.
    static constexpr float Camera22YardStartPositionX = -61;
    static constexpr float Camera22YardStartPositionY = 18;
    static constexpr float Camera22YardStartPositionZ = 38.5f;
    static constexpr float Camera22YardLookAtMinX = -20;
    static constexpr float Camera22YardLookAtMaxX = 0;
    static constexpr float Camera22YardLookAtMinZ = -38.5f;
    static constexpr float Camera22YardLookAtMaxZ = 38.5f;
    static constexpr float Camera22YardStartFov = 20;
    static constexpr float Camera22YardLookAtLerpSpeed = 25;
    static constexpr float Camera22YardCloseUpLookAtDiffZ = 5;
    static constexpr float Camera22YardCloseUpFov = 12;
    static constexpr float CameraHalfwayCloseUpStartPositionX = 10;
    static constexpr float CameraHalfwayCloseUpStartPositionY = 1;
    static constexpr float CameraHalfwayCloseUpStartPositionZ = 0;
    static constexpr float CameraHalfwayCloseUpStartPositionY_CenterDirect = 0.6f;
    static constexpr float CameraHalfwayCloseUpStartPositionMinX = -20;
    static constexpr float CameraHalfwayCloseUpStartPositionMaxX = 20;
    static constexpr float CameraHalfwayCloseUpStartFov_Penalty = 4;
    static constexpr float CameraMainSpotCloseUpLookAtLerpSpeed = 40;
    static constexpr float CameraLowBehindGoalStartPositionX = -9;
    static constexpr float CameraLowBehindGoalStartPositionY = 1;
    static constexpr float CameraLowBehindGoalStartPositionZ = 59;
    static constexpr float CameraLowBehindGoalEndFov = 22;
    static constexpr float CameraHighBehindGoalStartPositionY = 11;
    static constexpr float CameraHighBehindGoalStartPositionZ = 65;
    static constexpr float CameraHighBehindGoalStartPositionY_CenterDirect = 12;
    static constexpr float CameraHighBehindGoalStartPositionZ_CenterDirect = 75;
    static constexpr float CameraHighBehindGoalStartLookAtZ = 41;
    static constexpr float CameraHighBehindGoalStartFov = 27;
    static constexpr float CameraRopewayStartPositionY_Normal = 12;
    static constexpr float CameraRopewayStartPositionY_CenterDirect = 6;
    static constexpr float CameraRopewayStartPositionY_Penalty = 8;
    static constexpr float CameraRopewayStartPositionZ_Penalty = 34;
    static constexpr float CameraRopewayPositionDiffZ = 6;
    static constexpr float CameraRopewayPositionMinZ = -33;
    static constexpr float CameraRopewayPositionMaxZ = 33;
    static constexpr float CameraRopewayStartFovViewWidth_Penalty = 32;
    static constexpr float CameraRopewayEndFovViewWidth_Penalty = 12;
    static constexpr float CameraHotheadPositionMaxX = 0.5f;
    static constexpr float CameraHotheadStartPositionY = 4;
    static constexpr float CameraHotheadPositionMinY = 2;
    static constexpr float CameraHotheadPositionMaxY = 4;
    static constexpr float CameraHotheadPositionMinZ = 57;
    static constexpr float CameraHotheadPositionMaxZ = 59;
    static constexpr float CameraHotheadEndPositionY_Penalty = 1;
    static constexpr float CamearHotheadStartFov_Penalty = 50;
    static constexpr float CamearHotheadStartFov_Normal = 40;
    static constexpr float CameraMiniStartPositionX = 0.5f;
    static constexpr float CameraMiniStartPositionY = 1.55f;
    static constexpr float CameraMiniStartPositionZ = 57.4f;
    static constexpr float CameraMiniStartFov = 50;
    static constexpr float CameraCornerPositionX = 40;
    static constexpr float CameraCornerPositionY = 5;
    static constexpr float CameraCornerPositionZ = 57;
    static constexpr float CameraCornerFov = 12;

    // The save camera.
    static constexpr float saveOperationCameraZDelta = 2.6f;
    static constexpr float saveOperationCameraHeight = 1.25f;
    static constexpr float saveOperationCameraXLimit = 1.83f;
    static constexpr float saveOperationFov = 60;
    static constexpr float saveOperationRestoreTime = 2;

    /// Sequences of moves, a row each, played in column order: the opening before the first kick-off and the view
    /// after the final whistle. The moves are shared, and queued as they are every time: nobody may change them.
    VALUE static Array<Array<Ref<CameraMoveAction>>> firstKickOffCameraMoveActions();
    VALUE static Array<Array<Ref<CameraMoveAction>>> gameOverCameraMoveActions();
};

}
