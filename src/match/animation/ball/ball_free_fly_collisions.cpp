/*
 * Tests the freely moving ball against the goal and the boards, and turns a hit into new speeds. A
 * gate hit first pulls the transform back to the border; the kind of hit then picks one handler,
 * which rewrites the horizontal and vertical speeds. UpdateFunction renews lastPosition only after
 * this test, so here it still holds the place before the latest move, which tells an outside ball
 * which face it crossed. A hit also ends the following of a shot's track.
 */
#include "match/animation/ball/ball_free_fly_controller.h"
#include "match/host/clock/time_line.h"
#include "match/hud/match_ui.h"
#include "platform/engine/maths/mathf.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Views::MatchUI;
using Hit = BallFreeFlyController::GoalCollider;

namespace {

float Sign(float value) {
    return Mathf::Sign(value);
}

}

void BallFreeFlyController::CheckCollision() {
    if (std::abs(transform->position().z) < 55)
        return;
    // Seen from inside, the net stands a little within the frame that an outside ball meets.
    if (ball.isGoal)
        CheckGateCollision(3.5500002f, 2.17f, 57.3f);
    else if (!CheckGateCollision(3.85f, 2.57f, 57.399998f))
        CheckHitAdBoard();
}

bool BallFreeFlyController::CheckGateCollision(float borderX, float borderY, float borderZ) {
    if (!ball.checkGoalCollider)
        return false;
    Hit hit = Hit::Invalid;
    const bool met = ball.isGoal ? CheckGateFromInside(borderX, borderY, borderZ, hit)
                                 : CheckGateFromOutside(borderX, borderY, borderZ, hit);
    if (!met)
        return false;
    // Copied after the border correction, as OnHitGoalSide takes the side of the goal from this x.
    ball.position = transform->position();
    OnFreeFlyBallHitCollider(hit);
    useFootballTrack = false;
    return true;
}

// Each face corrects its own axis, so a ball in a corner is pulled back on more than one, but hit
// keeps the last match: Side over Up over Back. At (3.6, 1, 57.5) with borders 3.55 and 57.3 it
// ends at (3.55, 1, 57.3) as Side.
bool BallFreeFlyController::CheckGateFromInside(float borderX, float borderY, float borderZ, Hit& hit) {
    Vector3 p = transform->position();
    if (std::abs(p.z) >= borderZ) {
        p.z = Sign(p.z) * borderZ;
        hit = Hit::Back;
    }
    if (std::abs(p.y) >= borderY) {
        p.y = borderY;
        hit = Hit::Up;
    }
    if (std::abs(p.x) >= borderX) {
        p.x = Sign(p.x) * borderX;
        hit = Hit::Side;
    }
    transform->position(p);
    return hit != Hit::Invalid;
}

bool BallFreeFlyController::CheckGateFromOutside(float borderX, float borderY, float borderZ, Hit& hit) {
    Vector3 p = transform->position();
    if (std::abs(p.z) > borderZ || std::abs(p.x) > borderX || p.y > borderY)
        return false;
    // The ball is now within the box, so the face is judged from its previous place: moving from z
    // = 57.6 to 57.3 it met the back and is set to 57.4.
    if (std::abs(lastPosition.z) > borderZ) {
        p.z = Sign(p.z) * borderZ;
        hit = Hit::Back;
    } else if (lastPosition.y > borderY) {
        p.y = borderY;
        hit = Hit::Up;
    } else {
        p.x = Sign(p.x) * borderX;
        hit = Hit::Side;
    }
    transform->position(p);
    return true;
}

void BallFreeFlyController::CheckHitAdBoard() {
    const float now = TimeLine::GetInstance()->TLTime();
    // A board hit leaves the ball where it is, still past the line, so without this one-second
    // wait the next frame could turn it round again.
    if (now < lastCheckAdBoard + 1)
        return;
    const Vector3 p = transform->position();
    const bool boardLine = std::abs(p.z) >= 60 && std::abs(p.y) <= 1.2f;
    const bool wall = std::abs(p.z) >= 65 && std::abs(p.y) <= 2.8f;
    if (!boardLine && !wall)
        return;
    ball.position = p;
    OnFreeFlyBallHitCollider(Hit::AdBoard);
    lastCheckAdBoard = now;
    useFootballTrack = false;
}

