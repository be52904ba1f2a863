#pragma once

#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/models/script_data.h"
#include "match/models/team/team.h"
#include "match/models/team/team_statistics.h"
#include "platform/runtime/runtime.h"

#include <map>

namespace qx::CoreGame::UI::Models {

/// Where an athlete plays, as the invented scorer's draw weighs it.
enum class REFLECT AthletePosition : int32_t { F = 0, M = 1, B = 2, GK = 3 };

/// The static tables of the invented scorer's draw.
class REFLECT SimulatedMatchHighlightConfig {
public:
    /// Weight by position, walked in the order F, M, B, GK.
    VALUE static const std::vector<std::pair<AthletePosition, int>>& positionWeightConfig();
    /// The position of each athlete role, 1 to 26.
    VALUE static const std::map<int, AthletePosition>& roleToPosition();
    /// The position of an athlete's role 1 to 26; none for any other role.
    HIDDEN static std::optional<AthletePosition> PositionOfRole(int role);
    /// Where in its window an invented goal falls.
    static constexpr float simulatedLerpTime = 0.8711f;
};

/// One row of the goals list: who scored, in which minute, the scorer's goals, whether a clip exists, and the score
/// after the goal. Rows come from a recorded clip, from a team's key event, or are invented for a goal of the final
/// score that neither gives. Main thread only.
class REFLECT PATCHED MatchHighlightInfo final : public Object {
public:
    /// A goal that the highlight recorder kept as a clip.
    MatchHighlightInfo(const MatchHighlightsInfo& rootData, bool hasRecord);
    /// A goal known from a team's key event; its indices stay 0.
    MatchHighlightInfo(const Ref<TeamKeyEvent>& rootEvent, bool hasRecord);
    /// An invented goal of the side, at 0.8711 of the way from `startTime` to `endTime`, by a scorer drawn with
    /// `randomFactor`.
    MatchHighlightInfo(const Ref<Team>& team, bool isPlayer, float startTime, float endTime, int randomFactor);

    /// The weighted draw: `randomFactor` picks a position by weight and then an on-field athlete of it. A side with no
    /// athlete of that position draws from all its on-field athletes; one with none gives none.
    static Ref<Athlete> GetRandomAthlete(const Ref<Team>& team, int randomFactor);

    /// "<left> - <right>".
    void SetMatchScore(int leftScore, int rightScore);
    void UpdateTotalGoalCount(int totalCount);

    int athleteId = 0;
    int currentGoalIndex = 0;
    int totalGoalCount = 0;
    /// Match minute.
    int goalTime = 0;
    int recordIndex = 0;
    bool isPlayer = false;
    OptionalText playerDisplayName;
    bool hasRecord = false;
    bool isSimulated = false;
    int leftScore = 0;
    int rightScore = 0;
    OptionalText matchScore;
};

}
