/*
 * Fills the statistics rows of both teams from one table that says, for each row, which view it
 * fills, how its text is formatted and which figure sizes its bars. InitView walks the table,
 * reads the figure from both teams' statistics, turns the pair into two shares and hands texts and
 * shares to the row's view. Nothing is filled unless both teams have statistics.
 */
#include "match/results/statistics/settlement_data_group_view.h"

#include "match/models/team/team.h"
#include "match/models/team/team_statistics.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/statistics/settlement_data_item_view.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Models::TeamStatistics;

namespace {

// A side's share of the row; without a value (NaN) when both sides have none, so that the bars stay.
float Share(int own, int other) {
    // With 3 against 1 the shares are 0.75 and 0.25. The casts matter, as integer division would
    // give 0 for both. With 0 against 0 the float division yields NaN instead of trapping.
    return static_cast<float>(own) / static_cast<float>(own + other);
}

// Member pointers let one loop serve rows that differ only in their view and their figure. The
// text is separate from the value because a row can print more than the number its bars compare.
struct Row {
    Ref<SettlementDataItemView> SettlementDataGroupView::* view;
    std::string (*text)(const TeamStatistics&);
    int (TeamStatistics::*value)() const;
    bool isPercentage;
};

// 7 shots with 3 on goal read "7[3]"; the bars compare only the 7.
std::string Shots(const TeamStatistics& s) {
    return fmt::format("{}[{}]", s.ShootTimes(), s.ShootOnGoalTimes());
}
std::string Possession(const TeamStatistics& s) {
    return fmt::format("{}%", s.Possession());
}
std::string Steals(const TeamStatistics& s) {
    return std::to_string(s.StealTimes());
}
std::string Intercepts(const TeamStatistics& s) {
    return std::to_string(s.InterceptTimes());
}
std::string Fouls(const TeamStatistics& s) {
    // Offsides stand in the brackets and do not count towards the bars.
    return fmt::format("{}[{}]", s.FoulTimes(), s.OffsideTimes());
}
std::string Corners(const TeamStatistics& s) {
    return std::to_string(s.CornerTimes());
}
std::string Passing(const TeamStatistics& s) {
    return fmt::format("{}%", s.Passing());
}

// Possession is printed with a percent sign but still goes through Share, so its two bars always
// split one whole. A new row needs a view member in the class and an entry here.
const Row rows[] = {
    {&SettlementDataGroupView::shootDataView, Shots, &TeamStatistics::ShootTimes, false},
    {&SettlementDataGroupView::controlDataView, Possession, &TeamStatistics::Possession, false},
    {&SettlementDataGroupView::stealDataView, Steals, &TeamStatistics::StealTimes, false},
    {&SettlementDataGroupView::interceptDataView, Intercepts, &TeamStatistics::InterceptTimes, false},
    {&SettlementDataGroupView::foulDataView, Fouls, &TeamStatistics::FoulTimes, false},
    {&SettlementDataGroupView::cornerDataView, Corners, &TeamStatistics::CornerTimes, false},
    // The two passing figures are independent percentages.
    {&SettlementDataGroupView::passDataView, Passing, &TeamStatistics::Passing, true},
};

}

void SettlementDataGroupView::InitView() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = Model();
    const Ref<Models::Team> player = model ? model->PlayerTeam() : nullptr;
    const Ref<Models::Team> opponent = model ? model->OpponentTeam() : nullptr;
    const Ref<TeamStatistics> p = player ? player->Stats() : nullptr;
    const Ref<TeamStatistics> o = opponent ? opponent->Stats() : nullptr;
    if (!p || !o)
        return;
    for (const Row& row : rows) {
        const Ref<SettlementDataItemView>& view = this->*row.view;
        // A row whose view is not assigned is skipped without stopping the ones after it.
        if (!view)
            continue;
        const int own = ((*p).*row.value)();
        const int other = ((*o).*row.value)();
        // A percentage is scaled by itself: passing of 85 and 78 gives 0.85 and 0.78, which need
        // not add up to 1.
        const float playerShare = row.isPercentage ? own / 100.0f : Share(own, other);
        const float opponentShare = row.isPercentage ? other / 100.0f : Share(other, own);
        view->InitView(row.text(*p), row.text(*o), playerShare, opponentShare);
    }
}

}