void BallFreeFlyController::OnFreeFlyBallHitCollider(Hit hit) {
    switch (hit) {
    case Hit::Back:
        OnHitGoalBack();
        break;
    case Hit::Side:
        OnHitGoalSide();
        break;
    case Hit::Up:
        OnHitGoalUp();
        break;
    case Hit::AdBoard:
        OnHitAdBoard();
        return;
    case Hit::Invalid:
        return;
    }
    if (ball.isGoal)
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->EnableGoalNet();
}

void BallFreeFlyController::SetHorizontal(Vector3 velocity) {
    ball.horizontalSpeedMag = velocity.magnitude();
    ball.horizontalDirection = velocity.normalized();
}

void BallFreeFlyController::OnHitGoalBack() {
    const float speed = ball.horizontalSpeedMag;
    const Vector3 d = ball.horizontalDirection;
    const float v = ball.verticalSpeed;
    const float fromAxis = Vector3::Angle(d, Vector3::right());
    if (ball.isGoal && fromAxis >= 30 && fromAxis <= 150) {
        // Along the pitch into the back of the net: the net takes nearly all of it.
        ball.horizontalDirection = -d;
        ball.horizontalSpeedMag = 0.31622776f;
        // The copy in speed was taken before the magnitude was replaced, so the hop follows the
        // arriving ball: at 20 with v = 0 it is min(12, 6) = 6, with v = -3 it is min(4, 1.5) =
        // 1.5.
        ball.verticalSpeed = v > 0 ? v * 0.8f : v < -1 ? std::min(speed * 0.2f, 1.5f) : std::min(speed * 0.6f, 6.0f);
        return;
    }
    SetHorizontal({Sign(d.x) * std::abs(d.x * speed * 0.4f), 0, Sign(d.z) * std::abs(d.z * speed * 0.2f)});
    const float newSpeed = ball.horizontalSpeedMag;
    ball.verticalSpeed = v > 0 ? v * 0.8f : v > -1 ? std::min(newSpeed * 0.6f, 8.0f) : v * 0.4f;
}

void BallFreeFlyController::OnHitGoalSide() {
    const float speed = ball.horizontalSpeedMag;
    const Vector3 d = ball.horizontalDirection;
    const float v = ball.verticalSpeed;
    // Inside, x is turned towards the goal's middle; outside, away from it.
    const float inwards = ball.isGoal ? -1.0f : 1.0f;
    SetHorizontal(
        {inwards * Sign(ball.position.x) * std::abs(d.x * speed * 0.2f), 0, Sign(d.z) * std::abs(d.z * speed * 0.3f)});
    const float newSpeed = ball.horizontalSpeedMag;
    ball.verticalSpeed = v > 0 ? v * 0.6f : v <= -1 ? v * 0.4f : std::min(newSpeed * 0.3f, 8.0f);
}

void BallFreeFlyController::OnHitGoalUp() {
    const float speed = ball.horizontalSpeedMag;
    const Vector3 d = ball.horizontalDirection;
    SetHorizontal({Sign(d.x) * std::abs(d.x * speed * 0.5f), 0, Sign(d.z) * std::abs(d.z * speed * 0.5f)});
    // Under the roof the rise ends and gravity takes over; on top of it a falling ball is turned
    // upwards.
    ball.verticalSpeed = ball.isGoal ? 0 : std::abs(ball.verticalSpeed * 0.4f);
}

void BallFreeFlyController::OnHitAdBoard() {
    ball.horizontalDirection = {ball.horizontalDirection.x, 0, -ball.horizontalDirection.z};
    ball.horizontalSpeedMag *= 0.5f;
    // At least 1 is above the 0.98 that SetAxisAndMotion compares with, so even a rolling ball
    // leaves the board as Dropping. That call comes last because it also rebuilds the axis from
    // the turned direction.
    ball.verticalSpeed = Mathf::Clamp(std::abs(ball.verticalSpeed), 1, 3);
    ball.SetAxisAndMotion(ball.position);
}

}
