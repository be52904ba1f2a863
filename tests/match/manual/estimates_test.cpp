#include "match/animation/maths/random.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "support/testing.h"

#include <cmath>
#include <limits>

namespace qx {
namespace {

using Entity::PassType;
using Level = ManualOperateConfig::FacedThreatLevel;
using Defender = ThreatScene::Defender;

// A defender whose every ability counts 1 against an attacker whose abilities are 1: each counted one wins a
// quarter of the time at even team powers.
Defender At(float x, float y, float steal = 1) {
    return {.position = {x, y}, .steal = steal, .intercept = 1};
}

ThreatScene SceneOf(std::vector<Defender> defenders) {
    ThreatScene scene;
    scene.dribble = 1;
    scene.pass = 1;
    scene.passAdd = 1;
    scene.defenders = std::move(defenders);
    return scene;
}

float Dribble(std::vector<Defender> defenders) {
    return ManualOperationProcessor::DribbleEvaluation(SceneOf(std::move(defenders)), {1, 0});
}

TEST(ManualEstimates, TheDefenceChanceFollowsItsThreePieces) {
    using P = ManualOperationProcessor;
    EXPECT_FLOAT_EQ(P::CalcDefenseSuccessProbability(0, 1), 0.01f);
    EXPECT_NEAR(P::CalcDefenseSuccessProbability(1, 1), 0.25f, 1e-6f);
    EXPECT_NEAR(P::CalcDefenseSuccessProbability(1, 2), 0.8910f - 0.17f - 0.1525f, 1e-6f);
    EXPECT_NEAR(P::CalcDefenseSuccessProbability(4, 1), 1.782f - 0.68f - 0.1525f, 1e-6f) << "about 0.95";
    EXPECT_NEAR(P::CalcDefenseSuccessProbability(4.5f, 1), 0.975f, 1e-6f);
    EXPECT_FLOAT_EQ(P::CalcDefenseSuccessProbability(20, 1), 0.99f);
}

// Worked by hand: the dribbler at the origin probes 5 m along +x.
TEST(ManualEstimates, DribbleThreatsComeFromTheProbeAndItsEnd) {
    EXPECT_FLOAT_EQ(Dribble({}), 1.2f) << "no defender";
    EXPECT_FLOAT_EQ(Dribble({At(11, 0)}), 1.2f) << "farther than 10 m from the dribbler";
    EXPECT_FLOAT_EQ(Dribble({At(3, 3)}), 1.2f) << "45 degrees off the line threatens nothing";
    // On the line: threat 1, coefficient 0.4, one chance of 0.25.
    EXPECT_NEAR(Dribble({At(3, 0)}), 0.75f * 0.4f, 1e-5f);
    // 4 m beyond the end point: threat 0.2, coefficient 1.
    EXPECT_NEAR(Dribble({At(9, 0)}), 0.75f, 1e-5f);
    // Two on the line count; a third, weaker threat with a far stronger steal changes nothing.
    const float two = Dribble({At(2, 0), At(3, 0)});
    EXPECT_NEAR(two, 0.75f * 0.75f * 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(Dribble({At(2, 0.5f, 20), At(2, 0), At(3, 0)}), two);
}

TEST(ManualEstimates, PassThreatsOfGroundAndHighPasses) {
    using P = ManualOperationProcessor;
    const ThreatScene empty = SceneOf({});
    EXPECT_FLOAT_EQ(P::PassEvaluation(empty, {20, 0}, 2, PassType::Ground, false), 1.2f);
    EXPECT_FLOAT_EQ(P::PassEvaluation(empty, {20, 0}, 2, PassType::High, false), 1.2f);
    EXPECT_FLOAT_EQ(P::PassEvaluation(empty, {20, 0}, 2, PassType::Ground, true), 2.4f);
    EXPECT_EQ(P::PassEvaluation(empty, {20, 0}, 2, PassType::Bounce, false), 0);
    EXPECT_EQ(P::PassEvaluation(empty, {20, 0}, 2, PassType::Invalid, false), 0);

    // A 20 m ground pass with the receiver 2 m from the target: k = 1.3, reach 7.5.
    // Beside the line 1 m off at 10 m: threat 1 - 13/10/7.5, coefficient 0.6.
    EXPECT_NEAR(P::PassEvaluation(SceneOf({At(10, 1)}), {20, 0}, 2, PassType::Ground, false), 0.75f * 0.6f, 1e-5f);
    // 2 m beyond the target: (1 - 26/20/7.5) x (1 - 0.55 x (1 - 1.3/7.5)) = 0.4508, coefficient 0.8.
    const ThreatScene beyond = SceneOf({At(22, 0)});
    EXPECT_NEAR(P::PassEvaluation(beyond, {20, 0}, 2, PassType::Ground, false), 0.75f * 0.8f, 1e-5f);
    // A skill pass adds the passer's bonus, ability ratio 0.5, and doubles.
    EXPECT_NEAR(P::PassEvaluation(beyond, {20, 0}, 2, PassType::Ground, true),
                (1 - (0.3999f - 0.09345f - 0.176f)) * 0.8f * 2, 1e-5f);
    EXPECT_FLOAT_EQ(P::PassEvaluation(SceneOf({At(10, 11)}), {20, 0}, 2, PassType::Ground, false), 1.2f)
        << "more than 10 m off the line";

    // A 25 m high pass, receiver 1 m away, defender 1 m beyond: (1 - 1/7.5) x (1 - 0.35 x (1 - 1/7.5)) = 0.6038.
    const ThreatScene high = SceneOf({At(26, 0)});
    EXPECT_NEAR(P::PassEvaluation(high, {25, 0}, 1, PassType::High, false), 0.75f * 0.6f, 1e-5f);
    // Receiver 20 m away: 25/25 - 20/7.5 < -0.3 doubles the threat 0.95 to 1.9, coefficient 0.4.
    EXPECT_NEAR(P::PassEvaluation(high, {25, 0}, 20, PassType::High, false), 0.75f * 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(P::PassEvaluation(SceneOf({At(51, 0)}), {25, 0}, 1, PassType::High, false), 1.2f)
        << "more than 25 m from the target";
}

TEST(ManualEstimates, LevelsAndCoefficientsCompareInDoublePrecision) {
    using P = ManualOperationProcessor;
    for (Level (*lookUp)(float) :
         {&P::LookUpDribbleThreatLevel, &P::LookUpGroundPassThreatLevel, &P::LookUpHighPassThreatLevel}) {
        EXPECT_EQ(lookUp(0.35f), Level::C);
        EXPECT_EQ(lookUp(0.36f), Level::B);
        EXPECT_EQ(lookUp(0.7f), Level::B);
        EXPECT_EQ(lookUp(0.71f), Level::A);
        EXPECT_EQ(lookUp(0), Level::C);
    }
    EXPECT_FLOAT_EQ(P::LookUpDribbleEvaluationCoe(0.1f), 1.0f) << "0.1f lies above the decimal 0.1";
    EXPECT_FLOAT_EQ(P::LookUpDribbleEvaluationCoe(0.09f), 1.2f);
    EXPECT_FLOAT_EQ(P::LookUpGroundPassEvaluationCoe(0.2f), 1.0f);
    EXPECT_FLOAT_EQ(P::LookUpHighPassEvaluationCoe(0.5f), 0.8f) << "the 0.5 bound is exact";
    EXPECT_FLOAT_EQ(P::LookUpHighPassEvaluationCoe(0.81f), 0.6f - 0.2f);
}

TEST(ManualEstimates, ThreatsOrderNaNFirst) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto threat = [](float value) { return New<ManualOperateThreat>(value, nullptr); };
    EXPECT_EQ(threat(nan)->CompareTo(threat(0)), -1);
    EXPECT_EQ(threat(0)->CompareTo(threat(nan)), 1);
    EXPECT_EQ(threat(nan)->CompareTo(threat(nan)), 0);
    EXPECT_EQ(threat(0.5f)->CompareTo(threat(0.25f)), 1);
    EXPECT_EQ(threat(0.5f)->CompareTo(threat(0.5f)), 0);
    // A NaN threat sorts last among the largest-first, so it is not counted before real ones.
    const ThreatScene scene = SceneOf({At(3, 0), At(2, 0)});
    EXPECT_FALSE(std::isnan(ManualOperationProcessor::DribbleEvaluation(scene, {1, 0})));
}

TEST(ManualEstimates, TheTablesOfBothChoices) {
    EXPECT_EQ(ManualOperateConfig::GetCommentTextColor(Level::B), Engine::Color(1, 235 / 255.0f, 4 / 255.0f, 1));
    EXPECT_EQ(ManualOperateConfig::GetPassColor(Level::C), Engine::Color(0.92f, 0.08f, 0, 0.4f));
    EXPECT_EQ(ManualOperateConfig::GetDribbleColor(static_cast<Level>(4)), Engine::Color(0, 0, 0, 0));
    EXPECT_EQ(ManualDefenseOperateConfig::GetCommentRingColor(Entity::ThreatLevel::D), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(ManualDefenseOperateConfig::GetCommentText(Entity::ManualDefenseResult::Fallback), "invalid");
    EXPECT_EQ(ManualDefenseOperateConfig::GetOperationtText(ManualDefenseOperateType::Auto), "invalid");

    // An invalid level still takes its draw from the shared generator.
    MathUtils::Random::RandomSeed(7);
    MathUtils::Random::RandomInt(2);
    const int second = MathUtils::Random::RandomInt(2);
    MathUtils::Random::RandomSeed(7);
    EXPECT_EQ(ManualOperateConfig::GetDribbleCommentText(static_cast<Level>(4)), "invalid");
    EXPECT_EQ(MathUtils::Random::RandomInt(2), second);
    MathUtils::Random::RandomSeed(7);
    const std::string suffix = MathUtils::Random::RandomInt(2) == 0 ? "_1" : "_2";
    MathUtils::Random::RandomSeed(7);
    EXPECT_EQ(ManualOperateConfig::GetPassCommentText(Level::C), "manual_pass_bad" + suffix)
        << "an unknown key reads as itself";
    MathUtils::Random::RandomSeed();

    using D = ManualDefenseOperateConfig;
    EXPECT_FLOAT_EQ(D::GetEffectZoneStartPosition(), 40.95f);
    EXPECT_FLOAT_EQ(D::GetEffectZoneEndPosition(), 467.05f);
    EXPECT_FLOAT_EQ(D::GetGapDistance(), 81.9f);
    EXPECT_FLOAT_EQ(D::GetSuccessThresholdDistance(), 12.6f);
    EXPECT_FLOAT_EQ(D::GetEffectZoneLength(0, ManualDefenseOperateType::Steal), 75);
    EXPECT_FLOAT_EQ(D::GetEffectZoneLength(0.5f, ManualDefenseOperateType::Follow), 170);
    EXPECT_FLOAT_EQ(D::GetEffectZoneLength(1, ManualDefenseOperateType::Foul), 150);
    EXPECT_FLOAT_EQ(D::GetEffectZoneLength(1, ManualDefenseOperateType::Auto), 0);
    const auto steal = New<ManualDefenseOperateInfo>(ManualDefenseOperateType::Steal, 0);
    EXPECT_FALSE(steal->isInEffectZone(D::GetSuccessThresholdDistance()));
    EXPECT_TRUE(steal->isInEffectZone(13));
    EXPECT_FALSE(steal->isInEffectZone(75 - D::GetSuccessThresholdDistance()));
    EXPECT_EQ(steal->CompareTo(New<ManualDefenseOperateInfo>(ManualDefenseOperateType::Follow, 0)), -1);
}

}
}
