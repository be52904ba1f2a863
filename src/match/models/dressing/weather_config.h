#pragma once

#include "match/models/script_data.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector3.h"

namespace qx::CoreGame::UI::Models {

/// The light, fog, sky and pitch of one weather, from "coregame.WeatherConfig".
class REFLECT PATCHED WeatherConfig final : public Object {
public:
    /// A weather without an entry looks like "SummerSunny", but keeps its name.
    explicit WeatherConfig(const OptionalText& currWeather);
    explicit WeatherConfig(const Ref<LuaTable>& weatherConfigTable);

    STORED_PROPERTY(OptionalText, LightMapName);
    /// Euler angles in degrees.
    STORED_PROPERTY(Engine::Vector3, LightRotation);
    STORED_PROPERTY(float, LightIntensity);
    STORED_PROPERTY(Engine::Color, LightColor);
    STORED_PROPERTY(Engine::Color, AmbientLight);
    STORED_PROPERTY(Engine::Color, ClothColor);
    STORED_PROPERTY(Engine::Color, SloganColor);
    STORED_PROPERTY(Engine::Color, PitchColor);
    STORED_PROPERTY(Engine::Color, FogColor);
    STORED_PROPERTY(float, ShadowIntensity);
    STORED_PROPERTY(float, PitchLineLightness);
    STORED_PROPERTY(float, BloomThreshhold);
    STORED_PROPERTY(float, BloomIntensity);
    STORED_PROPERTY(bool, FogEnable);
    STORED_PROPERTY(bool, ShowLightBeam);
    STORED_PROPERTY(OptionalText, SkyboxName);
    /// One of the entry's patterns, drawn at random.
    STORED_PROPERTY(OptionalText, PitchPattern);
    /// The material of a wet or snowy pitch.
    STORED_PROPERTY(OptionalText, SuperMaterial);
    STORED_PROPERTY(OptionalText, GrassPitch);
    STORED_PROPERTY(OptionalText, CurrentWeather);

    void ApplyConfig(const Ref<LuaTable>& table);
};

}
