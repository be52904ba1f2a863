#pragma once

#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/ball/ball_free_fly_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/records/wire.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

namespace qx::Testing {

/// A ball with its executor, started, on a running match clock that the test sets by hand.
class BallOnPitch : public ::testing::Test {
public:
    Ref<BallActionExecutor> ball;

    void SetUp() override {
        DataProvider::Reset();
        TimeLine::GetInstance()->TLStart();
        // The clock set the match's time scale; the flights are stepped in frames of 1/30 s.
        Engine::Time::timeScale(1);
        SetClock(0, 0);
        ball = New<Engine::SceneObject>("Ball")->AddComponent<BallActionExecutor>();
        RunFrames(1);
        ASSERT_TRUE(ball->freeFlyCtrl);
    }

    void TearDown() override {
        TimeLine::Destroy();
        DataProvider::Reset();
    }

    /// The clock stands at `time`, having advanced by `delta` (up to 3 s) in this frame: it takes one frame of the
    /// engine's clock, 1/30 s at the time scale that makes it that long, as the match's scheduler steps it.
    static void SetClock(float time, float delta) {
        const Ref<TimeLine> clock = TimeLine::GetInstance();
        const float scale = Engine::Time::timeScale();
        Engine::Time::timeScale(delta * 30);
        RunFrames(1);
        Engine::Time::timeScale(scale);
        clock->UpdateFunction();
        clock->SetTimeByForce(time);
    }

    /// Moves the clock to `time` and takes one step of the executor.
    void StepTo(float time, float previous) {
        SetClock(time, time - previous);
        ball->UpdateFunction();
    }

    Engine::Vector3 Position() const { return ball->GetBallPosition(); }

    static void EnqueueFrame(float time, Entity::BallFrameType type, Engine::Vector3 at, int owner = 3,
                             Entity::BallTrackType track = Entity::BallTrackType::None,
                             Entity::BallCurveType curve = Entity::BallCurveType::None, bool playOnStart = false,
                             bool withPosition = true) {
        flatbuffers::FlatBufferBuilder builder;
        const Entity::Wire::Vector3 position(at.x, at.y, at.z);
        const auto frame = Entity::Wire::CreateBallFrame(
            builder, time, Entity::Wire::BallFrameType(type), {}, Entity::Wire::BallCurveType(curve),
            Entity::Wire::BallTrackType(track), owner, withPosition ? &position : nullptr, playOnStart);
        DataProvider::BallFrameEnqueue(Entity::FinishRecord<Entity::BallFrame>(builder, frame));
    }

    static Entity::MatchKeyFrame KeyFrame(float time, Entity::MatchEventType event) {
        flatbuffers::FlatBufferBuilder builder;
        const auto info = Entity::Wire::CreateMatchInfo(builder);
        const auto frame = Entity::Wire::CreateMatchKeyFrame(builder, time, Entity::Wire::MatchEventType(event), info);
        return Entity::FinishRecord<Entity::MatchKeyFrame>(builder, frame);
    }

    static BallShoot Shot(Entity::BallTrackType track, Entity::ShootResult result, float start = 1, float end = 2) {
        BallShoot shot;
        shot.startTime = start;
        shot.endTime = end;
        shot.startPoint = {2, 0.1f, 35};
        shot.endPoint = {1, 1.2f, 55.5f};
        shot.projectedControlPoint = {1.5f, 0, 45};
        shot.shooterId = 9;
        shot.shootResult = result;
        shot.ballTrackType = track;
        return shot;
    }
};

}
