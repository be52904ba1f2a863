#include "athlete_records.h"
#include "match/animation/players/player_transform_handler.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "platform/engine/scene/scene_object.h"
#include "support/testing.h"

#include <gtest/gtest.h>

#include <limits>

namespace qx {
namespace {

using namespace Testing;
using Entity::ActionType;

constexpr int slot = 4;

class AthleteMovement : public testing::Test {
protected:
    AthleteMovement() {
        Clear();
        TimeLine::GetInstance()->TLStart();
    }

public:
    ~AthleteMovement() override {
        Clear();
        TimeLine::Destroy();
    }

protected:
    static void Clear() { DataProvider::ClearFrameQueue(slot); }
    void StepAt(float time) {
        TimeLine::GetInstance()->SetTimeByForce(time);
        handler->UpdateFunction();
    }
    Engine::Vector3 At() const { return athlete->transform()->position(); }

    const Ref<Engine::SceneObject> athlete = New<Engine::SceneObject>("player5");
    const Ref<PlayerTransformHandler> handler = New<PlayerTransformHandler>(slot, athlete->transform());
};

TEST_F(AthleteMovement, FramesAreTakenOneTenthAheadAndReachedAtTheirTime) {
    for (int i = 0; i <= 3; ++i)
        DataProvider::PlayerMovementEnqueue(slot, MakeFrame(0.1f * static_cast<float>(i), {float(i), 0, 0}));
    DataProvider::PlayerMovementEnqueue(slot, MakeFrame(1.0f, {9, 0, 0}, true));
    handler->DoReset(MakeFrame(0, {}));
    StepAt(0);
    EXPECT_EQ(At(), Engine::Vector3()) << "no interpolation before normal play on";
    handler->OnMatchEvent(MakeKeyFrame(0, Entity::MatchEventType::NormalPlayOn));
    StepAt(0.15f);
    EXPECT_NEAR(At().x, 1.5f, 1e-4) << "half-way from the frame at 0.1 to the one at 0.2";
    StepAt(0.35f);
    EXPECT_NEAR(At().x, 3, 1e-4) << "it rests at the last target";
    StepAt(0.95f);
    EXPECT_NEAR(At().x, 3, 1e-4) << "a frame of the next phase waits for its key frame";
    handler->OnMatchEvent(MakeKeyFrame(1, Entity::MatchEventType::NormalPlayOn));
    StepAt(0.95f);
    EXPECT_NEAR(At().x, 6, 1e-4);
    handler->OnMatchEvent(MakeKeyFrame(1, Entity::MatchEventType::Substitution));
    StepAt(1.0f);
    EXPECT_NEAR(At().x, 6, 1e-4) << "other events stop the interpolation";
}

// A movement frame at a point that cannot be placed (not a number, infinite, or 1e30 m away) is said once for all of
// them, with its time, and the athlete stays on his way between the frames that can be.
TEST_F(AthleteMovement, FramesThatCannotBePlacedAreSaidOnceAndLeaveTheAthleteWhereHeWas) {
    Console::ReportRepeats(); // each cause is said afresh after this
    const ConsoleCapture console;
    const float far = 1e30f, nan = std::numeric_limits<float>::quiet_NaN(),
                inf = std::numeric_limits<float>::infinity();
    handler->DoReset(MakeFrame(0, {}));
    handler->OnMatchEvent(MakeKeyFrame(0, Entity::MatchEventType::NormalPlayOn));
    DataProvider::PlayerMovementEnqueue(slot, MakeFrame(0.1f, {2, 0, 0}));
    DataProvider::PlayerMovementEnqueue(slot, MakeFrame(0.2f, {nan, 0, 1}));
    DataProvider::PlayerMovementEnqueue(slot, MakeFrame(0.3f, {inf, 0, -inf}));
    DataProvider::PlayerMovementEnqueue(slot, MakeFrame(0.4f, {1, 0, far}));
    handler->DoReset(MakeFrame(0.25f, {far, 0, 0}));
    for (const float time : {0.1f, 0.2f, 0.3f, 0.4f}) {
        StepAt(time);
        EXPECT_NEAR(At().x, 2, 1e-4) << time;
        EXPECT_EQ(At().z, 0) << time;
    }
    EXPECT_EQ(console.Count("cannot be placed"), 2) << "one line for the movement frames, one for the reset";
    EXPECT_EQ(console.Count("The movement frame at 0.2 s has the position (nan, 0, 1), which cannot be placed: it is "
                            "not taken."),
              1);
    EXPECT_EQ(console.Count("The reset frame at 0.25 s has the position (1e+30, 0, 0)"), 1);
}

// A movement frame sent earlier than the one before it is taken as it comes, when it is due, which it is at once: the
// athlete is put at its point and goes on from there. That is said once for all such frames, with both times, and a
// slot whose queue was emptied starts its order afresh.
TEST_F(AthleteMovement, FramesSentBackwardsInTimeAreSaidOnceAndTakenAsTheyCome) {
    Console::ReportRepeats(); // each cause is said afresh after this
    const ConsoleCapture console;
    handler->DoReset(MakeFrame(0, {}));
    handler->OnMatchEvent(MakeKeyFrame(0, Entity::MatchEventType::NormalPlayOn));
    for (const auto& [time, x] : {std::pair{0.1f, 1.0f}, {0.5f, 5.0f}, {0.3f, 3.0f}, {0.6f, 6.0f}, {0.2f, 2.0f}})
        DataProvider::PlayerMovementEnqueue(slot, MakeFrame(time, {x, 0, 0}));
    StepAt(0.45f);
    EXPECT_NEAR(At().x, 3, 1e-4) << "the frames at 0.1, 0.5 and 0.3 are due; the last of them is reached at once";
    StepAt(0.55f);
    EXPECT_NEAR(At().x, 2, 1e-4) << "the frame at 0.6 and the one at 0.2 after it";
    EXPECT_EQ(console.Count("comes before the one sent before it"), 1);
    EXPECT_EQ(console.Count("The movement frame of slot 4 at 0.3 s comes before the one sent before it, at 0.5 s: "
                            "the athlete is put at its point at once."),
              1);
    Console::ReportRepeats();
    EXPECT_EQ(console.Count("1 more times: The movement frame of slot 4 at 0.3 s"), 1) << "the frame at 0.2";

    Clear();
    DataProvider::PlayerMovementEnqueue(slot, MakeFrame(0, {}));
    EXPECT_EQ(console.Count("comes before the one sent before it"), 2) << "an emptied queue starts afresh";
}

// The lift rises by the save's height over the first touch's height, to the touch, and comes down within 0.2 s;
// a save touched at its start rises at once instead of dividing by a rise of no length, and a first step past the
// touch finds the keeper where the lift has him by then, never above it.
TEST_F(AthleteMovement, AHighSaveLiftsTheKeeperToItsFirstTouch) {
    struct Case {
        float saveHeight, firstDelta;
        std::vector<std::pair<float, float>> heights;
    };
    const Case cases[] = {
        {0.05f, 0.3f, {{0.3f, 0}}},
        {-0.5f, 0.3f, {{0.3f, 0}}},
        {0.5f, 0.3f, {{0.1f, 0}, {0.2f, 0.25f}, {0.3f, 0.5f}, {0.4f, 0.25f}, {0.6f, 0}}},
        {0.5f, 0, {{0, 0.5f}, {0.1f, 0.25f}, {0.3f, 0}}},
        // The clock is past the touch, or past the whole lift, at the first step.
        {0.5f, 0.3f, {{0.35f, 0.375f}, {0.4f, 0.25f}, {0.6f, 0}}},
        {0.5f, 0.3f, {{0.7f, 0}, {0.8f, 0}}},
    };
    for (const Case& c : cases) {
        athlete->transform()->position({});
        TimeLine::GetInstance()->SetTimeByForce(0);
        handler->OnNewActionStart(MakeAction({.type = ActionType::Save,
                                              .withBall = true,
                                              .firstTouch = 0.5f,
                                              .firstDelta = c.firstDelta,
                                              .saveHeight = c.saveHeight,
                                              .ikGoal = Entity::SaveIKGoal::BothHands}),
                                  false);
        for (const auto& [time, height] : c.heights) {
            StepAt(time);
            EXPECT_NEAR(At().y, height, 1e-4) << c.saveHeight << " " << c.firstDelta << " at " << time;
            EXPECT_FALSE(std::isnan(At().y));
        }
        EXPECT_FALSE(handler->applyYOffset);
    }
}

}
}
