/*
 * Checks the mailbox through which the match side hands choices and texts to the simulation, first
 * field by field from Lua and then between two live threads. The threaded test is a strict
 * hand-over: one side writes the details and then the choice, the other reads them and clears the
 * choice to ask for the next. The last test covers how module names move to the tutorial's modules
 * once the loader's flag is on.
 */
#include "match/host/emulator_input.h"
#include "support/match_models.h"

#include <thread>

namespace qx {
namespace {

using Testing::RunMatch;

TEST(MatchMailbox, EachSetterFillsItsOwnField) {
    // The mailbox keeps each value from one match into the next; this reads it as a process starts with it.
    Testing::InOwnProcess([&] {
        // A choice starts at 0 but is cleared to -1, so the two cleared values add up to -2. The
        // 13 number fields are all set before any is read back; two setters sharing a field would
        // leave the later value in both.
        RunMatch(R"(
            local mailbox = CS.EmulatorInput.GetInstance()
            same(mailbox:GetManualOperateTypeValue(), 0)
            same(mailbox:GetManualDefenseOperateType(), CS.ManualDefenseOperateType.Invalid)
            mailbox:SetManualDefenseOperateType(CS.ManualDefenseOperateType.Auto)
            same(mailbox:GetManualDefenseOperateTypeValue(), 4)
            mailbox:ClearManualOperateType()
            mailbox:ClearManualDefenseOperateType()
            same(mailbox:GetManualOperateTypeValue() + mailbox:GetManualDefenseOperateTypeValue(), -2)
            mailbox:SetFormationJson("{}")
            same(CS.EmulatorInput.GetInstance():GetFormatonJson(), "{}")

            local names = {"FlyDuration", "PassType", "ShootControlPointX", "ShootControlPointY"}
            for _, point in ipairs{"ShootTargetPosition", "SavePosition", "GoalkeeperPosition"} do
                for _, axis in ipairs{"X", "Y", "Height"} do names[#names + 1] = point .. axis end
            end
            for value, name in ipairs(names) do mailbox["Set" .. name](mailbox, value) end
            for value, name in ipairs(names) do same(mailbox["Get" .. name](mailbox), value) end

            local list = {}
            CS.UserOperation.SaveUserTactics{list = list, useId = 2}
            same(CS.UserOperation.tacticsList, list)
            assert(CS.UserOperation.tactics_useId == 2 and CS.UserOperation.isTacticsChanged)
            same(CS.UserOperation.isFormationChanged, false)
        )");
    });
}

TEST(MatchMailboxThreads, AChoiceArrivesWithItsDetailsAndTextsArriveWhole) {
    constexpr int rounds = 300;
    const Ref<EmulatorInput> mailbox = EmulatorInput::GetInstance();
    // Spins until the other side has moved the choice on, and has no time limit. Each text is n
    // copies of the character n, so a mix of two texts breaks the match of length and content.
    // Above 127 the cast wraps, but equally on both sides.
    const auto await = [&](ManualOperateType type) {
        while (mailbox->GetManualOperateType() != type) {
            const std::string text = mailbox->GetTacticsJson();
            EXPECT_EQ(text, std::string(text.size(), static_cast<char>(text.size())));
            std::this_thread::yield();
        }
    };
    // Declared after the mailbox and await, so it is joined before the things it refers to are
    // destroyed.
    const std::jthread simulation([&] {
        for (int round = 0; round < rounds; ++round) {
            await(ManualOperateType::CustomPass);
            EXPECT_EQ(mailbox->GetPassType(), round);
            EXPECT_EQ(mailbox->GetManualPassTargetPosition().y, round);
            mailbox->ClearManualOperateType();
        }
    });
    for (int round = 0; round < rounds; ++round) {
        mailbox->SetTacticsJson(std::string(round, static_cast<char>(round)));
        mailbox->SetPassType(round);
        mailbox->SetManualPassTargetPosition({0, static_cast<float>(round)});
        // Must be the last write of the round: the other thread reads the pass type and the
        // position as soon as it sees this choice.
        mailbox->SetManualOperateType(ManualOperateType::CustomPass);
        await(ManualOperateType::Invalid);
    }
}

// A name is redirected only if it begins with emulator, but then each later occurrence in it
// changes too.
TEST(MatchModules, TheTutorialHasItsOwnSimulation) {
    RunMatch(R"(
        local Loader = CS.MatchLoader
        same(Loader.GetCoreVesperTable("emulator.AIUtils"), require "emulator.AIUtils")
        same(Loader.GetCoreVesperTable(""), nil)
        local initializer = require("emulator.InitializerFilter").getInitializer(description)
        same(#require("sollic").decode(require("sollic").encode(initializer)).opponent.athletes, 14)
        build()

        Loader.IsRunGuideCore = true
        same(Loader.GetCoreVesperTablePath("emulator.a.emulator.b"), "guideEmulator.a.guideEmulator.b")
        same(Loader.GetCoreVesperTablePath("x.emulator.b"), "x.emulator.b")
        package.loaded["guideEmulator.AIUtils"] = {CatcherSkillIds = {"G01"}, getPosStr = function() return "?" end}
        description.player.athletes[1].skills = {G01 = 1}
        local athlete = build():GetAthleteById(1)
        same(joined(athlete.AllCatcherSkills), "G01")
        same(athlete.Position, "FW")
    )");
}

}
}
