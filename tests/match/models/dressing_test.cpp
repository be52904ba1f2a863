/*
 * Runs Lua chunks against the models for weather, screen effects, pictures and shuffling, with
 * most checks made inside Lua. A chunk first alters a loaded table or the match description and
 * then builds from it, so the change has to come before the constructor or InitConfig that reads
 * it. The screen effect configuration outlives a chunk, so the tests that load one empty it again.
 */
#include "match/models/dressing/screen_effect_config_utils.h"
#include "match/models/utils.h"
#include "support/match_models.h"
#include "support/resources_content.h"

#include <thread>

namespace qx {
namespace {

using Testing::RunMatch;

TEST(MatchWeather, FallsBackOnSunshineButKeepsItsName) {
    // False stands for no material, since a Lua table cannot hold nil. LightRainy ends up with
    // "Wet", just written into SummerSunny's record, yet building from that record directly leaves
    // SuperMaterial unset. Three numbers make a colour with alpha 1; the two of ClothColor are not
    // taken, so red is 1 and not 0. If both patterns are equally likely, sixty draws miss one with
    // a chance of 2 to the power of -59.
    RunMatch(R"(
        local sunny = require("coregame.WeatherConfig").SummerSunny
        sunny.SuperMaterial, sunny.FogColor, sunny.ClothColor = "Wet", {0.5, 0.25, 1}, {0, 0}
        for name, material in pairs{LightRainy = "Wet", Snow = "Pitch_Snow", snow = false, Snowy = false} do
            local weather = Models.WeatherConfig(name)
            same(weather.CurrentWeather, name)
            same(weather.SuperMaterial, material or nil)
        end
        local weather = Models.WeatherConfig(sunny)
        assert(weather.FogColor.g == 0.25 and weather.FogColor.a == 1 and weather.ClothColor.r == 1)
        assert(weather.LightRotation.y == -30 and weather.PitchPattern == "Pattern_Stripe" and not weather.SuperMaterial)

        sunny.PitchPatterns = {"Stripes", "Rings"}
        local seen = {}
        for _ = 1, 60 do seen[Models.WeatherConfig(sunny).PitchPattern] = true end
        assert(seen.Stripes and seen.Rings)
        sunny.FogEnable = nil
        fails("can not assign nil to System.Boolean", Models.WeatherConfig, sunny)
    )");
}

TEST(MatchWeather, AWeakDeviceGetsNoSnowOrRain) {
    // The spelling has to match exactly, so "rain" passes through on a low device while "Rain"
    // becomes SummerSunSet. In the last case both case[2] and case[3] are nil: no weather in, none
    // out.
    RunMatch(R"(
        for _, case in ipairs{{"low", "Snow", "SummerSunny"}, {"low", "Rain", "SummerSunSet"}, {"low", "rain", "rain"},
                              {"middle", "Snow", "Snow"}, {"low"}} do
            CS.QualityManager.SetLevel(case[1])
            description.baseInfo.weather = case[2]
            same(build().MatchBaseInfo.WeatherInfo.CurrentWeather, case[3])
        end
    )");
}

TEST(MatchScreenEffects, AreOffUnlessConfiguredForTheLevel) {
    // A table in package.loaded has no effect until InitConfig reads it, hence the first false.
    // "Middle" is not the key "middle" and gives true, the value that high and low share. When the
    // module can no longer be found, InitConfig must still return and drop the earlier settings,
    // so Bloom at high turns false.
    RunMatch(R"(
        local Effects, module = CS.ScreenEffectConfigUtils, "coregame.ScreenEffectConfig"
        package.loaded[module] = {"ignored", DeadBall = {Bloom = {high = true, middle = false, low = true}}}
        same(Effects.GetEffectByDeviceLevel("DeadBall", "Bloom", "high"), false)
        Effects.InitConfig()
        for level, expected in pairs{high = true, middle = false, Middle = true} do
            same(Effects.GetEffectByDeviceLevel("DeadBall", "Bloom", level), expected)
        end
        same(Effects.GetEffectByDeviceLevel("DeadBall", "RadialBlur", "high"), false)
        package.loaded[module], package.path = nil, ""
        Effects.InitConfig()
        same(Effects.GetEffectByDeviceLevel("DeadBall", "Bloom", "high"), false)
    )");
}

TEST(MatchScreenEffects, RaiseOffTheMainThread) {
    RunMatch("CS.ScreenEffectConfigUtils.InitConfig()");
    {
        // The jthread joins at the end of the block, so both expectations are finished before the
        // next chunk touches the configuration.
        const std::jthread worker([] {
            EXPECT_THROW(ScreenEffectConfigUtils::InitConfig(), Exception);
            EXPECT_THROW(ScreenEffectConfigUtils::GetEffectByDeviceLevel("Default", "Bloom", "high"), Exception);
        });
    }
    // The sample's configuration stays loaded otherwise; later tests start from nothing configured.
    RunMatch(R"(
        package.loaded["coregame.ScreenEffectConfig"] = {}
        CS.ScreenEffectConfigUtils.InitConfig()
        package.loaded["coregame.ScreenEffectConfig"] = nil
    )");
}

TEST(MatchIcons, AMissingPictureGivesTheDefaultOfItsKind) {
    Testing::ContentFiles files{
        {"assets/spt/vesper/preinit.lua", ""},
        {"bundled/Game/UI/Scene/RankedGame/Images/SegmentIcon/big/3.png", Testing::PlainPng(2, 2, 0)}};
    for (const std::string name :
         {"PlayerIcon/Askel", "PlayerIcon/Default", "SkillIcon/Skill_Default", "TeamIcon/Corvane", "TeamIcon/Halvorn",
          "TeamIcon/Halvorn_01", "TeamIcon/DefaultTeam", "MatchSkill/A01", "CoachSkillIcon/CoachSkillPic1",
          "GuildLogo/Small/Owl", "GuildLogo/Big/GuildLogo1"})
        files.emplace_back("bundled/Game/UI/Common/Images/" + name + ".png", Testing::PlainPng(2, 2, 0));
    Testing::UseContent(files);
    // Each case holds the expected picture name, the method and its arguments; a leading nil means
    // no picture. A nil id gives nothing for a player but the default for a skill. For teams,
    // false turns Halvorn into Halvorn_01 and true keeps it. A team holds on to its loaded logo,
    // so a new Logo shows only after the old picture is destroyed.
    RunMatch(R"(
        local Finder = CS.AssetFinderCs
        for _, case in ipairs{
            {"Askel", "GetPlayerIcon", "Askel"},
            {"Default", "GetPlayerIcon", "Nobody"},
            {nil, "GetPlayerIcon"},
            {"Skill_Default", "GetSkillIcon"},
            {"Halvorn_01", "GetTeamIcon", "Halvorn", false},
            {"Halvorn", "GetTeamIconTexture", "Halvorn", true},
            {"DefaultTeam", "GetTeamIconTexture", nil, true},
            {"A01", "GetMatchSkillIcon", "Z99"},
            {"CoachSkillPic1", "GetCoachSkillIcon", ""},
            {nil, "GetSkillPlusImage", "WithoutItsDefault"},
            {"3", "GetLadderSegmentIconByID", "3"},
            {nil, "GetLadderSegmentIconByID", "4"},
            {"Owl", "GetGuildIcon", "Owl", "Small"},
            {"GuildLogo1", "GetGuildIcon", "Fox", "Small"},
        } do
            local picture = Finder[case[2]](case[3], case[4])
            same(picture and picture.name, case[1])
        end
        same(Finder.GetCoachIconPath("Boss"), "Assets/QuarrixRes/Game/UI/Common/Images/CoachIcon/Boss.png")
        vesper.hotfix(Finder, "GetCoachSkillIconPath", function(id) return Finder.getTeamIconPath(id, true) end)
        same(Finder.GetCoachSkillIcon("Corvane").name, "Corvane")

        local model = build()
        same(model.OpponentTeam:GetTeamLogo().name, "DefaultTeam")
        local logo = model.PlayerTeam:GetTeamLogo()
        model.PlayerTeam.Logo = "Halvorn"
        same(model.PlayerTeam:GetTeamLogo().name, "Corvane")
        CS.Engine.SceneObject.DestroyImmediate(logo)
        same(model.PlayerTeam:GetTeamLogo().name, "Halvorn_01")
    )");
}

TEST(MatchUtils, ShufflingKeepsTheElements) {
    const std::vector<int> sorted{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const List<int> list(sorted);
    Utils::Shuffle(TryCast<IList>(Value(list)));
    // A uniform shuffle of 16 items keeps their order once in 16!, about 2.1e13 runs. The next
    // check ignores order, so it catches lost or doubled items.
    EXPECT_NE(list.Items(), sorted);
    EXPECT_THAT(list.Items(), testing::UnorderedElementsAreArray(sorted));
}

}
}
