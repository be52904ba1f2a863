/*
 * Checks the pass rules as plain functions on numbers worked out by hand, without a scene or
 * frames: the receiver's route and footprints, the pass type, the choice of receiver, area tests,
 * the search around a tap, and the ball on the trail. For the tap search, LevelMap supplies the
 * level of each point and records what was asked, and Search joins it with the two area
 * conditions. Levels are plain numbers there: 1 is A, 2 is B and 3 is C.
 */
#include "match/manual/choice/pass_rules.h"
#include "support/testing.h"

#include <cmath>
#include <map>

namespace qx {
namespace {

using namespace Engine;
using CoreGame::Entity::PassType;
namespace Rules = PassRules;

TEST(PassRules, TheCatchRouteIsCappedAndItsFootprintsCounted) {
    // A target 30 m along x from the receiver's start is pulled to 25 m on the same line.
    const Rules::CatchRoute far = Rules::CapCatchRoute({40, 5}, {10, 0.1f, 5});
    EXPECT_NEAR(far.target.x, 35, 1e-4f);
    EXPECT_NEAR(far.target.y, 5, 1e-4f);
    EXPECT_NEAR(far.length, 23.45f, 1e-4f);

    const Rules::CatchRoute near = Rules::CapCatchRoute({1, 1}, {0, 0.1f, 0});
    EXPECT_EQ(near.target, Vector2(1, 1));
    EXPECT_EQ(near.length, 0) << "within 1.55 m the route shows nothing";

    // (0 + 0.15) / 0.7 + 1 = 1.21 shows footprints 0 and 1; (2.45 + 0.15) / 0.7 + 1 = 4.71 shows 0 to 4.
    for (const auto& [length, shown] : {std::pair{0.0f, 2}, {2.45f, 5}, {23.45f, 35}}) {
        int count = 0;
        // The footprints stand 0.7 m apart and are shown from index 0 without gaps, so the first
        // hidden one gives the count. For 23.45, (23.45 + 0.15) / 0.7 + 1 = 34.71 shows 0 to 34,
        // which makes 35.
        while (Rules::IsFootprintShown(count, length))
            ++count;
        EXPECT_EQ(count, shown) << length;
    }
}

TEST(PassRules, ThePassTypeFollowsTheDistanceUnlessTheSkillSaysOtherwise) {
    // From 25 m on, a pass without a skill is high. C01 stays on the ground even at 40 m, C02, C03
    // and C05 are high even at 5 m, and C04 follows the distance. Only the beginning of the name
    // counts, as C05x shows, and its case matters: c02 is treated as no skill.
    const struct {
        float distance;
        const char* skill;
        PassType type;
    } cases[] = {
        {25, "", PassType::High},         {24.99f, "", PassType::Ground}, {40, "C01_lob", PassType::Ground},
        {5, "C02_cross", PassType::High}, {5, "C03", PassType::High},     {5, "C05x", PassType::High},
        {24, "C04", PassType::Ground},    {25, "C04", PassType::High},    {5, "c02", PassType::Ground},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::PassTypeOf(c.distance, c.skill), c.type) << c.distance << " " << c.skill;
}

TEST(PassRules, TheReceiverWithASkillPassOrStrictlyNearerWins) {
    // An index of -1 means that no receiver is held yet, so the candidate wins at 99 m although
    // the distance given for the held one is 0.
    EXPECT_EQ(Rules::HigherPriorityIndex(0, -1, false, false, 99, 0), 0) << "the first receiver stands alone";
    EXPECT_EQ(Rules::HigherPriorityIndex(1, 0, false, false, 5, 5), 0) << "equal distances keep the lower index";
    EXPECT_EQ(Rules::HigherPriorityIndex(1, 0, false, false, 4.9f, 5), 1);
    EXPECT_EQ(Rules::HigherPriorityIndex(1, 0, true, false, 30, 1), 1) << "a skill pass beats a nearer receiver";
    EXPECT_EQ(Rules::HigherPriorityIndex(1, 0, false, true, 1, 30), 0);
    // Two skill passes cancel out and the distance decides again: 3 is not nearer than 2, so index
    // 0 stays.
    EXPECT_EQ(Rules::HigherPriorityIndex(2, 0, true, true, 3, 2), 0);
}

TEST(PassRules, AreasIncludeTheirEdges) {
    // The area is given by its centre and full size, so it spans 8 to 12 in x and 17 to 23 in y;
    // the points tested first are two of its corners.
    EXPECT_TRUE(Rules::IsInRectArea({10, 20}, {4, 6}, {12, 23}));
    EXPECT_TRUE(Rules::IsInRectArea({10, 20}, {4, 6}, {8, 17}));
    EXPECT_FALSE(Rules::IsInRectArea({10, 20}, {4, 6}, {12.01f, 20}));
    EXPECT_FALSE(Rules::IsInRectArea({10, 20}, {4, 6}, {10, 23.01f}));
    // Each coordinate is limited on its own, so a point beyond a corner lands on that corner.
    EXPECT_EQ(Rules::ClampIntoField({50, -70}), Vector2(37, -55));
    EXPECT_EQ(Rules::ClampIntoField({-3, 4}), Vector2(-3, 4));
}

// Levels laid out on a grid of points, 3 (C) where nothing is said.
struct LevelMap {
    // Keys are thousandths rounded to whole numbers, because computed coordinates such as 5 x
    // 0.70710677 would seldom match a float key exactly.
    std::map<std::pair<int, int>, int> levels;
    // Every lookup is recorded, repeats included, so a test can tell how far a search went.
    std::vector<Vector2> asked;

