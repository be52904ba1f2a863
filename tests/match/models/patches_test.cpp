/*
 * Calls the constructors and methods of the patchable models through their patch slots, then with
 * odd arguments, and finally replaces single steps from Lua. The registry supplies the classes and
 * members, and one Lua table supplies constructor arguments for each class, so the two have to
 * agree. Constructors run first because the instance they return is the one whose methods are
 * called next.
 */
#include "match/models/match_info_model.h"
#include "platform/runtime/reflection/registry.h"
#include "support/match_models.h"
#include "support/patch_slots.h"

namespace qx::CoreGame::UI::Models {
namespace {

using Testing::RunMatch;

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
        MatchHighlightInfo = {{CS.MatchHighlightsInfo(), true},
                              {Models.TeamKeyEvent{time = 1, type = 1, shooter = 1}, false},
                              {Models.MatchInfoModel.GetInstance().PlayerTeam, true, 31, 45, 0}},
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
    // Lua positions start at 1, so the number of arguments gathered so far plus 1 is the position
    // of the next one.
    for (const Parameter& parameter : method.Parameters())
        args.push_back(given ? given->Get(std::ssize(args) + 1.0) : parameter.type->DefaultValue());
    Testing::PatchedCall call = Testing::CallWithCountingPatch(method, std::move(self), args);
    EXPECT_EQ(call.patchRuns, 1) << method.DeclaringType()->Name() << "." << method.SlotName();
    return std::move(call.result);
}

void CallEachMethodPatched(const Type& type, const Value& instance) {
    for (const Method* method : type.Members().methods) {
        // These methods are passed over before the check below, so they need no slot.
        if (method->Name().starts_with("<>"))
            continue;
        // A failed ASSERT leaves only this function, so the caller goes on with the next class.
        ASSERT_TRUE(method->Slot()) << method->Name();
        CallPatched(*method, instance, nullptr);
    }
}

std::vector<const Type*> PatchableModels() {
    std::vector<const Type*> types = Registry::AllTypes();
    std::erase_if(types, [](const Type* type) {
        return !type->IsPatchable() ||
               (type->Namespace() != "CoreGame.UI.Models" && type->Namespace() != "ActionLayer");
    });
    return types;
}

TEST(MatchModelPatches, EverySlotIsHonoured) {
    const auto arguments = RunMatch(constructorArguments).As<Ref<LuaTable>>();
    // A patchable class without an entry in the arguments table, or an entry without a class,
    // shows up here as a difference in count.
    EXPECT_EQ(PatchableModels().size(), arguments->GetKeys().size());
    for (const Type* type : PatchableModels()) {
        SCOPED_TRACE(type->FullName());
        Value instance;
        // The argument lists are taken in the order in which the registry lists the constructors,
        // so each class entry must keep that order. A constructor gets the type in place of an
        // object, and the instance of the last one is kept for the method calls.
        for (int key = 1; const Method* constructor : type->Members().constructors) {
            ASSERT_TRUE(constructor->Slot());
            instance = CallPatched(*constructor, type, RequiredTable(RequiredTable(arguments, type->Name()), key++));
        }
        CallEachMethodPatched(*type, instance);
    }
    for (const char* lookup : {"AssetFinderCs", "ScreenEffectConfigUtils"})
        CallEachMethodPatched(*Registry::Find(lookup), nullptr);
}

TEST(MatchModelMisuse, AnyMemberWithAnyArgumentsReturnsOrRaises) {
    const Testing::ConsoleCapture console;
    const Value arguments = RunMatch(constructorArguments);
    for (const Type* type : PatchableModels()) {
        const Ref<LuaTable> names = NewTable();
        for (const Method* method : type->Members().methods)
            names->Set(method->Name(), true);
        // The list of odd values begins with nil, so it is walked by index up to 8 and not with
        // ipairs. Each value gets a new object. Names with get_ or set_ are used as properties,
        // with a set value read back afterwards; other members are called with the value twice.
        // pcall discards the errors, as raising is an accepted outcome.
        RunMatch(R"(
            local name, names, arguments = ...
            local class = name == "QuestConditionState" and CS.ActionLayer[name] or Models[name]
            vesper.private_accessible(class)
            local odd = {nil, 0 / 0, -2^31, 2^53, "", {}, {{}}, description}
            for i = 1, 8 do
                local object = class(unpack(arguments[name][1]))
                pcall(class, odd[i], odd[i], odd[i])
                for member in pairs(names) do
                    local access, property = member:match("^([gs]et)_(.*)$")
                    pcall(function()
                        if access == "set" then object[property] = odd[i] end
                        return property and tostring(object[property]) or object[member](object, odd[i], odd[i])
                    end)
                end
            end
        )",
                 {type->Name(), names, arguments});
    }
    // After all the misuse a normal match must still build, with the opponent's ids starting at 15
    // behind the user's 14 athletes.
    EXPECT_EQ(RunMatch("return build().OpponentTeam.StartId").As<int>(), 15);
}

TEST(MatchModelPatches, ScriptsReplaceStepsAndExtendConstructors) {
    // The constructor patch already sees 14 athletes, so it runs after the original body, while
    // the other two patches replace theirs. The metatable answers any lookup with the name "Any",
    // which athlete 20 of the opponent then carries.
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
    // The error comes from a step inside the constructor, so the patch on .ctor is never reached
    // and extended stays nil. The Lua variable keeps the half-built team alive through the
    // collection: TeamName was already set, but there is no captain to find yet.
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
    // A second look at an unbuilt model builds it, so with IsUninitialized stuck at true every
    // look could start another build. Reset has to end in an error that pcall can catch, since
    // running out of stack would end the process. The patches go in after build(), which needs the
    // real answer.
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
