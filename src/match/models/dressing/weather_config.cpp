/*
 * Fills a weather's lighting, fog, sky and pitch settings from a Lua record. One constructor finds
 * the record by the weather's name and falls back to "SummerSunny", the other is handed the record
 * directly. Both end in ApplyConfig, which copies the fields one by one and picks one pitch
 * pattern at random, so two objects for the same weather can differ.
 */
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
        // Set before ApplyConfig runs, which reads it back. It keeps the requested name even when
        // the "SummerSunny" record is used in its place.
        CurrentWeather(currWeather);
        const Ref<LuaTable> weathers = DataModule(module);
        const Ref<LuaTable> entry =
            currWeather ? FromRecord(module, *currWeather, [&] { return weathers->Get<LuaTable>(*currWeather); })
                        : nullptr;
        const std::string key = entry ? *currWeather : "SummerSunny";
        const Ref<LuaTable> record = entry ? entry : DataRecord(module, key);
        FromRecord(module, key, [&] { ApplyConfig(record); });
    });
}

// Leaves CurrentWeather alone, so the test for rain and snow in ApplyConfig sees the property's
// initial value.
WeatherConfig::WeatherConfig(const Ref<LuaTable>& weatherConfigTable) {
    PATCHABLE_CONSTRUCTOR(weatherConfigTable);
    PatchSite::Construct(*this, [&] { ApplyConfig(weatherConfigTable); });
}

void WeatherConfig::ApplyConfig(const Ref<LuaTable>& table) {
    PATCHABLE(table);
    const auto color = [&](const char* key) {
        return ReadField(key, [&] { return Utils::LuaTableToColor(table->Get<LuaTable>(key)); });
    };
    LightMapName(FieldOf<OptionalText>(table, "LightMapName"));
    LightRotation(
        ReadField("LightRotation", [&] { return Utils::LuaTableToVector3(table->Get<LuaTable>("LightRotation")); }));
    LightColor(color("LightColor"));
    AmbientLight(color("AmbientLight"));
    ClothColor(color("ClothColor"));
    SloganColor(color("SloganColor"));
    ShadowIntensity(FieldOf<float>(table, "ShadowIntensity"));
    LightIntensity(FieldOf<float>(table, "LightIntensity"));
    BloomThreshhold(FieldOf<float>(table, "BloomThreshhold"));
    BloomIntensity(FieldOf<float>(table, "BloomIntensity"));
    FogEnable(FieldOf<bool>(table, "FogEnable"));
    FogColor(color("FogColor"));
    ShowLightBeam(FieldOf<bool>(table, "ShowLightBeam"));
    SkyboxName(FieldOf<OptionalText>(table, "SkyboxName"));

    const Array<OptionalText> patterns =
        ReadField("PitchPatterns", [&] { return Utils::LuaTableToStringArray(table->Get<LuaTable>("PitchPatterns")); });
    // The upper bound is exclusive: three patterns give an index from 0 to 2. With no patterns,
    // PitchPattern isn't set here.
    if (patterns && !patterns.IsEmpty())
        PitchPattern(patterns[Engine::Random::Range(0, patterns.Length())]);
    // "Rain" may stand anywhere in the name, but "Snow" must be the whole of it. For other
    // weathers the field isn't even read, so their records need not have it.
    if (const std::string weather = CurrentWeather().value_or("");
        Strings::Contains(weather, "Rain") || weather == "Snow")
        SuperMaterial(FieldOf<OptionalText>(table, "SuperMaterial"));
    GrassPitch(FieldOf<OptionalText>(table, "GrassPitch"));
}

}
