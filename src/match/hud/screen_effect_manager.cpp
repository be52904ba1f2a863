/*
 * Turns a situation of the match into switches on the camera's post-processing components, either
 * at once or from a first-in, first-out queue. Awake decides whether effects may run and loads the
 * configuration that ApplyEffect later reads; where they may not, the requests return without
 * doing anything. Each application sets all the switches anew, so effects of the previous
 * situation do not linger.
 */
#include "match/hud/screen_effect_manager.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/quality/quality_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/singletons.h"
#include "match/models/dressing/screen_effect_config_utils.h"
#include "match/models/match_info_model.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/render/bloom.h"

namespace qx {

using namespace Engine;

namespace {

/// Effects run on devices of the high level only, so that is the level asked for.
constexpr std::string_view DeviceLevel = "high";
constexpr int HighQualityLevel = 1;

bool IsOn(const std::string& situation, const std::string& effect) {
    return ScreenEffectConfigUtils::GetEffectByDeviceLevel(situation, effect, DeviceLevel);
}

}

Ref<ScreenEffectManager> ScreenEffectManager::instance() {
    PATCHABLE_STATIC();
    return GetInstance();
}

Ref<ScreenEffectManager> ScreenEffectManager::GetInstance() {
    PATCHABLE_STATIC();
    return SceneRegistration<ScreenEffectManager>::Get();
}

void ScreenEffectManager::Awake() {
    PATCHABLE();
    // The flag is only ever raised here, so one already set in the scene holds on high-level
    // devices too.
    if (QualityManager::GetLevel() != HighQualityLevel)
        isForbidden = true;
    if (isForbidden)
        VantelGameObjectExtension::FastSetActive(sceneObject(), false);
    else
        ScreenEffectConfigUtils::InitConfig();
    // A forbidden manager registers as well, so callers find an instance whose requests do
    // nothing.
    SceneRegistration<ScreenEffectManager>::Set(this);
}

void ScreenEffectManager::Start() {
    PATCHABLE();
    // The component is on from the start; the first ApplyEffect then decides whether it stays on.
    if (!isForbidden && fastMobileBloom)
        fastMobileBloom->enabled(true);
}

void ScreenEffectManager::OnDestroy() {
    PATCHABLE();
    SceneRegistration<ScreenEffectManager>::Clear(this);
}

void ScreenEffectManager::ApplyEffect(const std::string& situation) {
    PATCHABLE(situation);
    ApplyEffect(situation, nullptr, true);
}

void ScreenEffectManager::ApplyEffect(const std::string& situation, const Array<int>& onfieldIds, bool dofEnabled) {
    PATCHABLE(situation, onfieldIds, dofEnabled);
    if (isForbidden)
        return;
    const bool bloom = IsOn(situation, "Bloom");
    const bool dof = dofEnabled && IsOn(situation, "DepthOfField");
    const bool radial = IsOn(situation, "RadialBlur");
    const Ref<CoreGame::UI::Models::MatchInfoModel> model = CoreGame::UI::Models::MatchInfoModel::Built();
    // A training camp match never gets the colour adjustment, whatever the configuration says.
    // With no match model built, the configuration alone decides.
    const bool colour = !(model && model->IsTrainingCampMatch()) && IsOn(situation, "ColorAdjustEffect");
    // The focus is replaced only when an athlete is found for the first id; otherwise the earlier
    // focus stays in place.
    if (dof && onfieldIds && onfieldIds.Count() > 0 && fastMobileBloom)
        if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
            if (const Ref<SceneObject> focus = director->GetDeadBallTimeCharacterObj(onfieldIds[0]))
                fastMobileBloom->DOFFocalTransform = focus->transform();
    if (fastMobileBloom)
        fastMobileBloom->EnableDOF = dof;
    // Handled ahead of the return below, so the colour adjustment works without the bloom
    // component too.
    if (colorAdjustEffect)
        colorAdjustEffect->enabled(colour);
    if (!fastMobileBloom)
        return;
    fastMobileBloom->EnableBloom = bloom;
    fastMobileBloom->EnableRadialBlur = radial;
    // Depth of field alone leaves the component off.
    fastMobileBloom->enabled(bloom || radial);
}

void ScreenEffectManager::AppendEffect(const std::string& situation, const Array<int>& onfieldIds, bool dofEnabled) {
    PATCHABLE(situation, onfieldIds, dofEnabled);
    if (!isForbidden)
        effectParams.push_back({situation, onfieldIds, dofEnabled});
}

void ScreenEffectManager::RenderNextEffect() {
    PATCHABLE();
    if (isForbidden || effectParams.empty())
        return;
    // Copied, because pop_front destroys the element. Removing it before applying also leaves the
    // queue consistent if applying leads to another queue call.
    const EffectParam next = effectParams.front();
    effectParams.pop_front();
    ApplyEffect(next.situation, next.onfieldIds, next.dofEnabled);
}

void ScreenEffectManager::ClearEffect() {
    PATCHABLE();
    // Drops what is waiting; the effects already applied stay on.
    if (!isForbidden)
        effectParams.clear();
}

}
