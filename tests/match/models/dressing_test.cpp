#include "support/match_models.h"

namespace qx {
namespace {

using Testing::RunMatch;

TEST(MatchWeather, FallsBackOnSunshineButKeepsItsName) {
    RunMatch(R"(
        local sunny = require("coregame.WeatherConfig").SummerSunny
        sunny.SuperMaterial, sunny.FogColor, sunny.ClothColor = "Wet", {0.5, 0.25, 1}, {0, 0}
        for name, material in pairs{LightRainy = "Wet", Snow = "Wet", snow = false, Snowy = false} do
            local weather = Models.WeatherConfig(name)
            same(weather.CurrentWeather, name)
            same(weather.SuperMaterial, material or nil)
        end
        local weather = Models.WeatherConfig(sunny)
        assert(weather.FogColor.g == 0.25 and weather.FogColor.a == 1 and weather.ClothColor.r == 1)
        assert(weather.LightRotation.y == -30 and not weather.PitchPattern and not weather.SuperMaterial)

        sunny.PitchPatterns = {"Stripes", "Rings"}
        local seen = {}
        for _ = 1, 60 do seen[Models.WeatherConfig(sunny).PitchPattern] = true end
        assert(seen.Stripes and seen.Rings)
        sunny.FogEnable = nil
        fails("can not assign nil to System.Boolean", Models.WeatherConfig, sunny)
    )");
}

TEST(MatchWeather, AWeakDeviceGetsNoSnowOrRain) {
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

}
}
