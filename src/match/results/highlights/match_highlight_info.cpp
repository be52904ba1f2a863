/*
 * Fills rows of the goals list from three sources, each with its own constructor: a recorded clip,
 * a team's key event, or a draw that invents a scorer. The draw walks the weight table to choose a
 * position, maps athletes' roles to positions through the role table, and picks one on-field
 * athlete of the chosen position. MatchSettleGoalView adjusts totals and sets the running score
 * afterwards, since both depend on the other rows.
 */
#include "match/results/highlights/match_highlight_info.h"

#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/models/match_info_model.h"
#include "platform/engine/maths/mathf.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Models {

const std::vector<std::pair<AthletePosition, int>>& SimulatedMatchHighlightConfig::positionWeightConfig() {
    // The weights add up to 12: F owns 8 of the 12 draws, M 3, B 1 and GK none. GetRandomAthlete
    // tells positions apart by their weight, so two equal weights would merge their athletes into
    // one pool.
    static const std::vector<std::pair<AthletePosition, int>> weights = {
        {AthletePosition::F, 8}, {AthletePosition::M, 3}, {AthletePosition::B, 1}, {AthletePosition::GK, 0}};
    return weights;
}

const std::map<int, AthletePosition>& SimulatedMatchHighlightConfig::roleToPosition() {
    using enum AthletePosition;
    // Built once, on first use; the groups cover 1 to 26 without overlap.
    static const std::map<int, AthletePosition> positions = [] {
        std::map<int, AthletePosition> byRole;
        for (const int role : {1, 2, 3, 4, 5, 6, 10})
            byRole[role] = F;
        for (const int role : {7, 8, 9, 11, 12, 13, 14, 15, 16, 20})
            byRole[role] = M;
        for (const int role : {17, 18, 19, 21, 22, 23, 24, 25})
            byRole[role] = B;
        byRole[26] = GK;
        return byRole;
    }();
    return positions;
}

std::optional<AthletePosition> SimulatedMatchHighlightConfig::PositionOfRole(int role) {
    const auto& positions = roleToPosition();
    const auto found = positions.find(role);
    if (found == positions.end())
        return std::nullopt;
    return found->second;
}

MatchHighlightInfo::MatchHighlightInfo(const MatchHighlightsInfo& rootData, bool hasRecord) {
    PATCHABLE_CONSTRUCTOR(rootData, hasRecord);
    PatchSite::Construct(*this, [&] {
        athleteId = rootData.goalScorerAthleteId;
        goalTime = Engine::Mathf::FloorToInt(rootData.goalTime);
        // Both start from the scorer's count in the record; UpdateTotalGoalCount later changes the
        // total and leaves the index alone.
        currentGoalIndex = totalGoalCount = rootData.goalCount;
        isPlayer = rootData.isPlayer;
        playerDisplayName = rootData.goalScorerName;
        this->hasRecord = hasRecord;
    });
}

MatchHighlightInfo::MatchHighlightInfo(const Ref<TeamKeyEvent>& rootEvent, bool hasRecord) {
    PATCHABLE_CONSTRUCTOR(rootEvent, hasRecord);
    PatchSite::Construct(*this, [&] {
        const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
        athleteId = rootEvent->KeyAthleteId();
        goalTime = Engine::Mathf::FloorToInt(rootEvent->DisplayTime());
        isPlayer = model->IsPlayerByAthleteId(athleteId);
        playerDisplayName = model->GetAthleteById(athleteId)->DisplayName();
        this->hasRecord = hasRecord;
    });
}

MatchHighlightInfo::MatchHighlightInfo(const Ref<Team>& team, bool isPlayer, float startTime, float endTime,
                                       int randomFactor) {
    PATCHABLE_CONSTRUCTOR(team, isPlayer, startTime, endTime, randomFactor);
    PatchSite::Construct(*this, [&] {
        // With no athlete on the field the id stays 0 and the name stays unset; the row is still
        // made, so the goal counts in the score.
        if (const Ref<Athlete> athlete = GetRandomAthlete(team, randomFactor)) {
            athleteId = athlete->Id();
            playerDisplayName = athlete->DisplayName();
        }
        // A window from 1 to 30 gives 1 + 29 * 0.8711 = 26.26, so minute 26.
        goalTime = Truncate(Engine::Mathf::Lerp(startTime, endTime, SimulatedMatchHighlightConfig::simulatedLerpTime));
        this->isPlayer = isPlayer;
        hasRecord = false;
        isSimulated = true;
    });
}

Ref<Athlete> MatchHighlightInfo::GetRandomAthlete(const Ref<Team>& team, int randomFactor) {
    PATCHABLE_STATIC(team, randomFactor);
    const auto& weights = SimulatedMatchHighlightConfig::positionWeightConfig();
    int total = 0;
    for (const auto& [position, weight] : weights)
        total += weight;
    // Runs from 1 to 12 for a factor of 0 or more. Factor 20 gives t = 9: the running sum is 8
    // after F and 11 after M, so M is chosen, and among four such athletes 9 % 4 takes the one at
    // index 1.
    const int t = randomFactor % total + 1;
    int chosen = 0;
    int sum = 0;
    for (const auto& [position, weight] : weights) {
        sum += weight;
        if (sum >= t) {
            chosen = weight;
            break;
        }
    }
    std::vector<Ref<Athlete>> candidates;
    std::vector<Ref<Athlete>> onField;
    for (const Ref<Athlete>& athlete : team->Athletes()) {
        if (!athlete->IsOnFieldAthlete())
            continue;
        onField.push_back(athlete);
        // An empty result equals no position, so an athlete with an unlisted role can be drawn
        // only from the fallback pool.
        const std::optional<AthletePosition> position = SimulatedMatchHighlightConfig::PositionOfRole(athlete->Role());
        for (const auto& [weighted, weight] : weights)
            if (position == weighted && weight == chosen)
                candidates.push_back(athlete);
    }
    // Every row needs a scorer: a side without one of the chosen position draws from all its athletes on the field.
    const std::vector<Ref<Athlete>>& pool = candidates.empty() ? onField : candidates;
    if (pool.empty())
        return nullptr;
    const int count = static_cast<int>(pool.size());
    // A negative factor would give a negative index; it counts from the end instead.
    return pool[((t % count) + count) % count];
}

void MatchHighlightInfo::SetMatchScore(int leftScore, int rightScore) {
    PATCHABLE(leftScore, rightScore);
    this->leftScore = leftScore;
    this->rightScore = rightScore;
    matchScore = fmt::format("{} - {}", leftScore, rightScore);
}

void MatchHighlightInfo::UpdateTotalGoalCount(int totalCount) {
    PATCHABLE(totalCount);
    totalGoalCount = totalCount;
}

}