    int At(Vector2 p) {
        asked.push_back(p);
        const auto found =
            levels.find({static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.y * 1000))});
        return found == levels.end() ? 3 : found->second;
    }
    void Set(Vector2 p, int level) {
        levels[{static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.y * 1000))}] = level;
    }
};

Rules::TapSearch Search(
    LevelMap& map, std::function<bool(Vector2)> inSkill = [](Vector2) { return false; },
    std::function<bool(Vector2)> inField = [](Vector2) { return true; }) {
    // The map is captured by reference: it must outlive the search, and levels changed between two
    // searches take effect. The level callback's flag is ignored.
    return {std::move(inSkill), std::move(inField), [&map](Vector2 p, bool) { return map.At(p); }};
}

TEST(PassRules, ATapKeepsALevelAPointAndElseSearchesOutwards) {
    constexpr float half = 0.70710677f;
    {
        LevelMap map;
        map.Set({0, 0}, 1);
        EXPECT_EQ(Rules::RefineTapTarget({0, 0}, Search(map)), Vector2(0, 0));
        EXPECT_EQ(map.asked.size(), 1u);
    }
    {
        // The first level-A point in the order of radii and directions wins.
        LevelMap map;
        map.Set({0, 3}, 1);
        map.Set({-3, 0}, 1);
        map.Set({half, half}, 2);
        // The B point at radius 1 does not stop the search, and at radius 3 the direction (0, 1)
        // is tried before (-1, 0).
        EXPECT_EQ(Rules::RefineTapTarget({0, 0}, Search(map)), Vector2(0, 3));
    }
    {
        // Nothing better than C: the last valid point of the search, radius 5 towards (sqrt 1/2, -sqrt 1/2).
        LevelMap map;
        const Vector2 last = Vector2(half, -half) * 5;
        const Vector2 found = Rules::RefineTapTarget({0, 0}, Search(map));
        EXPECT_NEAR(found.x, last.x, 1e-5f);
        EXPECT_NEAR(found.y, last.y, 1e-5f);
        // The tapped point and eight directions at each of the radii 1, 3 and 5 make 1 + 3 x 8 =
        // 25 lookups.
        EXPECT_EQ(map.asked.size(), 25u);
    }
    {
        // A tapped B point whose neighbours are all C is still replaced: the search starts from C.
        LevelMap map;
        map.Set({0, 0}, 2);
        const Vector2 found = Rules::RefineTapTarget({0, 0}, Search(map));
        EXPECT_NEAR(found.x, 5 * half, 1e-5f);
        EXPECT_NEAR(found.y, -5 * half, 1e-5f);
    }
    {
        // The last of the best level, not the first.
        LevelMap map;
        map.Set({1, 0}, 2);
        map.Set({0, -3}, 2);
        EXPECT_EQ(Rules::RefineTapTarget({0, 0}, Search(map)), Vector2(0, -3));
    }
}

