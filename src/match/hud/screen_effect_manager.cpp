#include "match/hud/screen_effect_manager.h"

#include "match/host/singletons.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/render/bloom.h"

namespace qx {

Ref<ScreenEffectManager> ScreenEffectManager::GetInstance() {
    PATCHABLE_STATIC();
    return SceneRegistration<ScreenEffectManager>::Get();
}

void ScreenEffectManager::Awake() {
    PATCHABLE();
    SceneRegistration<ScreenEffectManager>::Set(this);
}

void ScreenEffectManager::Start() {
    PATCHABLE();
}

void ScreenEffectManager::OnDestroy() {
    PATCHABLE();
    SceneRegistration<ScreenEffectManager>::Clear(this);
}

void ScreenEffectManager::ApplyEffect(const std::string& situation) {
    PATCHABLE(situation);
}

void ScreenEffectManager::ApplyEffect(const std::string& situation, const Array<int>& onfieldIds, bool dofEnabled) {
    PATCHABLE(situation, onfieldIds, dofEnabled);
}

void ScreenEffectManager::AppendEffect(const std::string& situation, const Array<int>& onfieldIds, bool dofEnabled) {
    PATCHABLE(situation, onfieldIds, dofEnabled);
}

void ScreenEffectManager::RenderNextEffect() {
    PATCHABLE();
}

void ScreenEffectManager::ClearEffect() {
    PATCHABLE();
}

}
