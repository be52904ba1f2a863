/*
 * Scores how likely an open dribble or pass is to succeed and grades the score A, B or C. The
 * public getters build a new ThreatScene through CurrentThreatScene on each call, so no result is
 * cached and the later steps read only that snapshot. A geometric pass over the defenders turns
 * their positions into FacedThreat values, and Evaluate joins the two strongest with abilities and
 * team power. The score is not a probability, since it can exceed 1. ManualOperateAthleteId must
 * name the athlete before a getter is called.
 */
#include "match/host/hub/game_hub.h"
#include "match/hud/match_ui.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"

#include <algorithm>
#include <cmath>

namespace qx {

using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::MatchInfoModel;
using Engine::Vector2;
using Level = ManualOperateConfig::FacedThreatLevel;

namespace {

// Rows of (bound, coefficient); the bounds are decimals, compared in double precision.
struct CoeRow {
    double bound;
    float coefficient;
};

// Takes the first row whose bound is not below the total, so the rows must stand in ascending
// order of bound. Widening to double decides the edges: in DribbleCoes, 0.1f widens to slightly
// more than 0.1 and falls to the next row, while 0.7f widens to slightly less than 0.7 and keeps
// its row. A total above the last bound, or a NaN, gets 0.4.
float LookUp(const CoeRow (&rows)[4], float totalThreat) {
    const double wide = totalThreat;
    for (const CoeRow& row : rows)
        if (wide <= row.bound)
            return row.coefficient;
    return 0.4f;
}

constexpr CoeRow DribbleCoes[] = {{0.1, 1.2f}, {0.4, 1.0f}, {0.7, 0.8f}, {0.9, 0.6f}};
constexpr CoeRow GroundPassCoes[] = {{0.2, 1.2f}, {0.4, 1.0f}, {0.7, 0.8f}, {0.9, 0.6f}};
constexpr CoeRow HighPassCoes[] = {{0.05, 1.2f}, {0.3, 1.0f}, {0.5, 0.8f}, {0.8, 0.6f}};

// A NaN orders below every number, so it comes last here.
void SortDescending(std::vector<FacedThreat>& threats) {
    const auto below = [](float a, float b) {
        // A plain < on NaN would break the strict weak ordering that std::stable_sort requires.
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && !std::isnan(b);
        return a < b;
    };
    // The swapped arguments make the order descending. Stability keeps equal threats in scene
    // order, so a tie for the last counted place goes to the earlier defender.
    std::stable_sort(threats.begin(), threats.end(),
                     [&](const FacedThreat& a, const FacedThreat& b) { return below(b.value, a.value); });
}

// Sorts the caller's list in place, then lets position and ability act separately: the threat
// values add up to choose the coefficient, while the ratios give each counted defender's chance p.
// Two dribble threats of 0.5 and 0.3, with all ratios 1, give p = 0.25 each, so 0.75 * 0.75 =
// 0.5625; the total 0.8 takes coefficient 0.6, for about 0.34, level C. An empty list yields the
// coefficient of total 0, which is 1.2.
template <class Ratio>
float Evaluate(std::vector<FacedThreat>& threats, int count, float (*coe)(float), float powerRatio,
               Ratio abilityRatio) {
    SortDescending(threats);
    float remaining = 1;
    float total = 0;
    const int counted = std::min<int>(count, static_cast<int>(threats.size()));
    for (int i = 0; i < counted; ++i) {
        total += threats[i].value;
        const float p =
            ManualOperationProcessor::CalcDefenseSuccessProbability(abilityRatio(*threats[i].defender), powerRatio);
        remaining *= 1 - p;
    }
    return remaining * coe(total);
}

float Ratio(float numerator, float denominator) {
    return numerator / denominator;
}

Level LevelOf(float estimate) {
    // As doubles, 0.35f and 0.7f are both slightly less than the decimal bounds, so they stay in C
    // and B.
    const double wide = estimate;
    if (wide <= 0.35)
        return Level::C;
    if (wide <= 0.7)
        return Level::B;
    return Level::A;
}

}

// The three pieces nearly meet at their joints: x = 1 gives 0.25 here and 0.2505 by the middle
// formula, and x = 4 gives 0.9495 against 0.95. Changing one piece alone opens a jump there. The
// clamp keeps either outcome from being certain: x = 0 would give -0.176 and becomes 0.01, and
// from about x = 4.8 on the result stays at 0.99.
float ManualOperationProcessor::CalcDefenseSuccessProbability(float abilityRatio, float teamPowerRatio) {
    const float x = abilityRatio * teamPowerRatio;
    float p;
    if (x > 4)
        p = 0.05f * x + 0.75f;
    else if (x > 1)
        p = 0.4455f * x - 0.0425f * x * x - 0.1525f;
    else
        p = 0.7998f * x - 0.3738f * x * x - 0.176f;
    return std::clamp(p, 0.01f, 0.99f);
}

float ManualOperationProcessor::LookUpDribbleEvaluationCoe(float totalThreat) {
    return LookUp(DribbleCoes, totalThreat);
}

float ManualOperationProcessor::LookUpGroundPassEvaluationCoe(float totalThreat) {
    return LookUp(GroundPassCoes, totalThreat);
}

float ManualOperationProcessor::LookUpHighPassEvaluationCoe(float totalThreat) {
    return LookUp(HighPassCoes, totalThreat);
}

Level ManualOperationProcessor::LookUpDribbleThreatLevel(float estimate) {
    return LevelOf(estimate);
}

Level ManualOperationProcessor::LookUpGroundPassThreatLevel(float estimate) {
    return LevelOf(estimate);
}

Level ManualOperationProcessor::LookUpHighPassThreatLevel(float estimate) {
    return LevelOf(estimate);
}

float ManualOperationProcessor::GetDribbleSuccessEvaluation(std::vector<FacedThreat>& threats, int count,
                                                            const ThreatScene& scene) {
    return Evaluate(threats, count, &LookUpDribbleEvaluationCoe, scene.powerRatio,
                    [&](const ThreatScene::Defender& d) { return Ratio(d.steal, scene.dribble); });
}

float ManualOperationProcessor::GetPassSuccessEvaluation(std::vector<FacedThreat>& threats, int count,
                                                         Entity::PassType passType, bool isSkill,
                                                         const ThreatScene& scene) {
    const bool high = passType == Entity::PassType::High;
    // The passer's add-on counts only for a skill pass, whereas a defender's add-on for the chosen
    // height counts in both cases.
    const float passing = (isSkill ? scene.passAdd : 0) + scene.pass;
    const float result =
        Evaluate(threats, count, high ? &LookUpHighPassEvaluationCoe : &LookUpGroundPassEvaluationCoe, scene.powerRatio,
                 [&](const ThreatScene::Defender& d) {
                     return Ratio((high ? d.highInterceptAdd : d.groundInterceptAdd) + d.intercept, passing);
                 });
    // Doubling comes after the coefficient, so a skill pass without threats scores 2.4, and
    // anything above 0.35 before doubling reaches level A.
    return isSkill ? result * 2 : result;
}

// Rates defenders against a probe 5 m long, a length that holds only for a unit direction. The
// threat list points into scene.defenders, so that vector must not change until the estimate is
// done.
float ManualOperationProcessor::DribbleEvaluation(const ThreatScene& scene, Vector2 direction) {
    const Vector2 probe = direction * 5;
    const Vector2 end = scene.from + probe;
    std::vector<FacedThreat> threats;
    for (const ThreatScene::Defender& defender : scene.defenders) {
        const Vector2 v = defender.position - scene.from;
        if (v.sqrMagnitude() > 100)
            continue;
        const Vector2 w = defender.position - end;
        float value;
        // Both products are positive only when the defender's projection falls strictly between
        // the start and the probe's end, which also keeps proj from being zero in the division
        // below.
        if (Vector2::Dot(probe, v) > 0 && Vector2::Dot(-probe, w) > 0) {
            const Vector2 proj = probe * (Vector2::Dot(v, probe) / probe.sqrMagnitude());
            const Vector2 perp = v - proj;
            // The sixes cancel and leave 1 - perp / proj, so only defenders less than 45 degrees
            // off the direction count. One 3 m ahead and 1.5 m aside gives 0.5.
            value = 1 - (perp.magnitude() * 6 / proj.magnitude()) / 6;
        } else {
            // This amounts to 1 - w / 5: a defender 7 m straight ahead is 2 m past the probe's end
            // and gives 0.6. One behind the athlete is at least 5 m from that end and drops out.
            value = 1 - (w.magnitude() * 6 / 5) / 6;
        }
        if (value > 0)
            threats.push_back({value, &defender});
    }
    return GetDribbleSuccessEvaluation(threats, 2, scene);
}

float ManualOperationProcessor::PassEvaluation(const ThreatScene& scene, Vector2 target, float catchDistance,
                                               Entity::PassType passType, bool isSkill) {
    switch (passType) {
    case Entity::PassType::High:
        return GetHighPassFacedEvaluation(scene, target, catchDistance, isSkill);
    case Entity::PassType::Ground:
        return GetGroundPassEvaluation(scene, target, catchDistance, isSkill);
    default:
        return 0;
    }
}

float ManualOperationProcessor::GetGroundPassEvaluation(const ThreatScene& scene, Vector2 target, float catchDistance,
                                                        bool isSkill) {
    const Vector2 line = target - scene.from;
    const float length = line.magnitude();
    const float k = catchDistance * 13 / length;
    // Once k passes 7.5 it becomes the reach itself, and the target branch below reduces to 1 - w
    // / catchDistance.
    const float reach = std::max(7.5f, k);
    std::vector<FacedThreat> threats;
    for (const ThreatScene::Defender& defender : scene.defenders) {
        const Vector2 v = defender.position - scene.from;
        const Vector2 w = defender.position - target;
        float value;
        if (Vector2::Dot(line, v) > 0 && Vector2::Dot(-line, w) > 0) {
            const Vector2 proj = line * (Vector2::Dot(v, line) / line.sqrMagnitude());
            const Vector2 perp = v - proj;
            if (perp.sqrMagnitude() > 100)
                continue;
            // The threat depends on the angle off the pass line and reaches 0 at perp / proj = 7.5
            // / 13, about 30 degrees. A defender 10 m along and 2 m aside gives 1 - 2.6 / 7.5,
            // about 0.65.
            value = std::max(1 - 13 * perp.magnitude() / proj.magnitude() / 7.5f, 0.0f);
        } else {
            if (w.sqrMagnitude() > 100)
                continue;
            // Outside the lane, closeness to the target counts, damped when the receiver's run is
            // short for the pass. For a 20 m pass with catchDistance 5, k is 3.25 and reach 7.5,
            // so a defender 2 m beyond the target gives 0.83 * 0.69, about 0.57.
            value =
                std::max(1 - 13 * w.magnitude() / length / reach, 0.0f) * (1 - 0.55f * std::max(1 - k / reach, 0.0f));
        }
        if (value > 0)
            threats.push_back({value, &defender});
    }
    return GetPassSuccessEvaluation(threats, 2, Entity::PassType::Ground, isSkill, scene);
}

// Rates defenders by their distance from the target alone, up to 25 m; unlike a ground pass, the
// line from passer to target is not examined.
float ManualOperationProcessor::GetHighPassFacedEvaluation(const ThreatScene& scene, Vector2 target,
                                                           float catchDistance, bool isSkill) {
    const float length = (target - scene.from).magnitude();
    const float k = catchDistance * 25 / length;
    const float reach = std::max(7.5f, k);
    const double gap = length / 25.0 - catchDistance / 7.5;
    std::vector<FacedThreat> threats;
    for (const ThreatScene::Defender& defender : scene.defenders) {
        const Vector2 w = defender.position - target;
        if (w.sqrMagnitude() > 625)
            continue;
        float value =
            std::max(1 - 25 * w.magnitude() / length / reach, 0.0f) * (1 - 0.35f * std::max(1 - k / reach, 0.0f));
        // The negated test also drops NaN, which a pass of zero length produces.
        if (!(value > 0))
            continue;
        // A long run for the receiver doubles the threat, which may then exceed 1. With length 30
        // and catchDistance 12 the gap is 1.2 - 1.6 = -0.4, so a defender 3 m from the target goes
        // from 0.75 to 1.5.
        if (gap < -0.3)
            value *= 2;
        threats.push_back({value, &defender});
    }
    return GetPassSuccessEvaluation(threats, 2, Entity::PassType::High, isSkill, scene);
}

ThreatScene ManualOperationProcessor::CurrentThreatScene() const {
    ThreatScene scene;
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<CoreGame::UI::Views::MatchUI> ui = CoreGame::UI::Views::MatchUI::GetInstance();
    // The default scene has no defenders, so estimates made from it meet no threats.
    if (!hub || !ui)
        return scene;
    const auto flat = [](Engine::Vector3 p) { return Vector2(p.x, p.z); };
    const auto athleteOf = [&](int onfieldId) { return ui->GetAthlete(hub->GetAthleteId(onfieldId)); };
    scene.from = flat(hub->GetManualOperatePauseFromPosition(ManualOperateAthleteId));
    if (const Ref<Athlete> attacker = athleteOf(ManualOperateAthleteId)) {
        scene.dribble = attacker->Abilities()->Dribble();
        scene.pass = attacker->Abilities()->Pass();
        scene.passAdd = attacker->Abilities()->PassAddAbility();
    }
    if (const Ref<MatchInfoModel> model = MatchInfoModel::Built())
        if (model->PlayerTeam() && model->OpponentTeam())
            scene.powerRatio =
                static_cast<float>(model->OpponentTeam()->Power()) / static_cast<float>(model->PlayerTeam()->Power());
    // On-field ids 0 to 10 and 11 to 21 are the two sides, and the one without the ball defends.
    const int first = hub->isBallOwnerByPlayer ? 11 : 0;
    for (int id = first; id < first + 11; ++id) {
        ThreatScene::Defender defender;
        defender.position = flat(hub->GetManualOperatePauseFromPosition(id));
        defender.athlete = athleteOf(id);
        // A missing athlete keeps zero abilities but is still added, so its position counts
        // towards the total threat.
        if (defender.athlete) {
            const auto abilities = defender.athlete->Abilities();
            defender.steal = abilities->Steal();
            defender.intercept = abilities->Intercept();
            defender.groundInterceptAdd = abilities->GroundInterceptAddAbility();
            defender.highInterceptAdd = abilities->HighInterceptAddAbility();
        }
        scene.defenders.push_back(std::move(defender));
    }
    return scene;
}

float ManualOperationProcessor::GetDribbleEvaluation(Vector2 direction) {
    // The temporary scene lives until the end of the full expression, so the threat list's
    // pointers into it stay valid throughout.
    return DribbleEvaluation(CurrentThreatScene(), direction);
}

Level ManualOperationProcessor::GetDribbleThreatLevel(Vector2 direction) {
    return LookUpDribbleThreatLevel(GetDribbleEvaluation(direction));
}

float ManualOperationProcessor::GetPassEvaluation(Vector2 target, float catchDistance, Entity::PassType passType,
                                                  bool isSkill) {
    return PassEvaluation(CurrentThreatScene(), target, catchDistance, passType, isSkill);
}

Level ManualOperationProcessor::GetPassFacedThreatLevel(Vector2 target, float catchDistance, Entity::PassType passType,
                                                        bool isSkill) {
    // A pass that is neither high nor ground estimates 0 and therefore comes out as level C.
    const float estimate = GetPassEvaluation(target, catchDistance, passType, isSkill);
    return passType == Entity::PassType::High ? LookUpHighPassThreatLevel(estimate)
                                              : LookUpGroundPassThreatLevel(estimate);
}

}