TEST(PassRules, ATapStaysOnItsSideOfTheSkillAreaAndInTheField) {
    LevelMap map;
    map.Set({0, -1}, 1); // outside the skill area
    map.Set({0, 1}, 1);  // inside it
    map.Set({-1, 0}, 1); // outside the field
    map.Set({0, 7}, 1);  // inside the area, five metres above (0, 2)
    map.Set({0, -3}, 1); // outside the area, three metres below (0, 0)
    const auto inSkill = [](Vector2 p) { return p.y > 0.5f; };
    const auto inField = [](Vector2 p) { return p.x > -0.5f; };
    EXPECT_EQ(Rules::RefineTapTarget({0, 2}, Search(map, inSkill, inField)), Vector2(0, 1))
        << "a skill-area tap finds the area's nearest good point";
    // With (0, 1) back at C, the nearest A point is (0, -1), 3 m away. It lies outside the skill
    // area and is passed over for (0, 7), 5 m away but inside.
    map.Set({0, 1}, 3);
    EXPECT_EQ(Rules::RefineTapTarget({0, 2}, Search(map, inSkill, inField)), Vector2(0, 7))
        << "and never leaves the area for a better one";
    // The A point at (-1, 0) is just as near, but it lies outside the field and is skipped.
    EXPECT_EQ(Rules::RefineTapTarget({0, 0}, Search(map, inSkill, inField)), Vector2(0, -1));
    map.Set({0, -1}, 3);
    EXPECT_EQ(Rules::RefineTapTarget({0, 0}, Search(map, inSkill, inField)), Vector2(0, -3))
        << "an outside tap stays outside and in the field";
}

TEST(PassRules, TheTrailBallFliesAlongItsTrailAndStartsAgain) {
    // Ground trail of 10 m: y += dt (6 - 1.3 y / 10 + 4).
    Vector3 ball = Rules::FlyBallStep({0, 0.9f, 0}, 0.1f, 10, 1, false);
    EXPECT_NEAR(ball.y, 0.9f + 0.1f * (10 - 0.117f), 1e-4f);
    EXPECT_EQ(ball.z, 0);
    // The trail runs from 0.9 to 0.9 + 10 = 10.9, so a ball at 10.95 is past its end and goes back
    // to the start.
    EXPECT_EQ(Rules::FlyBallStep({0, 10.95f, 0}, 0.1f, 10, 1, false), Vector3(0, 0.9f, 0));

    // Length 0: not moved, only put back once beyond 0.9.
    EXPECT_EQ(Rules::FlyBallStep({0, 0.5f, 0}, 0.1f, 0, 0, false), Vector3(0, 0.5f, 0));
    EXPECT_EQ(Rules::FlyBallStep({0, 1.5f, 0}, 0.1f, 0, 0, false), Vector3(0, 0.9f, 0));
    EXPECT_EQ(Rules::FlyBallStep({0, 0.5f, 0}, 0.1f, 0, 0, true), Vector3(0, 0.5f, 0))
        << "a high skill pass within a metre has no trail, and its ball no number to divide by";

    // High trail of 30 m (scale 1): the arc is 0 at both ends and 5.6 deep half way.
    const float len = 30;
    // A time step of 0 keeps y in place, so z shows the arc at that very point; half way is 0.9 +
    // 15 = 15.9.
    Vector3 high = Rules::FlyBallStep({0, 0.9f, 0}, 0, len, len / 30, true);
    EXPECT_NEAR(high.z, 0, 1e-4f);
    high = Rules::FlyBallStep({0, 15.9f, 0}, 0, len, len / 30, true);
    EXPECT_NEAR(high.z, -5.6f, 1e-4f);
    high = Rules::FlyBallStep({0, 30.9f, 0}, 0, len, len / 30, true);
    EXPECT_NEAR(high.z, 0, 1e-4f);
}

TEST(PassRules, FloatsOrderWithANaNFirst) {
    const float nan = std::nanf("");
    EXPECT_EQ(Rules::CompareFloats(1, 2), -1);
    EXPECT_EQ(Rules::CompareFloats(2, 1), 1);
    EXPECT_EQ(Rules::CompareFloats(2, 2), 0);
    // Plain comparisons with NaN are all false, which would make it look equal to every number and
    // break a sort. Placing it below even -1e30, and equal to itself, keeps the order consistent.
    EXPECT_EQ(Rules::CompareFloats(nan, -1e30f), -1);
    EXPECT_EQ(Rules::CompareFloats(0, nan), 1);
    EXPECT_EQ(Rules::CompareFloats(nan, nan), 0);
}

}
}
