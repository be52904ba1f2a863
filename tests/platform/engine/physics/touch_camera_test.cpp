/*
 * Drives a touch camera with injected touches and checks what it picks, how it pans and how it
 * zooms. The fixture puts the camera before a ball and binds a listener to the picked event by
 * method name, as a scene would. Touches are injected for a frame to deliver, so each step of a
 * gesture is followed by a run of frames before its effect is read. World points are projected to
 * the screen to know where a finger has to go.
 */
#include "physics_fixture.h"
#include "pick_listener.h"
#include "platform/engine/input/input.h"
#include "platform/engine/physics/cloth.h"
#include "platform/engine/physics/touch_camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_manager.h"
#include "support/frames.h"

namespace qx::Engine {
namespace {

using namespace Testing;

/// A camera ten metres in front of a ball, on a screen of 640 by 360 pixels.
class TouchCameras : public EmptyScene {
protected:
    void SetUp() override {
        // Start without fingers, whatever came before.
        wasMultiTouch = std::exchange(Input::multiTouchEnabled, true);
        for (const Touch& touch : Input::touches())
            Input::InjectTouch(touch.fingerId, TouchPhase::Ended, touch.position);
        RunFrames(2);
        width = Screen::width();
        height = Screen::height();
        fullScreen = Screen::fullScreen();
        Screen::SetResolution(640, 360, false);
        const auto eye = New<SceneObject>("Eye");
        eye->transform()->position({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        touchCamera = eye->AddComponent<TouchCamera>();
        ball = New<SceneObject>("Ball");
        // Off the centre of the view, so the ball is hit only if the touched position really
        // steers the ray.
        ball->transform()->position({1, 1, 0});
        ball->AddComponent<SphereCollider>();
        listener = New<SceneObject>("Listener")->AddComponent<Fixtures::PickListener>();
        const auto call = New<UI::PersistentCall>();
        // The call names the object and a method, not the component; OnPickItem is found on the
        // listener among the object's components.
        call->target = listener->sceneObject();
        call->methodName = "OnPickItem";
        touchCamera->onItemPicked->persistentCalls.Add(call);
    }
    void TearDown() override {
        RunFrames();
        EmptyScene::TearDown();
        // Screen size and touch setting outlive the scene, so they are put back even though its
        // objects are gone.
        Screen::SetResolution(width, height, fullScreen);
        Input::multiTouchEnabled = wasMultiTouch;
    }

    Vector2 OnScreen(Vector3 point) const {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        // Drops the depth, as touches have only x and y.
        return {screen.x, screen.y};
    }

    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool wasMultiTouch = true;
    Ref<Camera> camera;
    Ref<TouchCamera> touchCamera;
    Ref<SceneObject> ball;
    Ref<Fixtures::PickListener> listener;
};

TEST_F(TouchCameras, ATapRaisesTheItemPickedEventWithTheHit) {
    std::vector<RaycastHit> heard;
    // This second listener, added from code, has to hear the same tap as the one bound by name.
    touchCamera->onItemPicked->AddListener([&](const RaycastHit& hit) { heard.push_back(hit); });
    const Vector2 drawnAt = OnScreen({1, 1, 0});
    Input::InjectTouch(0, TouchPhase::Began, drawnAt);
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Moved, drawnAt + Vector2(3, 0));
    // The finger lifts in the same frame as it moves, 3 pixels from where it began, and that still
    // counts as a tap.
    Input::InjectTouch(0, TouchPhase::Ended, drawnAt + Vector2(3, 0));
    RunFrames();
    EXPECT_EQ(listener->picked, std::vector<std::string>{"Ball"});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].collider, ball->GetComponent<SphereCollider>());
    EXPECT_NEAR(heard[0].point.z, -0.5f, 0.1f);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, -10)) << "a tap does not pan";

    // A tap beside the ball, one held too long, and one on a layer that the camera does not see pick nothing.
    Input::InjectTouch(0, TouchPhase::Began, OnScreen({-2, -2, 0}));
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Ended, OnScreen({-2, -2, 0}));
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Began, drawnAt);
    // The finger stays down for 20 frames without moving, so time alone must rule the tap out.
    RunFrames(20);
    Input::InjectTouch(0, TouchPhase::Ended, drawnAt);
    RunFrames();
    // ~1 clears the bit of layer 0, the ball's, so the same tap as at the start now finds nothing.
    camera->cullingMask = ~1;
    Input::InjectTouch(0, TouchPhase::Began, drawnAt);
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Ended, drawnAt);
    RunFrames();
    // The single hit is the one from the first tap; any of the three later ones would have added
    // another.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TouchCameras, OneFingerDragsThePictureAndTwoPinchToZoom) {
    const Vector2 start = OnScreen({0, 0, 0});
    Input::InjectTouch(0, TouchPhase::Began, start);
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Moved, start + Vector2(40, 0));
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Moved, start + Vector2(80, -20));
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Ended, start + Vector2(80, -20));
    RunFrames();
    // What lies at the focus distance stays under the finger, and a drag picks nothing.
    EXPECT_LT(Vector2::Distance(OnScreen({0, 0, 0}), start + Vector2(80, -20)), 0.5f);
    EXPECT_TRUE(listener->picked.empty());

    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    // The fingers start 100 pixels apart and end at 150. The field of view shrinks by that ratio,
    // from 60 to 60 * 100 / 150 = 40.
    Input::InjectTouch(1, TouchPhase::Began, {200, 100});
    RunFrames();
    Input::InjectTouch(1, TouchPhase::Moved, {250, 100});
    RunFrames();
    EXPECT_NEAR(camera->fieldOfView, 40, 1e-3f);
    // At 1900 pixels apart the ratio would ask for about 3 degrees, so the value stops exactly at
    // the minimum.
    Input::InjectTouch(1, TouchPhase::Moved, {2000, 100});
    RunFrames();
    EXPECT_EQ(camera->fieldOfView, touchCamera->minFieldOfView);
    Input::InjectTouch(0, TouchPhase::Ended, {100, 100});
    Input::InjectTouch(1, TouchPhase::Ended, {2000, 100});
    RunFrames();
    // Lifting both fingers ends the pinch without being taken for a tap.
    EXPECT_TRUE(listener->picked.empty());
}

