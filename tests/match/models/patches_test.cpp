#include "match/models/match_info_model.h"
#include "platform/runtime/reflection/registry.h"
#include "support/match_models.h"

namespace qx::CoreGame::UI::Models {
namespace {

using Testing::RunMatch;

struct CountingPatch final : Object, IPatch {
    Value RunPatch(const Method& method, std::span<Value>) override {
        ++calls;
        return method.ReturnType() ? method.ReturnType()->DefaultValue() : Value();
    }

    int calls = 0;
};

/// For each patchable class, the arguments of each of its constructors.
constexpr std::string_view constructorArguments = R"(
    build()
    package.loaded["data.Coach"] = {["1"] = {}}
    package.loaded["data.CoachSkill"] = {S = {isRepeatedly = 0, superposition = 0, countdown = 0}}
    local entry, cards = description.player.athletes[1], require "data.Card"
    local condition = {type = 1, isStageClearCondition = true, targetCount = 1, result = true, count = 0}
    local point, color, red = CS.Engine.Vector3(1, 2, 3), CS.Engine.Color.red, "1,0,0"
    return {
        Athlete = {{entry, "", cards}, {"Askel", "", cards}, {"Tovik"}, {"Tovik", true},
                   {require("data.CardModel").Tovik}, {1, ""}},
        AthleteAbilities = {{entry.abilities}},
        CoachModel = {{{chid = 1}}},
        CoachSkillModel = {{{sid = "S", lvl = 1}}},
        FormationAthleteInfo = {{"", 1, 1}},
        FormationInfo = {{}},
        InstructionHandTravel = {{}},
        MatchBaseInfo = {{description.baseInfo}},
        MatchInfoModel = {{}},
        QuestCondition = {{condition}},
        QuestConditionState = {{true, 1}, {condition}},
        QuestConditions = {{{condition}}},
        Segment = {{point, point}},
        ShirtInfo = {{}, {require("data.HomeShirt").CorvaneHome}, {"", red, red, red, red, red, "", "", 0, 0, 0, 0}},
        SpectatorInfo = {{color, color, ""}, {{firstColor = red, secondColor = red}}},
        Team = {{description.player, 1, true}},
        TeamKeyEvent = {{{time = 1, type = 2}}},
        TeamStatistics = {{}, {Sample.statistics(1)}},
        TravelSegment = {{point, point}},
        WeatherConfig = {{"Rain"}, {require("coregame.WeatherConfig").SummerSunny}},
    }
)";

/// Calls the method while it is patched. Arguments that `given` lacks are zero or none.
Value CallPatched(const Method& method, Value self, const Ref<LuaTable>& given) {
    std::vector<Value> args;
    for (const Parameter& parameter : method.Parameters())
        args.push_back(given ? given->Get(std::ssize(args) + 1.0) : parameter.type->DefaultValue());
    const Ref<CountingPatch> patch = New<CountingPatch>();
    method.Slot()->Set(patch);
    Value result = method.Invoke(self, args);
    method.Slot()->Set(nullptr);
    EXPECT_EQ(patch->calls, 1) << method.DeclaringType()->Name() << "." << method.SlotName();
    return result;
}

TEST(MatchModelPatches, EverySlotIsHonoured) {
    const auto arguments = RunMatch(constructorArguments).As<Ref<LuaTable>>();
    size_t classes = 0;
    for (const Type* type : Registry::AllTypes()) {
        if (!type->IsPatchable() || (type->Namespace() != "CoreGame.UI.Models" && type->Namespace() != "ActionLayer"))
            continue;
        SCOPED_TRACE(type->FullName());
        ++classes;
        Value instance;
        for (int key = 1; const Method* constructor : type->Members().constructors) {
            ASSERT_TRUE(constructor->Slot());
            instance = CallPatched(*constructor, type, RequiredTable(RequiredTable(arguments, type->Name()), key++));
        }
        for (const Method* method : type->Members().methods) {
            if (method->Name().starts_with("<>"))
                continue;
            ASSERT_TRUE(method->Slot()) << method->Name();
            CallPatched(*method, instance, nullptr);
        }
    }
    EXPECT_EQ(classes, arguments->GetKeys().size());
}

TEST(MatchModelPatches, ScriptsReplaceStepsAndExtendConstructors) {
    RunMatch(R"(
        local starts = {}
        vesper.hotfix(Models.Team, ".ctor", function(team, _, startId)
            starts[#starts + 1] = startId .. "+" .. team.Athletes.Count
        end)
        vesper.hotfix(Models.Team, "get_TeamName", function() return "Patched" end)
        vesper.hotfix(Models.Team, "SetMemberTable", function(team)
            vesper.access(team, "memberTable", setmetatable({}, {__index = function() return {name = "Any"} end}))
        end)
        local model = build()
        same(table.concat(starts, " "), "1+14 15+14")
        same(model:GetPlayerTeamDisplayName() .. model:GetAthleteById(20).Name, "PatchedAny")
    )");
}

TEST(MatchModelPatches, AnObjectKeptFromAFailedConstructionStaysUsable) {
    RunMatch(R"(
        local kept, extended
        vesper.hotfix(Models.Team, ".ctor", function() extended = true end)
        vesper.hotfix(Models.Team, "InitAthletesData", function(team) kept = team error "no squad" end)
        fails("no squad", build)
        collectgarbage()
        same(extended, nil)
        same(kept.TeamName, "Corvane United")
        fails("NullReference", kept.GetCaptain, kept)
    )");
}

TEST(MatchModelPatches, AModelThatNeverLooksBuiltRaisesInsteadOfRecursingForever) {
    RunMatch(R"(
        package.loaded["emulator.Initializer"] = description
        local model = build()
        vesper.hotfix(Models.MatchInfoModel, "SetConstShirtColor", function() end)
        vesper.hotfix(Models.MatchInfoModel, "IsUninitialized", function() return true end)
        description.player.athletes, description.opponent.athletes = {}, {}
        assert(not pcall(model.Reset, model))
    )");
}

}
}
