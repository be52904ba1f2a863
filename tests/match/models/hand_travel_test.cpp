/*
 * Moves a hand along a path of points and checks its position, its end and its handling of paths
 * without length.
 */
#include "match/models/instruction_hand_travel.h"
#include "support/testing.h"

namespace qx::CoreGame::UI::Models {
namespace {

using Engine::Vector3;

TEST(HandTravel, OvershootsCornersAndStartsAgainOnReset) {
    const auto hand = New<InstructionHandTravel>();
    hand->Init({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    int frames = 0;
    for (; !hand->IsEnded() && frames < 100; ++frames)
        hand->Travel(0.1f);
    // One unit of time covers 3.5, so a frame covers 0.35. The side of 3 takes 9 frames and ends
    // at 3.15, the side of 4 takes 12 and ends at 4.2; the excess is kept, not cut off at the
    // corner.
    EXPECT_EQ(frames, 21);
    EXPECT_LT(Vector3::Distance(hand->CurrentPosition(), {3.15f, 4.2f, 0}), 1e-4f);

    hand->Reset();
    hand->Travel(1);
    EXPECT_EQ(hand->CurrentPosition(), Vector3(3.5f, 0, 0));
    hand->Travel(1);
    EXPECT_FALSE(hand->IsEnded());
    hand->CurrentTravelSegmentIndex(2);
    EXPECT_THROW(hand->Travel(1), IndexOutOfRangeException);
}

TEST(HandTravel, StandsStillWhereThereIsNoWay) {
    const Testing::ConsoleCapture console;
    const auto hand = New<InstructionHandTravel>();
    const Vector3 start(1, 2, 3);
    hand->Init({start, start, {5, 2, 3}});
    hand->Travel(1);
    // The first segment has no length, so the whole step goes into moving on to segment 1.
    EXPECT_EQ(hand->CurrentPosition(), start);
    EXPECT_EQ(hand->CurrentTravelSegmentIndex(), 1);

    hand->Init(List<Vector3>());
    hand->Init({start});
    hand->Travel(1);
    EXPECT_TRUE(hand->IsEnded());
    EXPECT_EQ(hand->CurrentPosition(), start);
    EXPECT_EQ(console.Count("Wrong Input!"), 2);
}

}
}
