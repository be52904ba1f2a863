/*
 * Forwards screen effects by two routes: ApplyScreenEffect acts on its own, while what
 * AppendScreenEffect queues waits for RenderNextScreenEffect. Each call looks the manager up
 * afresh instead of reading the screenEffectManager field, so none of them depends on Init having
 * run.
 */
#include "match/hud/match_ui.h"
#include "match/hud/screen_effect_manager.h"

namespace qx::CoreGame::UI::Views {

// The screen effects go to the scene's manager as it stands; a scene without one shows none.

void MatchUI::ApplyScreenEffect(const std::string& effect) {
    PATCHABLE(effect);
    if (const Ref<ScreenEffectManager> manager = ScreenEffectManager::GetInstance())
        manager->ApplyEffect(effect);
}

void MatchUI::AppendScreenEffect(const std::string& effect, const Array<int>& onfieldIds, bool dofEnabled) {
    PATCHABLE(effect, onfieldIds, dofEnabled);
    if (const Ref<ScreenEffectManager> manager = ScreenEffectManager::GetInstance())
        manager->AppendEffect(effect, onfieldIds, dofEnabled);
}

void MatchUI::RenderNextScreenEffect() {
    PATCHABLE();
    if (const Ref<ScreenEffectManager> manager = ScreenEffectManager::GetInstance())
        manager->RenderNextEffect();
}

void MatchUI::ClearScreenEffect() {
    PATCHABLE();
    if (const Ref<ScreenEffectManager> manager = ScreenEffectManager::GetInstance())
        manager->ClearEffect();
}

}
