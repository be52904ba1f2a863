#pragma once

#include "match/animation/ball/ball_action_executor.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "support/frames.h"

namespace qx::Testing {

/// The match camera under its container, with a ball, as the match scene holds them; no hub, so play runs towards the
/// north goal. The screen is 1280 by 720. The first frame has run, and with it the camera's start.
class MatchCamera : public ::testing::Test {
public:
    void SetUp() override {
        ball->transform()->position({0, 0.11f, 0});
        ball->AddComponent<BallActionExecutor>();
        eye->transform()->parent(container->transform());
        camera = eye->AddComponent<Engine::Camera>();
        camera->nearClipPlane = 0.3f;
        ctrl = eye->AddComponent<CameraCtrl>();
        RunFrames(1);
    }

    Engine::Vector3 Position() const { return container->transform()->position(); }
    Engine::Vector3 Forward() const { return container->transform()->forward(); }
    float Now() const { return Engine::Time::realtimeSinceStartup(); }
    /// The container turned towards the point from where it stands.
    ::testing::AssertionResult LooksAt(Engine::Vector3 point) const {
        const Engine::Vector3 wanted = (point - Position()).normalized();
        if ((Forward() - wanted).magnitude() < 1e-3f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "it looks along " << Forward().ToString() << ", not " << wanted.ToString();
    }
    /// A clean camera: nothing queued, nothing moving.
    void Idle() {
        ctrl->ResetCameraStates();
        RunFrames(1);
    }

    const Ref<Engine::SceneObject> container = New<Engine::SceneObject>("CameraContainer");
    const Ref<Engine::SceneObject> eye = New<Engine::SceneObject>("MainCamera");
    const Ref<Engine::SceneObject> ball = New<Engine::SceneObject>("Ball");
    Ref<Engine::Camera> camera;
    Ref<CameraCtrl> ctrl;
};

inline void ExpectNear(Engine::Vector3 found, Engine::Vector3 wanted, float tolerance = 1e-3f) {
    EXPECT_NEAR(found.x, wanted.x, tolerance) << found.ToString();
    EXPECT_NEAR(found.y, wanted.y, tolerance) << found.ToString();
    EXPECT_NEAR(found.z, wanted.z, tolerance) << found.ToString();
}

}
