/*
 * Dresses the match scene according to a weather config: light map, sun, bloom, fog, sky, pitch,
 * ball, flags and slogan. InitWeather runs the steps in order and passes the device quality to
 * those that leave out effects on weaker devices. Asset paths are joined from fixed folders and
 * names in the config. For the sky and the pitch, an asset that does not load leaves what the
 * scene already has.
 */
#include "match/scene/stadium/weather_manager.h"

#include "foundation/quality/quality_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/models/dressing/weather_config.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/render_settings.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;
using MatchConstants::QualityLevel;

namespace {

constexpr std::string_view Models = "Assets/QuarrixRes/Game/Models/";

template <class T>
Ref<T> Load(const std::string& path) {
    // An asset of another type comes out as null, just like one that is missing, so callers need a
    // single test.
    return TryCast<T>(ResManager::LoadRes(path, TypeOf<T>()));
}

/// A copy of the template at that path under `parent`, keeping its local placement; none when it does not load.
Ref<SceneObject> InstantiateUnder(const std::string& path, const Ref<Transform>& parent) {
    const Ref<SceneObject> source = Load<SceneObject>(path);
    if (!source)
        return nullptr;
    return parent ? Clone(source, parent) : Clone(source);
}

// An absent name becomes an empty string, so callers can join paths without a check of their own.
std::string Text(const std::optional<std::string>& text) {
    return text.value_or("");
}

}

// Only keeps the references; nothing in the scene changes until InitWeather. That is meant to run
// once, as another run would clone the light map and the effects again.
WeatherManager::WeatherManager(const Ref<CoreGame::UI::Models::WeatherConfig>& weatherInfo, const Ref<Light>& mainLight,
                               const Ref<MeshRenderer>& pitchRender, const Ref<Bloom>& bloomScript,
                               const Ref<Transform>& lightMapRoot, const Ref<Transform>& effectTransformRoot,
                               const Ref<Renderer>& ballRenderer, const List<Ref<Renderer>>& flagRenderers,
                               const Ref<Renderer>& sloganRenderer)
    : weatherInfo(weatherInfo), mainLight(mainLight), pitchRender(pitchRender), bloomScript(bloomScript),
      lightMapRoot(lightMapRoot), effectTransformRoot(effectTransformRoot), ballRenderer(ballRenderer),
      flagRendererList(flagRenderers), sloganRenderer(sloganRenderer) {}

bool WeatherManager::IsRain(std::string_view weather) {
    // Matches part of the name and respects case: "HeavyRain" counts as rain, "rain" does not.
    return weather.find("Rain") != std::string_view::npos;
}

void WeatherManager::InitWeather() {
    if (!weatherInfo)
        return;
    const int quality = QualityManager::GetLevel();
    const bool high = quality == static_cast<int>(QualityLevel::High);
    SetLightMap();
    SetSun();
    if (bloomScript) {
        bloomScript->threshold = weatherInfo->BloomThreshhold();
        bloomScript->intensity = weatherInfo->BloomIntensity();
    }
    // Written at every level, so below High fog is switched off even if it was on before; the fog
    // colour is touched only at High.
    RenderSettings::fog = high && weatherInfo->FogEnable();
    if (high)
        RenderSettings::fogColor = weatherInfo->FogColor();
    if (weatherInfo->ShowLightBeam())
        InstantiateUnder(std::string(Models) + "Scene/Effect/Stadium_Light/Stadium_Light.prefab", effectTransformRoot);
    SetSky();
    const std::string weather = Text(weatherInfo->CurrentWeather());
    if (IsRain(weather) || IsSnow(weather))
        SetWetOrSnowyPitch(weather, quality);
    // Has to come after the wet or snowy pitch: that step may put another material on the
    // renderer, and textures set earlier would be left on the replaced one.
    SetPitchTextures();
    TintFlagsAndSlogan(quality);
}

void WeatherManager::SetLightMap() {
    // With no root the copy would be made without a parent, so the light map is skipped instead.
    if (lightMapRoot)
        InstantiateUnder(std::string(Models) + "Scene/Kxw_Stadium/Prefab/" + Text(weatherInfo->LightMapName()) +
                             ".prefab",
                         lightMapRoot);
}

