/*
 * Turns the simulation's script tables for manual play into FlatBuffers tables, one for attack and
 * one for defence. The attacking call first reads the lists and writes their texts, entries and
 * vectors into the shared builder, then opens the outer table and fills it with finished offsets
 * and plain values. On the way it copies abilities straight into the match model, a side effect
 * that is no part of the returned table. An offset returned here has meaning only within the
 * builder that was passed in.
 */
#include "match/host/bridge/action_details.h"
#include "match/models/match_info_model.h"

namespace qx::ActionDetails {

namespace {

using CoreGame::UI::Models::AthleteAbilities;

// Pairs a script path with the setter that takes its value, so the copying loop needs no code for
// a single ability.
struct Ability {
    std::string_view path;
    void (AthleteAbilities::*set)(float);
};

constexpr Ability basicAbilities[] = {
    {"dribble", &AthleteAbilities::Dribble},
    {"steal", &AthleteAbilities::Steal},
    {"pass", &AthleteAbilities::Pass},
    {"shoot", &AthleteAbilities::Shoot},
    {"intercept", &AthleteAbilities::Intercept},
    {"goalkeeping", &AthleteAbilities::Goalkeeping},
    {"anticipation", &AthleteAbilities::Anticipation},
    {"commanding", &AthleteAbilities::Commanding},
    {"composure", &AthleteAbilities::Composure},
    {"reaction", &AthleteAbilities::Reaction},
};

constexpr Ability addedAbilities[] = {
    {"passAddAbility", &AthleteAbilities::PassAddAbility},
    {"groundInterceptAddAbility", &AthleteAbilities::GroundInterceptAddAbility},
    {"highInterceptAddAbility", &AthleteAbilities::HighInterceptAddAbility},
};

// Calls every listed setter even when the source is nil: the abilities then become 0 and do not
// keep the values of an earlier update.
void CopyAbilities(const ScriptTable& source, std::span<const Ability> abilities, AthleteAbilities& target) {
    for (const auto& [path, set] : abilities)
        (target.*set)(source.IsNil() ? 0 : source.Float(path));
}

Ref<CoreGame::UI::Models::Athlete> FindAthlete(int id) {
    try {
        // Only a model built before the worker started: the worker must never make or build one.
        const auto model = CoreGame::UI::Models::MatchInfoModel::Built();
        return model ? model->GetAthleteById(id) : nullptr;
    } catch (const IndexOutOfRangeException&) {
        // An id that the model rejects ends like a missing model: the caller skips this entry and
        // goes on with the rest of the list.
        return nullptr;
    }
}

/// An id that names no athlete is passed over.
void UpdateAbilities(const ScriptTable& entry) {
    if (const auto athlete = FindAthlete(entry.Int("id"))) {
        const Ref<AthleteAbilities> target = athlete->Abilities();
        // The basic abilities lie in a table of their own, the added ones directly in the entry.
        CopyAbilities(entry.Push("abilities"), basicAbilities, *target);
        CopyAbilities(entry, addedAbilities, *target);
    }
}

Offset<Wire::ManualDribble> DribbleOption(RawBuilder& builder, const ScriptTable& entry) {
    const TextOffset skill = entry.Text(builder, "skillId");
    return Wire::CreateManualDribble(builder, entry.Int("index"), entry.Point("targetPosition"),
                                     entry.Float("successProbability"), skill);
}

Offset<Wire::ManualPass> PassOption(RawBuilder& builder, const ScriptTable& entry) {
    // Each text has its own statement because the evaluation order of call arguments is
    // unspecified, and with it the order of the texts in the buffer would be too.
    const TextOffset type = entry.Text(builder, "type");
    const TextOffset skill = entry.Text(builder, "skillId");
    return Wire::CreateManualPass(builder, entry.Slot("onfieldId"), entry.Point("targetPosition"),
                                  entry.Point("skillTargetAreaCenter"), entry.Point("skillTargetAreaSize"), type,
                                  entry.Int("skillAreaType"), skill, entry.Float("distanceScore"));
}

template <class Read>
auto ReadList(const ScriptTable& output, std::string_view path, const Read& read) {
    // The call inside decltype is never run. It only gives the element type, such as an offset for
    // a pass or a struct for a key position.
    std::vector<decltype(read(output))> items;
    output.ForEach(path, [&](const ScriptTable& entry) { items.push_back(read(entry)); });
    return items;
}

}

Offset<Wire::ManualOperateAction> ManualOperate(RawBuilder& builder, const ScriptTable& output) {
    using Entry = const ScriptTable&;
    const TextOffset shootSkill = output.Text(builder, "shootEnabledSkillId");
    const auto dribbles = ReadList(output, "dribbleList", [&](Entry entry) { return DribbleOption(builder, entry); });
    // Takes no builder, so it may stand between the lists without disturbing the buffer.
    output.ForEach("athleteAbilities", UpdateAbilities);
    const auto passes = ReadList(output, "passList", [&](Entry entry) { return PassOption(builder, entry); });
    // Moves a number counted from 1 to one counted from 0: 3 is stored as 2.
    const auto receivers =
        ReadList(output, "passTargetAthleteList", [](Entry entry) { return Truncate(entry.AsNumber()) - 1; });
    const auto keyPositions = ReadList(output, "instructionKeyPositions", [](Entry entry) {
        const Engine::Vector2 point = entry.AsVector();
        return Wire::Vector2(point.x, point.y);
    });
    // FlatBuffers cannot start a vector while a table is open, so all four are finished before the
    // outer builder below exists.
    const auto dribbleVector = builder.CreateVector(dribbles);
    const auto passVector = builder.CreateVector(passes);
    const auto receiverVector = builder.CreateVector(receivers);
    // Structs are stored inline in their vector, unlike the dribbles and passes, which are reached
    // through offsets.
    const auto keyPositionVector = builder.CreateVectorOfStructs(keyPositions);

    Wire::ManualOperateActionBuilder choice(builder);
    choice.add_ManualOperateTimes(output.Int("manualOperateTimes"));
    choice.add_RemainingManualOperateTimes(output.Int("remainingManualOperateTimes"));
    choice.add_MaxManualOperateTimes(output.Int("maxManualOperateTimes"));
    choice.add_IsShootEnabled(output.Flag("isShootEnabled"));
    choice.add_IsDribbleOperation(output.Flag("isDribbleOperation"));
    choice.add_ShootEnabledSkillId(shootSkill);
    choice.add_AutoDribbleDirection(output.Point("autoDribbleDirection"));
    // This count and the two below come from the lists just read, so they agree with the stored
    // vectors whatever the script says.
    choice.add_DribbleCount(static_cast<int>(dribbles.size()));
    choice.add_Dribble(dribbleVector);
    choice.add_PassCount(static_cast<int>(passes.size()));
    choice.add_Pass(passVector);
    choice.add_PassTargetAthleteCount(static_cast<int>(receivers.size()));
    choice.add_PassTargetAthlete(receiverVector);
    choice.add_InstructionNextBallCatcher(output.Slot("instructionNextBallCatcher"));
    choice.add_InstructionKeyPositions(keyPositionVector);
    return choice.Finish();
}

// There are no texts or lists to write beforehand, so a single call makes the whole table.
Offset<Wire::ManualDefenseOperateAction> ManualDefenseOperate(RawBuilder& builder, const ScriptTable& output) {
    return Wire::CreateManualDefenseOperateAction(
        builder, output.Flag("isFoulEnabled"), output.Flag("isStealEnabled"), output.Flag("isHelpDefenseEnabled"),
        output.Float("baseStealProbability"), output.Slot("defenderOnfieldId"));
}

}
