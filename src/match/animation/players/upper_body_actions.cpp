/*
 * Holds the gesture table and looks up the candidates for a kind and side. The table is built on
 * the first request and then shared by all callers. The random draw is left to the caller, so the
 * odds are set here purely by how often an entry is listed.
 */
#include "match/animation/players/upper_body_layer.h"

#include <map>

namespace qx {

namespace {

using Kind = UpperBodyLayerActionType;
using Gestures = std::vector<UpperBodyLayerAction>;

/// Every gesture by kind and side. Entries may repeat: the draw is uniform, so a repeated one weighs double.
const std::map<Kind, std::map<Direction, Gestures>>& Table() {
    // A function-local static: the lambda runs once, on first use, and the map is constant from
    // then on.
    static const auto table = [] {
        // Listed among real gestures, it gives the draw a chance of doing nothing, because
        // ChooseAction does not pass this entry to the executor.
        const UpperBodyLayerAction empty = UpperBodyLayerAction::EMPTY();
        std::map<Kind, std::map<Direction, Gestures>> gestures;
        // Each entry pairs a state name with its end point: 0.92 ends the gesture at 92 percent of
        // the state. With two entries a side, each is drawn half of the time.
        gestures[Kind::CallForBall] = {{Direction::Left, {{"G_A01_1", 0.92f}, {"G_A02_1", 0.9f}}},
                                       {Direction::Right, {{"G_A01", 0.92f}, {"G_A02", 0.9f}}}};
        gestures[Kind::ChaseDefense] = {{Direction::Left, {{"G_K01_1", 0.86f}, {"G_K10", 0.86f}}},
                                        {Direction::Right, {{"G_K01", 0.86f}, {"G_K10_1", 0.86f}}}};
        gestures[Kind::AntiDefense] = {{Direction::Left, {{"G_K04_1", 0.83f}, {"G_K08_1", 0.86f}, {"G_K09_1", 0.86f}}},
                                       {Direction::Right, {{"G_K04", 0.83f}, {"G_K08", 0.86f}, {"G_K09", 0.86f}}}};
        // Filed under Any alone, so a request for this kind has to pass Any; Left or Right would
        // find nothing.
        gestures[Kind::MarkDefense] = {{Direction::Any, {{"G_K05", 0.86f}}}};
        // Seven entries with G_Z04 and G_Z06 listed twice: those two come up 2 times in 7, the
        // other three once in 7.
        gestures[Kind::GoalCheerShooter] = {{Direction::Any,
                                             {{"G_Z03", 0.96f},
                                              {"G_Z04", 0.96f},
                                              {"G_Z05", 0.96f},
                                              {"G_Z06", 0.96f},
                                              {"G_Z07", 0.96f},
                                              {"G_Z04", 0.96f},
                                              {"G_Z06", 0.96f}}}};
        // Five gestures and five empties: a teammate of the shooter stays without a cheer half of
        // the time, and each gesture has a chance of 1 in 10.
        gestures[Kind::GoalCheerNotShooter] = {{Direction::Any,
                                                {{"G_Z01", 0.96f},
                                                 {"G_Z03", 0.96f},
                                                 {"G_Z04", 0.96f},
                                                 {"G_Z06", 0.96f},
                                                 {"G_Z07", 0.96f},
                                                 empty,
                                                 empty,
                                                 empty,
                                                 empty,
                                                 empty}}};
        gestures[Kind::GoalLost] = {
            {Direction::Any,
             {{"G_Z09", 0.96f}, {"G_Z10", 0.96f}, {"G_Z11", 0.96f}, {"G_Z12", 0.96f}, {"G_Z13", 0.96f}}}};
        // One entry per side, so the result is fixed and ChooseAction skips the random draw.
        gestures[Kind::StealDefense] = {{Direction::Left, {{"G_K08_1", 0.86f}}},
                                        {Direction::Right, {{"G_K08", 0.86f}}}};
        gestures[Kind::ConductPass] = {{Direction::Left, {{"G_B01", 0.86f}}}, {Direction::Right, {{"G_B02", 0.86f}}}};
        return gestures;
    }();
    return table;
}

}

// The side must match exactly, with no fall back from Left or Right to Any. A missing kind or side
// gives an empty array, on which ChooseAction does nothing.
Array<UpperBodyLayerAction> UpperBodyActionConfig::GetActions(UpperBodyLayerActionType actionType,
                                                              Direction direction) {
    const auto& table = Table();
    const auto kind = table.find(actionType);
    if (kind == table.end())
        return {};
    const auto side = kind->second.find(direction);
    return side == kind->second.end() ? Array<UpperBodyLayerAction>() : Array<UpperBodyLayerAction>(side->second);
}

}