void WeatherManager::SetSun() {
    if (!mainLight)
        return;
    mainLight->transform()->localEulerAngles(weatherInfo->LightRotation());
    mainLight->color = weatherInfo->LightColor();
    mainLight->intensity = weatherInfo->LightIntensity();
}

void WeatherManager::SetSky() {
    if (const Ref<Material> sky =
            Load<Material>(std::string(Models) + "Scene/Sky/" + Text(weatherInfo->SkyboxName()) + ".mat"))
        RenderSettings::skybox(sky);
}

void WeatherManager::SetWetOrSnowyPitch(std::string_view weather, int quality) {
    const bool high = quality == static_cast<int>(QualityLevel::High);
    const std::string effects = std::string(Models) + "Scene/Effect/";
    // The pitch material changes at every quality level; only the falling rain and snow are kept
    // for High.
    if (const Ref<Material> pitch = Load<Material>(effects + Text(weatherInfo->SuperMaterial()) + ".mat"))
        if (pitchRender)
            pitchRender->material(pitch);
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    if (IsRain(weather) && high) {
        InstantiateUnder(effects + "Rain/RainScene.prefab", effectTransformRoot);
        // The rain on the screen hangs from the camera and moves with it. Without a camera only
        // this part is missing, while the rain in the scene still appears.
        if (camera && camera->camera)
            InstantiateUnder(effects + "Rain/RainScreen.prefab", camera->camera->transform());
    }
    if (!IsSnow(weather))
        return;
    if (high)
        if (const Ref<SceneObject> source = Load<SceneObject>(effects + "Snow/SnowPrefab.prefab")) {
            const Ref<SceneObject> snow = Clone(source);
            snow->SetActive(true);
            // The template is laid out about the camera: it keeps its local placement under the container.
            if (camera && camera->cameraContainerTransform)
                snow->transform()->SetParent(camera->cameraContainerTransform, false);
        }
    // Reached at every quality level, so in snow the ball changes its textures even where no
    // snowfall is drawn.
    if (!ballRenderer)
        return;
    const Ref<Material> ball = ballRenderer->material();
    if (!ball)
        return;
    const std::string textures = std::string(Models) + "Ball/Textures/";
    ball->SetTexture("_MainTex", Load<Texture>(textures + "soccer_orange.jpg"));
    ball->SetTexture("_BumpMap", Load<Texture>(textures + "soccer_on.jpg"));
}

void WeatherManager::SetPitchTextures() {
    const Ref<Material> pitch = pitchRender ? pitchRender->material() : nullptr;
    if (!pitch)
        return;
    const std::string textures = std::string(Models) + "Scene/Public/Textures/";
    // Pattern and grass are loaded separately, so if one fails the other is still applied.
    if (const Ref<Texture> pattern = Load<Texture>(textures + Text(weatherInfo->PitchPattern()) + ".tga"))
        pitch->SetTexture("_PatternTex", pattern);
    if (const Ref<Texture> grass = Load<Texture>(textures + Text(weatherInfo->GrassPitch()) + ".tga"))
        pitch->SetTexture("_MainTex", grass);
}

void WeatherManager::TintFlagsAndSlogan(int quality) {
    // High tints the slogan and the flags, Middle only the slogan, and other levels nothing. At
    // Middle the method passes this test, tints the slogan and leaves at the next quality check.
    if (quality != static_cast<int>(QualityLevel::High) && quality != static_cast<int>(QualityLevel::Middle))
        return;
    if (sloganRenderer)
        if (const Ref<Material> slogan = sloganRenderer->sharedMaterial())
            slogan->SetColor("_TintColor", weatherInfo->SloganColor());
    if (quality != static_cast<int>(QualityLevel::High) || !flagRendererList)
        return;
    for (const Ref<Renderer>& flag : flagRendererList)
        if (flag && flag->sharedMaterial())
            flag->sharedMaterial()->SetColor("_TintColor", weatherInfo->SloganColor());
}

}