TEST_F(TouchCameras, AScenesPickedEventCallsWhatTheSceneBindsToIt) {
    constexpr const char* scene = R"({"objects": [
        {"name": "Eye", "components": [{"type": "Engine.Transform", "localPosition": [0, 0, -10]},
            {"type": "Engine.Camera"},
            {"type": "Engine.TouchCamera", "tapMaxMove": 4, "pickLayers": 1,
             "onItemPicked": {"persistentCalls": [{"target": "#Listener", "methodName": "OnPickItem"}]}}]},
        {"name": "Ball", "components": [{"type": "Engine.SphereCollider", "center": [0, 0, 1], "radius": 1},
            {"type": "Engine.Cloth", "sphereColliders": ["#Ball"], "coefficients": [0, 0.5]}]},
        {"name": "Listener", "components": [{"type": "Fixtures.PickListener"}]}]})";
    // Loading in Single mode replaces the fixture's objects, so the names looked up below belong
    // to the loaded scene.
    SceneManager::LoadSceneNow("picking", {"picking.vantel", scene}, LoadSceneMode::Single);
    const Ref<TouchCamera> loaded = SceneObject::Find("Eye")->GetComponent<TouchCamera>();
    EXPECT_EQ(loaded->tapMaxMove, 4);
    // The scene names no target camera: the touch camera takes the one on its own object.
    EXPECT_EQ(loaded->targetCamera, loaded->GetComponent<Camera>());
    const Ref<Cloth> cloth = SceneObject::Find("Ball")->GetComponent<Cloth>();
    EXPECT_EQ(cloth->coefficients.Count(), 2);
    // "#Ball" refers to the object by name, and the list receives that object's sphere collider.
    EXPECT_EQ(cloth->sphereColliders.Count(), 1);
    RunFrames();
    // The middle of the 640 by 360 screen looks straight along z, where the ball lies.
    EXPECT_TRUE(loaded->Pick({320, 180}));
    EXPECT_EQ(SceneObject::Find("Listener")->GetComponent<Fixtures::PickListener>()->picked,
              std::vector<std::string>{"Ball"});
    // pickLayers is 1, which is layer 0 alone, so the ball on layer 3 can no longer be picked.
    SceneObject::Find("Ball")->layer(3);
    EXPECT_FALSE(loaded->Pick({320, 180}));
}

}
}
