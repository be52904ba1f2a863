/*
 * Follows the sample match through four camera views and checks where the camera stands or what it
 * frames. A single test in its own process kicks off, then waits for a corner, for an athlete
 * close to the ball, for open play from the main spot and for a ball near the side line. The steps
 * share one running match, so their order matters. The corner and the main spot come from the
 * match's own camera work, while the shot view and the near side spot are opened by direct calls.
 * Each view leaves a picture and a line of notes.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/startup_sample.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// Adds what the test saw to notes.txt beside the kept pictures.
void Note(const std::string& line) {
    // Without a folder in the environment, or with an empty one, the notes are dropped and the
    // checks run as usual.
    const char* folder = std::getenv("QX_SHOT_DIR");
    if (!folder || !*folder)
        return;
    // Opened to append and closed again for each line, so earlier notes stay, those of an earlier
    // run included.
    std::ofstream(std::filesystem::path(folder) / "notes.txt", std::ios::app) << line << "\n";
}

void ExpectNear(Vector3 found, Vector3 wanted) {
    EXPECT_LT(Vector3::Distance(found, wanted), 1e-3f) << found.ToString();
}

Vector3 Ball() {
    return BallActionExecutor::GetInstance()->GetBallPosition();
}

TEST(SampleCamera, FilmsTheSampleMatchFromItsSpots) {
    Testing::InOwnProcess([&] {
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        ASSERT_TRUE(RunUntil([] { return bool(CameraCtrl::GetInstance()) && bool(GameHub::GetInstance()); }));
        const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
        const Ref<Camera> camera = ctrl->camera;
        ASSERT_TRUE(camera);

        // The corner from the far side: from the main spot, zoomed onto 10 m round the ball as play restarts.
        ASSERT_TRUE(RunUntil([&] {
            return ctrl->broadcastSpot == BroadcastSpot::Special && camera->fieldOfView < 10 && Ball().z > 40;
        }));
        RunFrames(2);
        KeepScreen("corner.png");
        ExpectNear(ctrl->GetCameraContainerPosition(), {-40, 12, 0});
        // The field of view is vertical: twice the distance times the tangent of half the angle is
        // the height seen at the look-at point, and the aspect turns that into width. At 50 m and
        // 16:9, a width of 10 m is a height of 5.625 m, or an angle of about 6.4 degrees.
        const float width = 2 * Vector3::Distance(ctrl->GetCameraContainerPosition(), ctrl->GetCameraLookAt()) *
                            std::tan(camera->fieldOfView / 2 * Mathf::Deg2Rad) * camera->aspect();
        EXPECT_NEAR(width, 10, 0.05f);
        // Used for the notes only; no check rests on slot 6.
        const Vector3 taker = GameHub::GetInstance()->GetPlayerPosition(6);
        const Vector3 corner = camera->WorldToViewportPoint(taker);
        Note(fmt::format("corner: camera {} looking at {} fov {} ball {} taker {} seen at {}",
                         ctrl->GetCameraContainerPosition().ToString(), ctrl->GetCameraLookAt().ToString(),
                         camera->fieldOfView, Ball().ToString(), taker.ToString(), corner.ToString()));

        // The shot view, as the interface opens it for a drawn shot: here for the header that meets the corner.
        const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
        const Ref<GameHub> hub = GameHub::GetInstance();
        int shooterSlot = -1;
        // Waits for an attack from right to left with the ball at z 40 or more, then looks for an
        // outfield slot within 1.5 m of it. The ball's height is left out, since a header meets it
        // in the air: a ball 2.3 m up and half a metre to the side still matches. If several are
        // that close, the highest slot is taken.
        ASSERT_TRUE(RunUntil([&] {
            if (hub->IsFromLeftToRight() || Ball().z < 40)
                return false;
            for (int slot = 1; slot <= 10; ++slot)
                if (Vector3::Distance(hub->GetPlayerPosition(slot), Vector3(Ball().x, 0, Ball().z)) < 1.5f)
                    shooterSlot = slot;
            return shooterSlot >= 0;
        }));
        const Vector3 shooter = hub->GetPlayerPosition(shooterSlot);
        int arrivals = 0;
        // The callback tells that the camera's move has ended. A picture taken before it would
        // show the camera still on its way.
        ctrl->OnShootViewStart(Ball(), shooter, CameraCtrl::MoveEndCallback([&] { ++arrivals; }));
        ASSERT_TRUE(RunUntil([&] { return arrivals == 1; }));
        KeepScreen("shot_view.png");
        const Vector3 athlete = camera->WorldToViewportPoint(shooter);
        const Vector3 bar = camera->WorldToViewportPoint(ctrl->shootTargetGate + Vector3(0, 1.04f, 0));
        Note(fmt::format("shot view: camera {} shooter {} seen at {}, crossbar seen at {}",
                         ctrl->GetCameraContainerPosition().ToString(), shooter.ToString(), athlete.ToString(),
                         bar.ToString()));
        // Viewport heights run from 0 at the bottom of the picture to 1 at the top, so together
        // these checks want the shooter's feet in the picture, below the crossbar, and the
        // crossbar in the picture too.
        EXPECT_GT(athlete.y, 0);
        EXPECT_LT(athlete.y, bar.y);
        EXPECT_LT(bar.y, 1);
        // Closes the view that the test opened itself, before waiting for the match's own camera
        // to be at the main spot.
        ctrl->OnShootViewEnd();

        // Open play from the main spot, once the framing has let go: the play is led by a quarter of the picture,
        // so the ball stands off centre, away from the goal attacked.
        ASSERT_TRUE(RunUntil([&] {
            return ctrl->broadcastSpot == BroadcastSpot::MainSpot && ctrl->inPositionMove && Ball().y < 0.5f &&
                   Ball().z < 20;
        }));
        RunSeconds(0.8);
        KeepScreen("main_spot.png");
        const Vector3 seen = camera->WorldToViewportPoint(Ball());
        const bool leftToRight = GameHub::GetInstance()->IsFromLeftToRight();
        Note(fmt::format("main spot: camera {} looking at {} ball {} seen at {}, attacking {}",
                         ctrl->GetCameraContainerPosition().ToString(), ctrl->GetCameraLookAt().ToString(),
                         Ball().ToString(), seen.ToString(), leftToRight ? "south" : "north"));
        // A positive z means in front of the camera. The other two values alone could not tell, as
        // a point behind it can project into the same range.
        EXPECT_GT(seen.z, 0);
        EXPECT_GT(seen.y, 0);
        EXPECT_LT(seen.y, 1);
        // The south goal is on the right of the main camera's picture.
        if (leftToRight)
            EXPECT_LT(seen.x, 0.5f);
        else
            EXPECT_GT(seen.x, 0.5f);

        // The near side spot, on its first frame, as the per-frame check enters it for an athlete who runs along
        // the near touchline.
        ASSERT_TRUE(RunUntil([&] { return Ball().x < -28 && GameHub::IsValidId(team->BallOwner()); }));
        ctrl->ResetCameraStates();
        ctrl->lastNearSideSpotTime = -100;
        // A made-up dribble of 6 m along the touchline in 2 s, by the athlete who has the ball;
        // the wait above made sure that there is one. The camera is expected level with its end:
        // for a ball at z 10, at z 16.
        const BallSegment along{.ballActionType = BallAction::BallActionType::Dribble,
                                .start = Ball(),
                                .end = Ball() + Vector3(0, 0, 6),
                                .startTime = 0,
                                .endTime = 2,
                                .ballOwner = team->BallOwner()};
        // Entering the spot and moving the camera are called one after the other with no frame run
        // between, so the position checked is the one that the view starts from.
        ctrl->EnterSideSpot(BroadcastSpot::NearSideSpot, along, 0);
        ctrl->DoSideSpotCameraMove(along);
        KeepScreen("near_side_spot.png");
        Note(fmt::format("near side spot: camera {} looking at {} fov {} ball {} watching {}",
                         ctrl->GetCameraContainerPosition().ToString(), ctrl->GetCameraLookAt().ToString(),
                         camera->fieldOfView, Ball().ToString(), ctrl->sideSpotBallOwner));
        ExpectNear(ctrl->GetCameraContainerPosition(), {-41, 1, along.end.z});
        const Vector3 watched =
            camera->WorldToViewportPoint(GameHub::GetInstance()->GetPlayerPosition(team->BallOwner()));
        // Half either way of the middle is the full height of the picture, so the athlete may
        // stand anywhere between bottom and top.
        EXPECT_NEAR(watched.y, 0.5f, 0.5f);
        EXPECT_GT(watched.z, 0);
    });
}

}
}
