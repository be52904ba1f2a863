/*
 * Pins how a match description becomes two teams of athletes, coaches, tactics and statistics, and
 * how later updates change them. The tests run a Lua chunk that edits the description or a data
 * table, builds the model and compares its answers; the sleeve test takes the built model back
 * into C++. Edits have to come before the build that is to see them, and several chunks build
 * again to observe the next state.
 */
#include "match/models/match_info_model.h"
#include "support/match_models.h"

#include "platform/engine/maths/random.h"

namespace qx::CoreGame::UI::Models {
namespace {

using Testing::RunMatch;

// The sample has 14 athletes a side, with ids 1 to 14 and 15 to 28. On-field slots run from 0 to
// 10 for the player and from 11 to 21 for the opponent, the keeper taking the first of his side's
// range; the bench has -1.
TEST(MatchTeams, TheSampleBecomesTwoTeamsWithTheirIdsAndSlots) {
    // Role 26 makes the opponent's third athlete, id 17, the keeper: he gets slot 11, and
    // GetInitAthletesData lists him last, with 25 in the place he left. Role 27 leaves the twelfth
    // on the bench. Among the refused ids are the two ends of the int range, as subtracting from
    // the lowest one would overflow.
    RunMatch(R"(
        local athletes = description.opponent.athletes
        athletes[3].role, athletes[11].role, athletes[12].role = 26, 11, 27
        local model = build()
        local player, opponent = model.PlayerTeam, model.OpponentTeam
        same(joined(player.Athletes, "Id"), "1 2 3 4 5 6 7 8 9 10 11 12 13 14")
        same(joined(player.Athletes, "OnfieldId"), "1 2 3 4 5 6 7 8 9 10 0 -1 -1 -1")
        same(joined(opponent.Athletes, "OnfieldId"), "12 13 11 14 15 16 17 18 19 20 21 -1 -1 -1")
        same(joined(opponent:GetInitAthletesData(), "Id"), "15 16 25 18 19 20 21 22 23 24 17")
        same(opponent.GKAthlete.Name, "Pelmar")
        same(model:GetAthleteById(14).Name, "Morsk")
        same(model:GetAthleteById(15).DisplayName, "T. Nalvor")
        assert(model:IsPlayerByAthleteId(14) and not model:IsPlayerByAthleteId(15))
        for _, id in ipairs{0, 29, -2^31, 2^31 - 1} do fails("ndex", model.GetAthleteById, model, id) end
        same(model:GetOpponentTeamDisplayName(), "Brenox Town")
        same(player.Tid, nil)
        same(player.Coach, nil)
        same(model:GetTopAthlete().Cid, "Dravimor")
        assert(not pcall(function() player.Power = 1 end))
        same(player.Power, 9000)
    )");
}

// The thirteenth athlete has the highest power but sits on the bench, so the seventh is the top
// one. With captain set to 0 GetCaptain gives nil, while GetCaptainId still answers 12.
TEST(MatchTeams, QueriesSeeOnlyThoseOnTheField) {
    // require returns the cached module table, so the kit names set here are the ones the next
    // build reads. Tovik's name has 10 letters but takes 20 bytes in UTF-8, against 11 of both for
    // the others: a length taken in bytes would turn their order round.
    RunMatch(R"(
        local Role = CS.MatchConstants.SpecificRole
        description.player.athletes[13].power = 5000
        description.player.athletes[7].power = 1000
        for _, model in pairs(require "data.CardModel") do model.kitName = "ELEVENCHARS" end
        require("data.CardModel").Tovik.kitName = "ÅÄÖÅÄÖÅÄÖÅ"
        local team = build().PlayerTeam
        same(joined(team:GetAthletesByRole(Role.FORWARD), "Id"), "1 2")
        same(joined(team:GetAthletesByRole(Role.MIDDLE), "Id"), "3 4 5 6")
        same(joined(team:GetAthletesByRole(Role.GUARD), "Id"), "7 8 9 10")
        same(team:GetAthletesByRole(Role.NORMAL).Count, 11)
        same(team:GetTopPowerAthlete().Id, 7)
        same(team:GetAthleteNameAndNumByRole(Role.MIDDLE).num, 5)
        same(team:GetCaptain().Id, 4)

        require("data.CardModel").Tovik.kitName = nil
        description.player.captain = 0
        team = build().PlayerTeam
        same(team:GetAthleteNameAndNumByRole(Role.FORWARD).num, 5)
        same(team:GetAthleteNameAndNumByRole(Role.GUARD).num, 16)
        same(team:GetAthleteNameAndNumByRole(Role.GUARD).name, "")
        same(team:GetCaptain(), nil)
        same(team:GetCaptainId(), 12)
    )");
}

// Roles are given by list position, and slots follow from who leaves and who comes on. In the
// first case 12 takes slot 7 from athlete 7. In the fourth, athlete 1 becomes keeper and moves to
// slot 0, so the newcomer 14 gets the slot 1 he vacated and not that of the keeper who went off.
// In the fifth nobody leaves, so 12 has a role but no slot.
TEST(MatchTeams, ASubstituteInheritsTheSlotOfWhoeverGoesOff) {
    // GetInstance gives the model built last, that of the fifth case, in which 12 has role 3. Two
    // roles for fourteen athletes make the update fail before anything is changed: athlete 1 keeps
    // role 2 and the formation is still 433, not 352. Substituted players add up over calls, and a
    // newly built model starts with none.
    RunMatch(R"(
        for _, case in ipairs{
            {{[7] = 0, [12] = 21}, "1 2 3 4 5 6 -1 8 9 10 0 7 -1 -1"},
            {{[11] = 0, [13] = 26}, "1 2 3 4 5 6 7 8 9 10 -1 -1 0 -1"},
            {{[1] = 26, [11] = 2}, "0 2 3 4 5 6 7 8 9 10 1 -1 -1 -1"},
            {{[1] = 26, [11] = 0, [14] = 2}, "0 2 3 4 5 6 7 8 9 10 -1 -1 -1 1"},
            {{[12] = 3}, "1 2 3 4 5 6 7 8 9 10 0 -1 -1 -1"},
        } do
            local model, roles = build(), {}
            for i, athlete in ipairs(description.player.athletes) do roles[i] = case[1][i] or athlete.role end
            model:UpdatePlayerTeamDataAfterSubstitution(433, roles)
            same(joined(model.PlayerTeam.Athletes, "OnfieldId"), case[2])
        end
        local model = Models.MatchInfoModel.GetInstance()
        same(model:GetAthleteById(12).Position, "FW")
        fails("ndex", model.UpdatePlayerTeamDataAfterSubstitution, model, 352, {0, 0})
        same(model:GetAthleteById(1).Role, 2)

        model:UpdatePlayerKeyPlayersData{
            captain = 1, cornerKicker = 2, penaltyKicker = 3, freeKickShooter = 4, freeKickPasser = 5}
        local f = model:GetPlayerFormationInfo():ToLuaTable()
        same(table.concat({f.formation, f.captain, f.cornerKicker, f.penaltyKicker, f.freeKickShooter,
                           f.freeKickPasser, #f.athletes, f.athletes[12].name, f.athletes[12].role}, " "),
             "433 1 2 3 4 5 14 Kelmor 3")

        model:UpdateSubstitutedPlayersData{7, 12}
        model:UpdateSubstitutedPlayersData{20}
        same(joined(model.SubstitutedPlayersData), "7 12 20")
        assert(model:IsSubstitutedPlayer(12) and not build():IsSubstitutedPlayer(12))
    )");
}

// The mailbox outlives a match, so it is emptied first; a build without tactics then writes
// nothing to it. With tactics on both sides the opponent's are what it holds after the build, and
// a later update of the player's replaces them without raising the changed flag. useId is a number
// but the list is looked up by its text: under the numeric key 3 nothing is found, and Tactics is
// nil.
TEST(MatchTeams, TacticsReachTheMailboxByTheirTextKey) {
    RunMatch(R"(
        local mailbox = CS.EmulatorInput.GetInstance()
        mailbox:SetTacticsJson("") -- it keeps what an earlier match left
        build()
        same(mailbox:GetTacticsJson(), "")
        description.player.tactics = {useId = 3, list = {["3"] = {press = 1}}}
        description.opponent.tactics = {useId = 3, list = {["3"] = {press = 2}}}
        local model = build()
        same(model.PlayerTeam.Tactics.press, 1)
        same(model.PlayerTeam.TacticsList, description.player.tactics)
        same(mailbox:GetTacticsJson(), '{"press":2}')
        model:UpdatePlayerTacticsData{press = 3}
        same(mailbox:GetTacticsJson(), '{"press":3}')
        same(mailbox:GetIsTacticsChanged(), false)
        description.opponent.tactics.list = {[3] = {}}
        same(build().OpponentTeam.Tactics, nil)
    )");
}

// The configuration is put into package.loaded before the team is made, so that a require of that
// name gets this table. The team picks its entry by the specificTeam name.
TEST(MatchTeams, ASpecificTeamWearsItsOwnDressing) {
    RunMatch(R"(
        package.loaded["coregame.SpecificTeamConfig"] = {Stars = {
            logo = "Star", NamePositionType = 2, printingStyle = "Gold",
            spectators = {firstColor = "1,0,0", secondColor = "0,1,0", maskTex = "Flags"}}}
        description.player.specificTeam = "Stars"
        local team = Models.Team(description.player, 1, true)
        same(team.Logo .. team.PrintingStyle .. team.Spectators.MaskTex, "StarGoldFlags")
        same(team.NamePositionType, CS.MatchConstants.NamePositionType.NameBottom)
        same(team.Stats, nil)
    )");
}

// The numeric key 5 is not counted as a skill, which leaves two. C01_1 and C01_2 fold into the
// single catcher skill C01, while C02_1 and C02_2 leave C02_1 and D01 adds nothing; C0 is too
// short and raises an error. Lists count from 0, so AdeptRoles[1] is the second role, 2.
TEST(MatchAthletes, TakeTheirCardFigureAndSkills) {
    // The local athlete function changes the shared entry and makes a new Athlete from it each
    // time. Setting the hair to "Long" replaces the mesh and leaves the skin at 1. Somatotype is
    // held between 1 and 3: 7 becomes 3 and 0 becomes 1.
    RunMatch(R"(
        local cards, entry = require "data.Card", description.player.athletes[2]
        local function athlete(skills) entry.skills = skills return Models.Athlete(entry, "Card", cards) end
        entry.adeptRole = {4, 2}
        local a = athlete{C01_1 = 2, C01_2 = 3, [5] = 1}
        same(a.ModelID .. " " .. a.PictureID .. " " .. a.Position, "Tovik Askel FW")
        same(a.NormalTimeHairMeshID .. a.NormalTimeSkinID .. a.NormalTimeHairTextureID, "Short1Brown")
        same(a.AdeptRoles[1], 2)
        same(a.Skills.Count, 2)
        same(a.Abilities.Shoot, entry.abilities.shoot)
        assert(a.Abilities:ToString():find("^Dribble = 75 Steal = 86 .* Reaction = 54$"))
        same(joined(a.AllCatcherSkills), "C01")
        same(joined(athlete{C02_1 = 1, C02_2 = 1, D01 = 1}.AllCatcherSkills), "C02_1")
        fails("shorter", athlete, {C0 = 1})
        assert(a.MarkedSkillSet:Add("C01") and not a.MarkedSkillSet:Add("C01") and a.MarkedSkillSet.Count == 1)

        a:SetNormalTimeHairParams("Long")
        same(a.NormalTimeHairMeshID .. a.NormalTimeSkinID, "Long1")
        a:SetNormalTimeHairParams("XBlad_2_Red")
        same(a.NormalTimeHairTextureID, nil)
        same(Models.Athlete("Halden").Height, 188)
        same(Models.Athlete("Halden", false).Height, 180)
        same(Models.Athlete{height = 1, somatotype = 7}.Somatotype, 3)
        same(Models.Athlete{height = 1, somatotype = 0}.Somatotype, 1)
        same(Models.Athlete(9, "NINE").KitName, "NINE")
    )");
}

TEST(MatchAthletes, OnlyKeepersWearLongSleeves) {
    const auto model = RunMatch("description.baseInfo.weather = 'Snow' return build()").As<Ref<MatchInfoModel>>();
    // Ids 11 and 25 are the keepers, each the eleventh of his side's fourteen.
    for (int id = 1; id <= 28; ++id)
        EXPECT_EQ(model->GetAthleteById(id)->UseLongSleeve(), id == 11 || id == 25) << id;

    // A fixed seed makes the draws below the same on every run.
    Engine::Random::InitState(1);
    const Ref<Athlete> keeper = model->PlayerTeam()->GKAthlete();
    int longSleeves = 0;
    for (int i = 0; i < 400; ++i) {
        // Rain is drawn anew by each call, whereas in the snow above both keepers have long
        // sleeves.
        keeper->SetLongSleeve("Rain");
        longSleeves += keeper->UseLongSleeve();
    }
    // At even odds 400 draws have a mean of 200 and a standard deviation of 10, so the tolerance
    // is four deviations wide.
    EXPECT_NEAR(longSleeves, 200, 40);
}

// A level picks its place in each effect list: level 2 reads 40, 13 and 5, and levels 0 and 3 lie
// outside and read zeros. The countdown is effect3 where that is set, 5 at level 2, and effect2
// where it is 0, 12 at level 1. An empty validMatch allows any match type; a filled one must name
// the type of this match.
TEST(MatchCoaches, ASkillHasItsLevelsEffectsAndMatchTypes) {
    // Levels are walked with pairs because the table starts at key 0, which ipairs would skip. The
    // static table is shared by all calls of skill, so a change to validMatch shows in the next
    // one. "Go##On" has three parts, the middle one empty, and 300 draws are ample to meet them
    // all. A coach without a skill has no SkillModel, and an empty mainCoach gives no coach.
    RunMatch(R"(
        package.loaded["data.Coach"] = {["7"] = {t_name = "coach", picIndex = "Face"}}
        package.loaded["data.CoachSkill"] = {S1 = {
            t_desc = "desc", t_speakContent = "speech", isRepeatedly = 2, superposition = 1, countdown = 1}}
        local texts = require "data.Translation"
        texts.coach, texts.desc, texts.speech = "Boss", "{0} {1}% {2} {3}", ""
        local static = {effect1 = {30, 40}, effect2 = {12, 13}, effect3 = {0, 5}, validMatch = {}}
        local function skill(level)
            description.player.mainCoach = {chid = 7, skill = {sid = "S1", lvl = level, static = static}}
            return build().PlayerTeam.Coach.SkillModel
        end
        for level, expected in pairs{[0] = "0 0% 0 0/0", "0 30% 12 0/12", "0 40% 13 5/5", "0 0% 0 0/0"} do
            same(skill(level).Desc .. "/" .. skill(level):GetCountdown(), expected)
        end
        assert(skill(1).IsValid and skill(1).IsSuperposition and not skill(1).IsRepeatedly)
        same(skill(1):GetSpeakContent(), "")
        static.validMatch = {"league"}
        same(skill(1).IsValid, false)
        description.baseInfo.matchType = "league"
        same(skill(1).IsValid, true)

        texts.speech = "Go##On"
        local speaker, heard = skill(1), {}
        for _ = 1, 300 do heard[speaker:GetSpeakContent()] = true end
        assert(heard.Go and heard[""] and heard.On)

        description.player.mainCoach = {chid = 7}
        same(build().PlayerTeam.Coach.Name, "Boss")
        same(build().PlayerTeam.Coach.SkillModel, nil)
        description.player.mainCoach = {}
        same(build().PlayerTeam.Coach, nil)
    )");
}

// The key athlete depends on the event's type: the shooter for 1 and 6, then stealer, interceptor,
// offsider, thrower and own scorer for 4, 5, 7, 8 and 9, and 0 for the rest. Every given field
// comes back from ToLuaTable, and totalScore is 6 from the 2 and 4 passed in. An event without its
// shooter is refused with an error, and the opponent's score stays 6.
TEST(MatchStatistics, GoBackToTheScriptsAsTheyCame) {
    RunMatch(R"(
        local given = Sample.statistics(2, 4)
        for type = 1, 11 do
            given.event[type] = {time = type, type = type, shooter = 1, stealer = 2, interceptor = 3, offsider = 4,
                                 thrower = 5, ownScorer = 6}
        end
        local statistics = Models.TeamStatistics(given)
        same(joined(statistics.KeyEvents, "KeyAthleteId"), "1 0 0 2 3 1 4 5 6 0 0")
        local returned = statistics:ToLuaTable()
        for key, value in pairs(given) do same(returned[key], value) end
        same(returned.totalScore, 6)
        same(Models.TeamStatistics():ToLuaTable().event, nil)

        local model = build()
        model:UpdateOpponentStatisticsData(given)
        given.event[1].shooter = nil
        fails("can not assign nil to System.Int32", model.UpdateOpponentStatisticsData, model, given)
        same(model.OpponentScore, 6)
    )");
}

}
}
