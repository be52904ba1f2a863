/*
 * Builds whole matches from a sample description and checks the model's errors, defaults, options,
 * start and settle types, home side and result. A chunk changes the description or the game data,
 * builds, and compares what the model reports. The model is a single shared instance, so tests of
 * a first build call ClearInstance beforehand. Scores and results need SetMatchResultData after
 * the build, because they come from the statistics and not from the description.
 */
#include "support/match_models.h"

namespace qx {
namespace {

using Testing::RunMatch;

TEST(MatchModel, AFaultyDescriptionRaisesAndTheNextOneBuilds) {
    // Each case gives a path into the description, the value to put there and a part of the
    // expected error. The loop walks the path one key behind: for "opponent.athletes.3.cid" it
    // ends with owner at the third athlete and last as "cid". tonumber is needed because the
    // athletes are indexed by the number 3, not by the text "3". After the failure the same model
    // object is given a fresh description and must build, so a failed InitWithProtocol may not
    // leave anything behind that blocks the next one.
    RunMatch(R"(
        local noInteger = "can not assign nil to System.Int32"
        for _, case in ipairs{
            {"baseInfo", nil, '"baseInfo"'},
            {"baseInfo.home", nil, noInteger},
            {"baseInfo.isReplay", nil, "can not assign nil to System.Boolean"},
            {"baseInfo.isTacticsLocked", 1, '"isTacticsLocked"'},
            {"baseInfo.isSkipMatchLocked.val", nil, noInteger},
            {"baseInfo.preRace", {player = 1}, noInteger},
            {"baseInfo.specialStart", "late", noInteger},
            {"baseInfo.goalIfShootOnGoalCondition", {}, "can not assign nil to System.Single"},
            {"baseInfo.questConditions", {{type = 1}}, "can not assign nil to System.Boolean"},
            {"opponent", "them", '"opponent"'},
            {"player.captain", nil, noInteger},
            {"player.tactics", nil, '"tactics"'},
            {"player.tactics.list", {}, noInteger},
            {"player.athletes", true, '"athletes"'},
            {"player.teamType", "guests", "NullReference"},
            {"player.homeShirtID", nil, "homeShirtID"},
            {"player.homeShirtID", "Rags", '"Rags"'},
            {"player.spectators", {firstColor = "1,1"}, "Illegal color string length!"},
            {"opponent.athletes.3.cid", "Askel", '"Askel"'},
            {"opponent.athletes.3.role", nil, noInteger},
            {"opponent.athletes.3.skills", 4, '"skills"'},
            {"opponent.athletes.3.abilities.pass", nil, "can not assign nil to System.Single"},
        } do
            local owner, last = description, nil
            for key in case[1]:gmatch("[^.]+") do owner, last = last and owner[last] or owner, tonumber(key) or key end
            owner[last] = case[2]
            Models.MatchInfoModel.ClearInstance()
            local model = Models.MatchInfoModel.GetInstance()
            fails(case[3], model.InitWithProtocol, model, description)
            description = Sample.describe()
            model:InitWithProtocol(description)
            same(model.OpponentTeam.CurrentUseGkShirt.Logo, "Brenox")
        end
    )");
}

// The kits' and the weather's tables are read as the match starts: whatever is wrong in them, the error names the
// table, the entry and the field, and the next match, with the tables mended, builds.
TEST(MatchModel, ABrokenKitOrWeatherTableNamesTheTableTheEntryAndTheField) {
    // fresh() forgets the module and requires it again, so no case sees the damage of an earlier
    // one. Both fresh() calls run before case[1], so a case that replaces the package.loaded entry
    // has the last word. The records with a raising __index fail on the first field read, which
    // fixes where reading starts: paintClothID for a kit, LightMapName for the weather. The search
    // in the message is plain, as the dots in the module names would otherwise act as pattern
    // characters.
    RunMatch(R"(
        local function fresh(name) package.loaded[name] = nil return require(name) end
        local kit, weather = 'The game data data.HomeShirt, in its entry "', 'The game data coregame.WeatherConfig, in its entry "'
        for _, case in ipairs{
            {function(kits) kits.CorvaneHome.maskRedChannel = "1,1" end,
             kit .. 'CorvaneHome", its field "maskRedChannel": Illegal color string length!'},
            {function(kits) kits.BrenoxAway.isGK = nil end, kit .. 'BrenoxAway", its field "isGK": '},
            {function(kits) kits.BrenoxHome = setmetatable({}, {__index = function(_, key) error("unreadable " .. key) end}) end,
             kit .. 'BrenoxHome", its field "paintClothID": '},
            {function() package.loaded["data.HomeShirt"] = 5 end, "The game data data.HomeShirt is not a table."},
            {function() package.loaded["data.HomeShirt"] = {} end, 'data.HomeShirt has no table under "'},
            {function(_, weathers) weathers.SummerSunny.FogEnable = nil end, weather .. 'SummerSunny", its field "FogEnable": can not assign nil'},
            {function(_, weathers) weathers.SummerSunny = setmetatable({}, {__index = function(_, key) error("unreadable " .. key) end}) end,
             weather .. 'SummerSunny", its field "LightMapName": '},
            {function(_, weathers) weathers.SummerSunny = 7 end, 'coregame.WeatherConfig has no table under "SummerSunny".'},
            {function() package.loaded["coregame.WeatherConfig"] = "sunny" end, "The game data coregame.WeatherConfig is not a table."},
        } do
            case[1](fresh("data.HomeShirt"), fresh("coregame.WeatherConfig"))
            Models.MatchInfoModel.ClearInstance()
            local ok, err = pcall(build)
            assert(not ok, case[2])
            if not tostring(err):find(case[2], 1, true) then error(("expected %s, got %s"):format(case[2], tostring(err))) end
            fresh("data.HomeShirt") fresh("coregame.WeatherConfig")
            Models.MatchInfoModel.ClearInstance()
            same(build().OpponentTeam.CurrentUseGkShirt.Logo, "Brenox")
        end
    )");
}

TEST(MatchModel, TheSecondLookAtAnUnbuiltModelBuildsItWithDefaultKits) {
    // The first GetInstance returns an unbuilt model and the second builds that same object from
    // the "emulator.Initializer" module. The aliases put records under the ids that are looked up
    // when the description names no home shirts. Reset clears the scores and IsGiveUpMatch but
    // keeps IsSkipMatch; IsAuto stays false as set here and does not return to the description's
    // 1.
    RunMatch(R"(
        local kits = require "data.HomeShirt"
        kits.CustomZarelloHomeBlackRed, kits.CustomPellavistaAwayBlue = kits.CorvaneHome, kits.CorvaneAway
        kits.AustraliaHome, kits.AustraliaAway = kits.BrenoxHome, kits.BrenoxAway
        description.player.logo, description.player.homeShirtID, description.opponent.homeShirtID = nil
        description.baseInfo.isAuto = 1
        package.loaded["emulator.Initializer"] = description
        local model = Models.MatchInfoModel.GetInstance()
        assert(model:IsUninitialized())
        same(Models.MatchInfoModel.GetInstance(), model)
        same(model.PlayerTeam.CurrentUseShirt, model.PlayerTeam.HomeShirt)
        same(model.PlayerTeam.HomeShirt.Logo, "PellavistaPlayer")
        same(model.OpponentTeam.HomeShirt.Logo, "Brenox")

        assert(model.IsAuto)
        model.IsAuto, model.IsGiveUpMatch, model.IsSkipMatch = false, true, true
        model:UpdatePlayerStatisticsData(Sample.statistics(3))
        model:Reset()
        assert(not model.IsAuto and not model.IsGiveUpMatch and model.IsSkipMatch and model.PlayerScore == 0)
        Models.MatchInfoModel.ClearInstance()
        assert(Models.MatchInfoModel.GetInstance():IsUninitialized())
    )");
}

TEST(MatchModel, OptionsAreTrueForOneValueEach) {
    // A case names a field of baseInfo, its value, the property to read and the expected result.
    // The value that means true differs by field: 2 for isAccelerate, 1 for
    // isSkillZoneButtonTraining, 0 for needShowSkipTip. An absent tip entry is not 0, so
    // NeedShowChangeTip is false. Each case starts from a new sample, so no setting carries over
    // to the next.
    RunMatch(R"(
        for _, case in ipairs{
            {"isAuto", 2, "IsAuto", false},
            {"isAccelerate", 1, "IsAccelerate", false},
            {"isAccelerate", 2, "IsAccelerate", true},
            {"isSkillZoneButtonTraining", 1, "IsSkillButtonZoneTraining", true},
            {"kips", {needShowSkipTip = 0}, "NeedShowSkipTip", true},
            {"kips", {needShowSkipTip = 0}, "NeedShowChangeTip", false},
            {"kips", {needShowAccelerateTip = 1}, "NeedShowAccelerateTip", false},
            {"isGiveUpMatchLocked", {val = 1, desc = "later"}, "IsGiveUpMatchUnlocked", false},
            {"isGiveUpMatchLocked", {val = 1, desc = "later"}, "IsSkipMatchUnlocked", true},
            {"isGiveUpMatchLocked", {val = 1, desc = "later"}, "GiveUpMatchUnlockedDescKey", "later"},
            {"questConditionState", 1, "IsShowClearConditionOnly", false},
            {"goalIfShootOnGoalCondition", nil, "MinGoalProbability", 1},
            {"goalIfShootOnGoalCondition", {minGoalProbability = 0.25}, "MinGoalProbability", 0.25},
            {"specialStart", {startTime = 60}, "BeginTime", 60},
            {"timeType", 1, "TimeType", Models.KickOffTimeType.Night},
            {"preRace", nil, "PreRaceScore", nil},
        } do
            local base = Sample.describe().baseInfo
            base[case[1]] = case[2]
            same(Models.MatchBaseInfo(base)[case[3]], case[4])
        end

        local base = description.baseInfo
        base.isAccelerationLocked, base.trainingCampScenesInfo, base.trainingCampHasReward = nil, {1, 2, 3}, true
        base.trainingBaseTableName = "NewTrainingBase"
        local model = build()
        same(model.MatchBaseInfo.TrainingCampScenesCount, 3)
        same(model.MatchBaseInfo.InitialPreviousMatchEventType,
             CS.CoreGame.Entity.MatchEventType.TrainingCampPrepareToKickOff)
        assert(model:IsNewPassTrainingMatch() and not model:IsManualDribbleUnlocked())
        same(model:GetMatchStartType(), CS.MatchConstants.MatchStartType.None)
    )");
}

TEST(MatchModel, TheKindOfMatchDecidesWhatIsShownAroundIt) {
    // A case holds the device level, the match type, the quest conditions and the expected start
    // and settle types. A nil in the third place removes the conditions left by the case before.
    // League matches settle with MatchScore even when conditions are present, and a quest with an
    // empty list still starts with MatchInfo. An empty matchTypeDesc falls back on
    // "matchCourtName".
    RunMatch(R"(
        local Start, Settle = CS.MatchConstants.MatchStartType, CS.MatchConstants.MatchSettleType
        local function quest(type)
            return {{type = type, isStageClearCondition = true, targetCount = 1, result = false, count = 0}}
        end
        for _, case in ipairs{
            {"high", "league", nil, Start.TeamsInfo, Settle.MatchScore},
            {"low", "league", nil, Start.None, Settle.MatchScore},
            {"low", "Tolv", nil, Start.ConditionsShow, Settle.MatchScore},
            {"middle", "league", quest(2), Start.MatchInfo, Settle.MatchScore},
            {"high", "quest", quest(2), Start.MatchInfo, Settle.QuestMatchScore},
            {"high", "quest", {}, Start.MatchInfo, Settle.QuestMatchScore},
            {"low", "quest", quest(1), Start.ConditionsShow, Settle.QuestConditions},
        } do
            CS.QualityManager.SetLevel(case[1])
            description.baseInfo.matchType, description.baseInfo.questConditions = case[2], case[3]
            same(build():GetMatchStartType(), case[4])
            same(build():GetMatchSettleType(), case[5])
        end
        same(build():GetMatchTypeName(), "Friendly match")
        description.baseInfo.matchTypeDesc = ""
        same(build():GetMatchTypeName(), "matchCourtName")
    )");
}

TEST(MatchModel, TheTwoHomeTestsDifferOutsideVenueOne) {
    // The two unnamed entries have the keys 1 and 2, so home runs over 0, 1 and 2. Team, scores
    // and IsHomeByAthleteId treat the user as the home side unless home is 2, while the captains
    // do so unless home is 0. Athlete 4 is the user's captain and 18 the opponent's, so the
    // captains swap at 0 and everything else at 2. PlayerScore adds the 5 penalties to the 2
    // goals; HomeScore leaves them out.
    RunMatch(R"(
        for home, expected in pairs{[0] = "Corvane true 2 1 18 4", "Corvane true 2 1 4 18", "Brenox false 1 2 4 18"} do
            description.baseInfo.home = home
            local m = build()
            m:SetMatchResultData{statistics = {player = Sample.statistics(2, 5), opponent = Sample.statistics(1)}}
            same(table.concat({m.HomeTeam.Logo, tostring(m:IsHomeByAthleteId(1)), m.HomeScore, m.AwayScore,
                               m:GetHomeTeamCaptain(), m:GetAwayTeamCaptain()}, " "), expected)
            same(m.PlayerScore, 7)
        end
    )");
}

TEST(MatchResult, FollowsPenaltiesThenAggregateThenAwayGoals) {
    // With goals 0-1 after a first leg of 2-1 the aggregate is 2-2, so away goals decide. For home
    // 1 the user's 2 from the first leg beat the opponent's 1 of today, giving 1. For home 0 the
    // user is the visitor today, with 0 against the opponent's 1 from the first leg, giving -1.
    // Home 2 counts like 1 here. Penalties come before all this, and giving up makes any result
    // -1.
    RunMatch(R"(
        for _, case in ipairs{
            {goals = {2, 1}, result = 1},
            {goals = {1, 1}, result = 0},
            {goals = {0, 1}, result = -1},
            {goals = {1, 1}, penalties = {4, 3}, result = 1},
            {goals = {2, 1}, penalties = {0, 3}, firstLeg = {1, 2}, result = -1},
            {goals = {0, 1}, firstLeg = {3, 1}, result = 1},
            {goals = {1, 2}, firstLeg = {2, 1}, result = 0},
            {goals = {0, 1}, firstLeg = {2, 1}, result = 1},
            {goals = {0, 1}, firstLeg = {2, 1}, home = 2, result = 1},
            {goals = {0, 1}, firstLeg = {2, 1}, home = 0, result = -1},
        } do
            local penalties, leg = case.penalties or {}, case.firstLeg
            description.baseInfo.home = case.home or 1
            description.baseInfo.preRace = leg and {player = leg[1], opponent = leg[2]}
            local model = build()
            model:SetMatchResultData{statistics = {player = Sample.statistics(case.goals[1], penalties[1]),
                                                   opponent = Sample.statistics(case.goals[2], penalties[2])}}
            same(model:GetMatchResult(), case.result)
            model.IsGiveUpMatch = true
            same(model:GetMatchResult(), -1)
            model.IsGiveUpMatch = false
        end
        local model = build()
        fails('"opponent"', model.SetMatchResultData, model, {statistics = {player = Sample.statistics(1)}})
    )");
}

}
}
