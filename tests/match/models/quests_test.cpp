/*
 * Runs Lua chunks against a match model to pin how quest conditions decide a match, report their
 * progress and pick out athletes. RunQuest puts a helper that completes a condition's fields in
 * front of each chunk; the chunk then edits the description, calls build and compares the model's
 * answers. Conditions must be in the description before build, since the model is made from it.
 */
#include "support/match_models.h"

namespace qx {
namespace {

// The helper fills in the caller's own table and returns it. A given type survives and a missing
// one becomes 1, whereas targetCount is set to 2 whatever was given, and isStageClearCondition
// comes from the short field clears.
Value RunQuest(std::string_view chunk) {
    return Testing::RunMatch(
        "local function condition(fields) fields.type, fields.targetCount = fields.type or 1, 2 "
        "fields.isStageClearCondition, fields.result, fields.count = fields.clears or false, false, 0 "
        "return fields end " +
        std::string(chunk));
}

// The expected text holds the match result, the effective stars and the total stars. In the first
// row a side losing 0 to 1 still gets 1, because its first condition holds; in the second a 2 to 1
// win becomes -1. In the third the first condition clears nothing, so the 1 to 1 draw gives 0
// although the second condition is met.
TEST(MatchQuests, OnlyTheFirstConditionClearsTheStage) {
    RunQuest(R"(
        for _, case in ipairs{
            {clears = true, states = {true, false}, goals = 0, expected = "1 1 1"},
            {clears = true, states = {false, true}, goals = 2, expected = "-1 0 1"},
            {clears = false, states = {true, true}, goals = 1, expected = "0 0 2"},
        } do
            description.baseInfo.questConditions = {condition{clears = case.clears}, condition{clears = true}}
            local model = build()
            model:SetMatchResultData{statistics = {
                player = Sample.statistics(case.goals), opponent = Sample.statistics(1),
                conditionsState = {{result = case.states[1], count = 3}, {result = case.states[2], count = 4}, {}}}}
            local quest = model.MatchBaseInfo.QuestConditions
            same(model:GetMatchResult() .. " " .. quest:GetEffectStarNum() .. " " .. quest:GetTotalStarNum(),
                 case.expected)
            local results = quest:GetConditionsResult()
            assert(#results == 2 and results[2].count == 4 and results[2].result == case.states[2])
        end
        same(Models.QuestConditions{}:IsPassed(), false)
    )");
}

// A handler hears "met" only when that state flips, but the second frame repeats count 1 although
// the count has not moved. Conditions are updated in order and not rolled back: with one state for
// two conditions the call fails, yet the first condition already has its count of 9.
TEST(MatchQuests, FramesNotifyConditionsAndThenAthletes) {
    RunQuest(R"(
        description.baseInfo.questConditions = {condition{text = "match_friendly"}, condition{text = "Score"}}
        local model, heard = build(), {}
        local conditions = model.MatchBaseInfo.QuestConditions.Conditions
        same(conditions[0].Text .. "/" .. conditions[1].Text, "Friendly match/Score")
        local function listen(name) return function(value) heard[#heard + 1] = name .. " " .. tostring(value) end end
        conditions[1].OnSatisfiedStateChange, conditions[1].OnCountChange = listen "met", listen "count"
        model:GetAthleteById(3).OnHasUncompletedConditionStateChange = listen "star"
        local State = CS.ActionLayer.QuestConditionState
        local function report(states, hasStar)
            heard = {}
            local frame = CS.ActionLayer.QuestConditionsFrame()
            frame.States, frame.PlayerAthleteIds = states, {1, 3}
            frame.PlayerQuestConditionCompletionStates = {false, hasStar}
            model:UpdateQuestConditionState(frame)
            return table.concat(heard, ", ")
        end
        same(report({State(false, 0), State(false, 1)}, true), "count 1, star true")
        same(report({State(false, 0), State(true, 1)}, true), "met true, count 1")
        assert(model:GetAthleteById(3).NeedToShowStarSign)
        fails("ndex", report, {State(true, 9)}, true)
        same(conditions[0].State.Count, 9)
        fails("NullReference", conditions[0].UpdateState, conditions[0], nil)
        same(conditions[0].State.Count, 9)
    )");
}

// Each case goes second in the list, behind a plain condition. Type 13 with A01 finds both A01_1
// and A01_2, type 15 needs the full A01_2, and the bare prefix A0 finds nobody. Type 1 ignores the
// baseId and skillId it is given.
TEST(MatchQuests, ConditionsTargetAthletesByCardPositionOrSkill) {
    RunQuest(R"(
        description.player.athletes[1].skills = {A01_1 = 1}
        description.player.athletes[3].skills = {A01_2 = 1}
        for _, case in ipairs{
            {{type = 11, baseId = "Askel", position = "GK"}, "2"},
            {{type = 12}, ""},
            {{type = 9, position = "FW"}, "1 2"},
            {{type = 13, skillId = "A01"}, "1 3"},
            {{type = 15, skillId = "A01_2"}, "3"},
            {{type = 14, skillId = "A0"}, ""},
            {{type = 1, baseId = "Askel", skillId = "A01"}, ""},
        } do
            description.baseInfo.questConditions = {condition{}, condition(case[1])}
            local model, ids = build(), {}
            for id = 1, 14 do
                if model.MatchBaseInfo:IsTargetedByQuestConditions(model:GetAthleteById(id)) then
                    ids[#ids + 1] = id
                end
            end
            same(table.concat(ids, " "), case[2])
            same(model.MatchBaseInfo:HasAthleteQuestConditions(), case[1].type ~= 1)
        end
    )");
}

}
}
