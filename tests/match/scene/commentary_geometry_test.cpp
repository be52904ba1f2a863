/*
 * Checks how the commentary reads positions on the pitch, missed shots and queued lines, against
 * numbers that can be worked out by hand. The fixture tests start from a ready pitch scene, move
 * single athletes by slot and then question the utilities; whoever is not placed stays far off at
 * y 200. Placements add up within a test, so a later expectation can rest on an earlier one. The
 * last three tests need no pitch and call the manager, a sentence and the selector directly.
 */
#include "match/animation/maths/random.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/commentary/commentary_selector.h"
#include "match/scene/commentary/commentary_sentence.h"
#include "match/scene/commentary/commentary_utils.h"
#include "match/scene/commentary_pitch.h"

namespace qx {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Googletest makes a new fixture object for every test, so no placement or swapped side carries
// over. The base class gives hub and Place as members, with the user's team attacking towards +y.
struct CommentaryGeometry : testing::Test, Testing::CommentaryPitch {};

// Place counts slots, while the questions asked with these constants go by athlete id. The match
// information turns slot 2 into 2 + 1 = 3 and slot 13 into 13 + 4 = 17.
constexpr int userAthlete = 3;      // slot 2
constexpr int opponentAthlete = 17; // slot 13

TEST_F(CommentaryGeometry, ZonesAreSeenFromTheEndThatTheTeamAttacks) {
    struct Case {
        int athlete;
        Vector2 point;
        float heading;
        PlayerXPosition x;
        PlayerYPosition y;
        bool isOppHalf, isOppPenalty, isSide;
        PlayerRotation rotation;
    };
    using X = PlayerXPosition;
    using Y = PlayerYPosition;
    using R = PlayerRotation;
    // Several points sit just on either side of a border: x 18.5 is still Middle and 18.6 is
    // Right; y 1 is not yet the opponent's half and 1.01 is.
    const Case cases[] = {
        {userAthlete, {18.5f, 27.5f}, 0, X::Middle, Y::Middle, true, false, false, R::Attack},
        {userAthlete, {18.6f, 1}, 90, X::Right, Y::Middle, false, false, false, R::AttackRight},
        {userAthlete, {-30, 1.01f}, 180, X::Left, Y::Middle, true, false, true, R::Retreat},
        {userAthlete, {0, -40}, 270, X::Middle, Y::Back, false, false, false, R::AttackLeft},
        {userAthlete, {20, 45}, 45, X::Right, Y::Forward, true, true, false, R::Default},
        // The opponents attack towards -y: their right is the user's left.
        {opponentAthlete, {0, -45}, 0, X::Middle, Y::Forward, true, true, false, R::Attack},
        {opponentAthlete, {-19, 0}, 315, X::Right, Y::Middle, false, false, false, R::Default},
    };
    for (const Case& c : cases) {
        const Ref<PlayerPosition> p = PlayerPosition::GetPlayerPosition(c.athlete, c.point, Vector3(0, c.heading, 0));
        const auto seen =
            std::tuple(p->XPosition, p->YPosition, p->IsOppHalf, p->IsOppPenalty, p->IsSide, p->PlayerRotation);
        EXPECT_EQ(seen, std::tuple(c.x, c.y, c.isOppHalf, c.isOppPenalty, c.isSide, c.rotation))
            << c.athlete << " at " << c.point.ToString() << " heading " << c.heading;
    }
    // With the user's team on the north side, the signs swap.
    hub->matchInfo = Testing::CommentaryMatchInfo(true);
    EXPECT_EQ(CommentaryUtils::GetPlayerFieldSign(userAthlete), -1);
    EXPECT_EQ(CommentaryUtils::GetPlayerFieldSign(opponentAthlete), 1);
    // Headings are degrees clockwise from +y, so +x gives 90 and -y gives 180. A vector without
    // length has no direction and gives 0.
    EXPECT_EQ(CommentaryUtils::Heading(Vector2(1, 0)), 90);
    EXPECT_EQ(CommentaryUtils::Heading(Vector2(0, -1)), 180);
    EXPECT_EQ(CommentaryUtils::Heading(Vector2()), 0);
}

TEST_F(CommentaryGeometry, OpponentsNearAndAheadAreCountedWithoutTheirKeeper) {
    // Unplaced athletes stand 3 m apart by slot: slot 2 at x 206, the opponent's keeper (slot 11)
    // at 233 and slot 12 at 236. The bound of 30 holds only if the keeper, 27 m away, is left out.
    EXPECT_GE(CommentaryUtils::GetNearestOpponentDist(userAthlete), 30);
    Place(2, 0, 0);
    // The keeper of the other side does not count.
    Place(11, 0, 1);
    EXPECT_FALSE(CommentaryUtils::IsWithHighPressure(userAthlete));
    // The keeper at 1 m made no pressure, but a field player at 1.5 m does.
    Place(13, 1.5f, 0);
    EXPECT_FLOAT_EQ(CommentaryUtils::GetNearestOpponentDist(userAthlete), 1.5f);
    EXPECT_TRUE(CommentaryUtils::IsWithHighPressure(userAthlete));
    EXPECT_FALSE(CommentaryUtils::IsOpenCatcher(userAthlete));
    // Behind the way he faces, and close.
    Place(13, 0, -1);
    EXPECT_TRUE(CommentaryUtils::IsCutPosition(userAthlete, Vector2(0, 1)));
    // Seen from a run along +x, the opponent at (0, -1) is square to the side and no longer
    // behind.
    EXPECT_FALSE(CommentaryUtils::IsCutPosition(userAthlete, Vector2(1, 0)));

    // On the halfway line, with every athlete far ahead at y 200: 10 mates against 10 opponents, too many.
    EXPECT_FALSE(CommentaryUtils::IsCounterAttack(userAthlete));
    // Sends slots 3 to 21 behind the user's athlete. The keeper in slot 11 is skipped and stays
    // ahead at y 1, and slots 0 and 1 stay ahead at y 200.
    for (int slot = 3; slot < 22; ++slot)
        if (slot != 11)
            Place(slot, 0, -10);
    EXPECT_TRUE(CommentaryUtils::IsCounterAttack(userAthlete)) << "two mates ahead, and the keeper";
    Place(2, 0, 0.5f);
    // Half a metre over the line is enough here, whereas the zones above do not yet count y 1 as
    // the opponent's half.
    EXPECT_FALSE(CommentaryUtils::IsCounterAttack(userAthlete)) << "already in the opponent's half";
    // Facing his own goal.
    Place(2, 0, -20);
    EXPECT_TRUE(CommentaryUtils::IsDribbleBack(userAthlete, Vector2(0, -1)));
    // Running diagonally back, 45 degrees off the way to his own goal, is not a dribble back.
    EXPECT_FALSE(CommentaryUtils::IsDribbleBack(userAthlete, Vector2(1, -1)));
}

TEST_F(CommentaryGeometry, AShooterIsOpenWithAFreeSightOfAPostPastTheKeeper) {
    Place(2, 0, 45);
    Place(11, -2, 52);
    // The argument is a slot here, not an athlete id: 2 is the shooter just placed at (0, 45).
    EXPECT_TRUE(CommentaryUtils::IsOpenShooter(2)) << "past the keeper to the right post";
    Place(11, 0, 61);
    EXPECT_FALSE(CommentaryUtils::IsOpenShooter(2)) << "16 m from the keeper";
    // Puts the keeper back where the sight was open, so that the defender alone decides the next
    // two answers.
    Place(11, -2, 52);
    Place(13, 0.5f, 50);
    EXPECT_FALSE(CommentaryUtils::IsOpenShooter(2)) << "a defender in the way";
    // Level with the shooter he stands in no line to the goal, so his distance of 1.4 m is what
    // counts.
    Place(13, 1.4f, 45);
    EXPECT_FALSE(CommentaryUtils::IsOpenShooter(2)) << "a defender close";

    const Vector2 a(0, 0), b(4, 0), c(0, 4);
    // The edges belong to the triangle: (2, 2) lies on the side from b to c, where x + y = 4, and
    // (0, 0) is a corner.
    EXPECT_TRUE(CommentaryUtils::PointinTriangle(a, b, c, Vector2(2, 2)));
    EXPECT_TRUE(CommentaryUtils::PointinTriangle(a, b, c, Vector2(0, 0)));
    EXPECT_FALSE(CommentaryUtils::PointinTriangle(a, b, c, Vector2(3, 3)));
    // Three corners on one line enclose no area, so even a point on that line is outside.
    EXPECT_FALSE(CommentaryUtils::PointinTriangle(a, b, Vector2(8, 0), Vector2(2, 0)));
}

TEST_F(CommentaryGeometry, ACornerTargetIsTheFirstZoneThatHolds) {
    using T = CornerKickTargetPosition;
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(2.9f, 44), 1, userAthlete), T::PKPoint);
    // The second argument is the sign of the side that counts as near: x 5 with 1 and x -5 with -1
    // are both the near post, while x -5 with 1 is the far one.
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(5, 44), 1, userAthlete), T::NearPost);
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(-5, 44), -1, userAthlete), T::NearPost);
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(-5, 44), 1, userAthlete), T::FarPost);
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(8, 52), 1, userAthlete), T::SmallBox);
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(15, 40), 1, userAthlete), T::OutBox);
    // The same point lies at the opponent's own end, since he attacks towards -y.
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(15, 40), 1, opponentAthlete), T::None);
    EXPECT_EQ(CommentaryUtils::GetCornerKickTarget(Vector2(0, -44), 1, opponentAthlete), T::PKPoint);
}

