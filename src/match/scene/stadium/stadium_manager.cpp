#include "match/scene/stadium/stadium_manager.h"

#include "match/host/singletons.h"

namespace qx {

Ref<StadiumManager> StadiumManager::GetInstance() {
    return SceneRegistration<StadiumManager>::Get();
}

void StadiumManager::Awake() {
    SceneRegistration<StadiumManager>::Set(this);
}

void StadiumManager::OnDestroy() {
    SceneRegistration<StadiumManager>::Clear(this);
}

void StadiumManager::EnableGoalNet() {}

void StadiumManager::DisableGoalNet() {}

void StadiumManager::TransparentizeGoalNet() {}

void StadiumManager::UndoTransparentizeGoalNet() {}

bool StadiumManager::CheckGoalNetIsTransparent() {
    return false;
}

void StadiumManager::OnGoal(const std::string&) {}

void StadiumManager::OnMatchEvent() {}

void StadiumManager::PlaySpectatorsCalmAnimation() {}

}
