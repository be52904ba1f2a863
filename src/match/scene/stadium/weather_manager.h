#pragma once

#include "platform/engine/render/bloom.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"

namespace qx::CoreGame::UI::Models {
class WeatherConfig;
}

namespace qx {

/// Dresses the stadium for the match's weather preset, once: light map, sun, bloom, fog, light beams, sky, a wet or
/// snowy pitch with its rain or snow, the snowy ball, the pitch's textures and the tint of the slogan board and the
/// flags. What it makes and changes belongs to the scene. Main thread only.
class REFLECT WeatherManager final : public Object {
public:
    /// Keeps the values; does nothing else. Only the pitch, the flag list and, in snow, the ball are needed.
    WeatherManager(const Ref<CoreGame::UI::Models::WeatherConfig>& weatherInfo, const Ref<Engine::Light>& mainLight,
                   const Ref<Engine::MeshRenderer>& pitchRender, const Ref<Engine::Bloom>& bloomScript,
                   const Ref<Engine::Transform>& lightMapRoot, const Ref<Engine::Transform>& effectTransformRoot,
                   const Ref<Engine::Renderer>& ballRenderer, const List<Ref<Engine::Renderer>>& flagRenderers,
                   const Ref<Engine::Renderer>& sloganRenderer);

    /// Applies the preset.
    void InitWeather();

    /// Rain is any preset whose name holds "Rain"; snow is "Snow" exactly.
    static bool IsRain(std::string_view weather);
    static bool IsSnow(std::string_view weather) { return weather == "Snow"; }

private:
    void SetLightMap();
    void SetSun();
    void SetSky();
    void SetWetOrSnowyPitch(std::string_view weather, int quality);
    void SetPitchTextures();
    void TintFlagsAndSlogan(int quality);

    Ref<CoreGame::UI::Models::WeatherConfig> weatherInfo;
    Ref<Engine::Light> mainLight;
    Ref<Engine::MeshRenderer> pitchRender;
    Ref<Engine::Bloom> bloomScript;
    Ref<Engine::Transform> lightMapRoot;
    Ref<Engine::Transform> effectTransformRoot;
    Ref<Engine::Renderer> ballRenderer;
    List<Ref<Engine::Renderer>> flagRendererList;
    Ref<Engine::Renderer> sloganRenderer;
};

}
