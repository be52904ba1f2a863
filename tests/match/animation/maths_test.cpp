/*
 * Pins the arithmetic behind the animation with values worked out beforehand: easing and ball
 * curves, random choice, plane geometry and the lookup of animations by key. The curves are
 * compared at a few points, random choice by its counts over many draws, and geometry at its edge
 * cases. The database tests share one small FlatBuffers image, which is read back through the
 * class under test and also by the schema compiler, so that both must agree on the format.
 */
#include "match/animation/database/animation_database.h"
#include "match/animation/maths/action_utils.h"
#include "match/animation/maths/ease_type.h"
#include "match/animation/maths/geometry_util.h"
#include "platform/runtime/json.h"
#include "support/process.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using MathUtils::Random;
using testing::ElementsAre;

// The expected numbers are for a curve from 0 to 1, at a quarter of the way and, for InOut, at
// three quarters too.
TEST(Easing, StandardCurvesHaveTheirKnownValues) {
    const struct {
        const char* family;
        float inAtQuarter, outAtQuarter, inOutAtQuarter, inOutAtThreeQuarters;
    } cases[] = {
        {"Quad", 0.0625f, 0.4375f, 0.125f, 0.875f},         {"Cubic", 0.01563f, 0.57813f, 0.0625f, 0.9375f},
        {"Quart", 0.00391f, 0.68359f, 0.03125f, 0.96875f},  {"Quint", 0.00098f, 0.7627f, 0.01563f, 0.98438f},
        {"Sine", 0.07612f, 0.38268f, 0.14645f, 0.85355f},   {"Expo", 0.00552f, 0.82322f, 0.01563f, 0.98438f},
        {"Circ", 0.03175f, 0.66144f, 0.06699f, 0.93301f},   {"Bounce", 0.02734f, 0.47266f, 0.11719f, 0.88281f},
        {"Back", -0.06414f, 0.81741f, -0.09968f, 1.09968f}, {"Elastic", -0.00552f, 0.91161f, -0.00781f, 1.00781f},
    };
    for (const auto& c : cases) {
        // The curve is found by its composed name, such as easeInQuad, and run from 2 to 6, so
        // that mistakes in applying start and end show up. The result is scaled back: easeInQuad
        // at 0.25 gives 2 + 4 * 0.0625 = 2.25, and (2.25 - 2) / 4 = 0.0625.
        const auto at = [&](const char* kind, float value) {
            std::array<Value, 3> args{2.0f, 6.0f, value};
            const Method* curve = TypeOf<EaseType>()->FindMethod(fmt::format("ease{}{}", kind, c.family));
            return (curve->InvokeStatic(args).As<float>() - 2) / 4;
        };
        SCOPED_TRACE(c.family);
        EXPECT_NEAR(at("In", 0.25f), c.inAtQuarter, 1e-4f);
        EXPECT_NEAR(at("Out", 0.25f), c.outAtQuarter, 1e-4f);
        EXPECT_NEAR(at("InOut", 0.25f), c.inOutAtQuarter, 1e-4f);
        EXPECT_NEAR(at("InOut", 0.75f), c.inOutAtThreeQuarters, 1e-4f);
        // The ends get a wider tolerance, since a curve such as 2^(10(t - 1)) does not start at
        // exactly 0 but at 0.00098.
        for (const char* kind : {"In", "Out", "InOut"})
            for (const float end : {0.0f, 1.0f})
                EXPECT_NEAR(at(kind, end), end, 1e-3f);
    }
    // Past the end linear stops at 6, while easeInQuad goes on: 2 + 4 * 1.5 * 1.5 = 11.
    EXPECT_EQ(EaseType::linear(2, 6, 1.5f), 6);
    EXPECT_EQ(EaseType::easeInQuad(2, 6, 1.5f), 11);
    // Angles take the short way round: from 350 to 10 is 20 degrees, so halfway is 360.
    EXPECT_EQ(EaseType::clerp(350, 10, 0.5f), 360);
    EXPECT_EQ(EaseType::easeOutInCirc(2, 6, 0.5f), 4);
}

