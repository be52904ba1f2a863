/*
 * Registers the component as the current SloganAndFlagManager when it wakes, which is what
 * GetInstance hands out, and withdraws that registration when it is destroyed.
 */
#include "match/scene/stadium/slogan_and_flag_manager.h"

#include "match/host/singletons.h"

namespace qx {

Ref<SloganAndFlagManager> SloganAndFlagManager::GetInstance() {
    return SceneRegistration<SloganAndFlagManager>::Get();
}

void SloganAndFlagManager::Awake() {
    SceneRegistration<SloganAndFlagManager>::Set(this);
}

void SloganAndFlagManager::OnDestroy() {
    SceneRegistration<SloganAndFlagManager>::Clear(this);
}

void SloganAndFlagManager::ShowDynamicSlogan(bool) {}

void SloganAndFlagManager::ShowDynamicBadge(bool) {}

}
