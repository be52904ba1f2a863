#include "match/models/dressing/weather_config.h"

#include "app/binding/lua_table_utils.h"
#include "match/models/utils.h"
#include "platform/engine/maths/random.h"
#include "platform/runtime/strings.h"

namespace qx::CoreGame::UI::Models {

WeatherConfig::WeatherConfig(const OptionalText& currWeather) {
    PATCHABLE_CONSTRUCTOR(currWeather);
    PatchSite::Construct(*this, [&] {
        constexpr std::string_view module = "coregame.WeatherConfig";
        CurrentWeather(currWeather);
        const Ref<LuaTable> entry = LuaTableUtils::GetVesperTable(module)->Get<LuaTable>(currWeather);
        ApplyConfig(entry ? entry : DataRecord(module, "SummerSunny"));
    });
}

WeatherConfig::WeatherConfig(const Ref<LuaTable>& weatherConfigTable) {
    PATCHABLE_CONSTRUCTOR(weatherConfigTable);
    PatchSite::Construct(*this, [&] { ApplyConfig(weatherConfigTable); });
}

void WeatherConfig::ApplyConfig(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    const auto color = [&](const char* key) { return Utils::LuaTableToColor(table->Get<LuaTable>(key)); };
    LightMapName(table->Get<OptionalText>("LightMapName"));
    LightRotation(Utils::LuaTableToVector3(table->Get<LuaTable>("LightRotation")));
    LightColor(color("LightColor"));
    AmbientLight(color("AmbientLight"));
    ClothColor(color("ClothColor"));
    SloganColor(color("SloganColor"));
    ShadowIntensity(table->Get<float>("ShadowIntensity"));
    LightIntensity(table->Get<float>("LightIntensity"));
    BloomThreshhold(table->Get<float>("BloomThreshhold"));
    BloomIntensity(table->Get<float>("BloomIntensity"));
    FogEnable(table->Get<bool>("FogEnable"));
    FogColor(color("FogColor"));
    ShowLightBeam(table->Get<bool>("ShowLightBeam"));
    SkyboxName(table->Get<OptionalText>("SkyboxName"));

    const Array<OptionalText> patterns = Utils::LuaTableToStringArray(table->Get<LuaTable>("PitchPatterns"));
    if (patterns && !patterns.IsEmpty())
        PitchPattern(patterns[Engine::Random::Range(0, patterns.Length())]);
    if (const std::string weather = CurrentWeather().value_or("");
        Strings::Contains(weather, "Rain") || weather == "Snow")
        SuperMaterial(table->Get<OptionalText>("SuperMaterial"));
    GrassPitch(table->Get<OptionalText>("GrassPitch"));
}

}