TEST(Easing, BallCurvesArriveAndStayAboveTheGround) {
    // Drag covers more of the way early: (1 - e^-0.65) / (1 - e^-1.3) = 0.657 of 10 at half time.
    // With no drag that quotient would be 0 / 0, so the next line checks that the move becomes
    // linear.
    EXPECT_NEAR(EaseType::easeWindDragMove(0, 10, 0.5f, 2, -0.65f), 6.5701f, 1e-3f);
    EXPECT_EQ(EaseType::easeWindDragMove(0, 10, 0.5f, 2, 0), 5);
    // At the bounce, 0.4 of the time, 0.7 of the way is done.
    EXPECT_NEAR(EaseType::easeWindDragMoveBounceOnce(0, 10, 0.4f, 2, 0.4f, 0.7f), 7, 1e-4f);
    EXPECT_NEAR(EaseType::easeVariablyRetardedMotion(0, 10, 0.5f, 2), 6.7918f, 1e-3f);
    EXPECT_NEAR(EaseType::easeUniformlyRetardedMotionForDribble(1, 9, 1, 0.3f), 9, 1e-4f);
    // The height is down to 0.1 at half time and back up at 0.7 at the end.
    EXPECT_NEAR(EaseType::easeDropBounceOnce_Small(2, 0.7f, 0.5f), 0.1f, 1e-4f);
    EXPECT_NEAR(EaseType::easeDropBounceOnce_Small(2, 0.7f, 1), 0.7f, 1e-4f);
    EXPECT_NEAR(EaseType::easeVariablyRetardedVerticalUpwardProjectile(0.1f, 10, 0.5f, 2, 9.8f), 3.7934f, 1e-3f);
    EXPECT_EQ(EaseType::easeVariablyRetardedVerticalUpwardProjectile(0.1f, 1, 1, 2, 9.8f), 0.1f);
    EXPECT_NEAR(EaseType::easeUniformlyHeight(0.65f, 1, 8), 0.11025f, 1e-4f);
    EXPECT_EQ(EaseType::easeUniformlyHeight(0.65f, 1, 7.9f), 0);
}

TEST(RandomChoice, IsRepeatableInRangeAndFair) {
    const auto draws = [] {
        // Seeding again restarts the sequence, so two calls must give the same three numbers. The
        // braces fix the order in which they are drawn.
        Random::RandomSeed(7);
        return std::vector{Random::RandomInt(1000), Random::RandomInt(1000), Random::RandomInt(1000)};
    };
    EXPECT_EQ(draws(), draws());
    EXPECT_EQ(Random::RandomInt(0), 0);
    EXPECT_THROW(Random::RandomInt(2, 1), ArgumentException);

    const Array<int> three{1, 2, 3};
    std::map<std::vector<int>, int> orders;
    std::map<int, int> chosen;
    // Six orders share 6000 shuffles, 1000 each, and an element is among two of three in 4000
    // draws. The tolerances are about four standard deviations, 29 and 37, so a fair generator
    // stays inside them.
    for (int i = 0; i < 6000; ++i) {
        ++orders[ActionUtils::Shuffle(three).Items()];
        for (const int element : ActionUtils::RandomChooseN(three, 2))
            ++chosen[element];
        ASSERT_TRUE(Random::TossCoin(100) && !Random::TossCoin(0));
    }
    EXPECT_EQ(orders.size(), 6U);
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, 1000, 120);
    for (const int element : three)
        EXPECT_NEAR(chosen[element], 4000, 150);
    // Choosing as many as there are gives the elements in their original order.
    EXPECT_EQ(ActionUtils::RandomChooseN(three, 3), three);
}

TEST(Geometry, AnglesCrossingsAndDistances) {
    using G = GeometryUtil;
    // For parallel vectors a cosine rounded to just above 1 would turn the angle into NaN, which
    // this comparison rejects.
    EXPECT_NEAR(G::SignedAngle({1, 1}, {2, 2}), 0, 1e-3f);
    EXPECT_NEAR(G::SignedAngle({1, 0}, {-1, -1}), -0.75f * Mathf::PI, 1e-5f);
    // The first point is the corner, and the lengths of the two arms do not matter.
    EXPECT_FLOAT_EQ(G::SignedAngle({0, 0}, {1, 0}, {0, 0.1f}), Mathf::PI / 2);
    EXPECT_FLOAT_EQ(ActionUtils::CalculateRotationAngle(Vector3::forward(), Vector3::left()), -90);
    // A segment that ends on the other one does not count as crossing it.
    EXPECT_FALSE(G::IsIntersect({0, 0}, {2, 0}, {1, 0}, {1, 1}));
    EXPECT_TRUE(G::IsIntersect({0, 0}, {2, 0}, {1, -1}, {1, 1}));
    // Halves go to the even multiple: 7.5 / 5 = 1.5 becomes 2 steps and 2.5 also becomes 2. A
    // result below one step is raised to one, so 2 gives 5.
    for (const auto& [number, rounded] : {std::pair(7.5f, 10.0f), {12.5f, 10.0f}, {2.0f, 5.0f}})
        EXPECT_EQ(ActionUtils::RoundWithMinStep(number, 5), rounded);

    Vector2 direction;
    // The nearest point is the corner (0, 0), so the offset is (3, 4), its length 5 and its
    // direction (0.6, 0.8).
    EXPECT_EQ(G::DistancePointToRectangle({-3, -4}, {0, 0, 2, 2}, direction), 5);
    EXPECT_EQ(direction, Vector2(0.6f, 0.8f));
    // A point on the edge has no direction, and the value left by the call above must be
    // overwritten with zero.
    EXPECT_EQ(G::DistancePointToRectangle({2, 1}, {0, 0, 2, 2}, direction), 0);
    EXPECT_EQ(direction, Vector2());
}