TEST(CommentaryMisses, AreToldByWhereTheBallEndedAgainstTheFrame) {
    using M = CommentaryManager::MissType;
    const Ref<CommentaryManager> commentary = New<Engine::SceneObject>("Sound")->AddComponent<CommentaryManager>();
    // The ball ends on the goal line, with the bar at 2.44 m: heights of 2.74, 3.5 and 4.4 step
    // through the three grades over it. Sideways 4.8, 6 and 7.6 do the same, with the sign of x
    // making no difference. A ball inside the frame is no miss and gives None.
    const std::pair<Vector3, M> cases[] = {
        {{0, 2.74f, 55}, M::lowHeight}, {{1, 3.5f, 55}, M::middleHeight}, {{-1, 4.4f, 55}, M::highHeight},
        {{-4.8f, 0, 55}, M::cloWide},   {{6, 1, 55}, M::middleWide},      {{7.6f, 1, 55}, M::farWide},
        {{0, 2.44f, 55}, M::goalBeam},  {{3.8f, 1, 55}, M::goalPost},     {{0, 1, 55}, M::None},
    };
    for (const auto& [end, type] : cases)
        EXPECT_EQ(commentary->GetShootMissType(end), type) << end.ToString();
}

TEST(CommentarySentences, JoinAtEqualPriorityAndAreTakenOverByAHigherOne) {
    const Ref<CommentarySentence> sentence = New<CommentarySentence>(2);
    sentence->Append("a", 2);
    sentence->Append(List<std::string>{"b", "c"}, 2);
    EXPECT_EQ(sentence->GetNextCommentary(), "a");
    // Priority 1 is below the sentence's 2, so the line is dropped and the sentence stays as it
    // was.
    sentence->Append("lost", 1);
    const Ref<CommentarySentence> higher = New<CommentarySentence>(5);
    higher->Append("x");
    sentence->hasStarted = true;
    // Taking over replaces what is still queued, so "b" and "c" are never given out. The started
    // flag is kept.
    sentence->Append(higher);
    EXPECT_EQ(sentence->priority(), 5);
    EXPECT_TRUE(sentence->hasStarted);
    // The higher one's list is taken itself.
    higher->Append("y");
    EXPECT_EQ(sentence->GetNextCommentary(), "x");
    EXPECT_EQ(sentence->GetNextCommentary(), "y");
    EXPECT_EQ(sentence->GetNextCommentary(), std::nullopt);
}

TEST(CommentarySentences, ACandidateIsDrawnByItsShareOfTheWeights) {
    MathUtils::Random::RandomSeed(7);
    int firsts = 0;
    // A weight of 3 against 1 gives "first" a share of 3 / 4. Over 4000 draws the standard
    // deviation of that share is about 0.007, so the margin of 0.03 is wide, and the fixed seed
    // makes the run repeatable.
    for (int draw = 0; draw < 4000; ++draw)
        firsts += CommentarySelector::ThrowDice({"first", "second"}, {3, 1}) == "first";
    MathUtils::Random::RandomSeed();
    EXPECT_NEAR(firsts / 4000.0, 0.75, 0.03);
    // Weights that add up to nothing leave no candidate to draw, and the answer is empty rather
    // than the first one.
    EXPECT_EQ(CommentarySelector::ThrowDice({"first", "second"}, {0, 0}), std::nullopt);
    EXPECT_EQ(CommentarySelector::ThrowDice({"first", "second"}, {1}), std::nullopt) << "too few weights";
    EXPECT_EQ(CommentarySelector::ThrowDice({}, {}), std::nullopt);
    EXPECT_EQ(CommentarySelector::ThrowDice({"only"}, nullptr), std::nullopt);
}

}
}