TEST(Geometry, SubsetsComeInOrderAndTilesMerge) {
    // The order is that of counting in binary, with element i as bit i: 3 is [2,1] and 5 is [3,1].
    // The number of subsets doubles with each element, so 40 elements are refused.
    EXPECT_EQ(Json::Write(GeometryUtil::GetAllCombos(List<int>{1, 2, 3})), "[[1],[2],[2,1],[3],[3,1],[3,2],[3,2,1]]");
    EXPECT_THROW(GeometryUtil::GetAllCombos(List<int>(std::vector<int>(40))), ArgumentException);
    // The two unit squares at the bottom join to 2 by 1, which then joins the 2 by 1 tile above
    // it. The square at (5, 5) touches nothing and stays.
    const List<Rect> rects{{0, 0, 1, 1}, {5, 5, 1, 1}, {1, 0, 1, 1}, {0, 1, 2, 1}};
    EXPECT_THAT(GeometryUtil::CombineRects(rects).Items(), ElementsAre(Rect(5, 5, 1, 1), Rect(0, 0, 2, 2)));
}

Bytes SmallDatabase() {
    using namespace AnimationData;
    flatbuffers::FlatBufferBuilder builder;
    std::vector<flatbuffers::Offset<Animation>> animations;
    // The ids are out of order on purpose: lookup by key is a binary search and relies on the
    // tables being sorted when they are written.
    for (const int id : {30, -4, 12}) {
        const auto foot = builder.CreateString(fmt::format("foot{}", id));
        const auto path = builder.CreateVectorOfStructs(std::vector<AnimationData::Vector2>{{1, 2}, {3, 4.5f}});
        // The string and the vector are written before this builder opens its table, since
        // FlatBuffers does not allow nesting.
        AnimationBuilder animation(builder);
        animation.add_id(id);
        animation.add_position(path);
        animation.add_foot(foot);
        animations.push_back(animation.Finish());
    }
    std::vector tags{CreateTagItemDirect(builder, 7, &animations)};
    // The root, the tag and the pose refer to the same tables by offset, and "idle" has no tags at
    // all.
    std::vector poses{CreatePoseItemDirect(builder, "run", &tags), CreatePoseItemDirect(builder, "idle")};
    builder.Finish(CreateAnimationsDirect(builder, &animations, &tags, &poses));
    // The bytes are copied out because the builder's buffer goes away with it.
    return Bytes(std::vector(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()));
}

TEST(AnimationDatabase, IsFoundByKeyAndReadByTheSchemaCompiler) {
    const auto database = New<AnimationDatabase>(SmallDatabase());
    EXPECT_EQ(database->RawDataByKey(-4)->foot()->str(), "foot-4");
    EXPECT_EQ(database->PoseByKey("run")->tags()->LookupByKey(7)->animations()->size(), 3U);
    EXPECT_EQ(database->TagByKey(7)->animations()->size(), 3U);
    EXPECT_EQ(database->TagByKey(8), nullptr);
    EXPECT_EQ(database->RawDataByKey(13), nullptr);
    EXPECT_EQ(database->NextByKey(1), nullptr);

    const std::filesystem::path& folder = Testing::ScratchFolder();
    const std::string schema = QX_SOURCE_DIR "/src/match/animation/database/animation_data.fbs";
    Testing::WriteFile(folder / "db.bin", ViewOf(SmallDatabase()));
    // The raw-binary option is needed because the file carries no identifier, and the double dash
    // separates the schema from the data.
    const auto run = Testing::RunCommand(
        {"flatc", "--json", "--strict-json", "--raw-binary", "-o", folder, schema, "--", folder / "db.bin"});
    ASSERT_EQ(run.status, 0) << run.output;
    // Parsing and writing again removes the compiler's own spacing. The first entry must be -4,
    // the smallest id.
    EXPECT_THAT(Json::Write(Json::Parse(Testing::ReadFile(folder / "db.json"))),
                testing::StartsWith(
                    R"({"RawData":[{"id":-4,"position":[{"X":1.0,"Y":2.0},{"X":3.0,"Y":4.5}],"foot":"foot-4"})"));
}

TEST(AnimationDatabase, DamagedBytesAreAnError) {
    const std::string whole(ViewOf(SmallDatabase()));
    // At least five bytes are cut off, because the last few can be padding that no reader would
    // miss. Adding to length instead of subtracting from the size keeps the unsigned arithmetic
    // from wrapping.
    for (size_t length = 0; length + 4 < whole.size(); ++length)
        EXPECT_THROW(New<AnimationDatabase>(ToBytes(whole.substr(0, length))), FormatException) << length;
}

}
}
