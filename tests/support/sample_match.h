#pragma once

#include "match/host/bridge/data_provider.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/scene_object.h"

#include <string>

// What the tests of the sample's match look at in the running client.
namespace qx::Testing {

inline constexpr int slots = GameHub::SlotCount;
/// The sample's cross-fade, and a frame to settle after it.
inline constexpr float settled = 0.2f + 0.05f;

/// The match's interface, while a match is on.
inline Ref<CoreGame::UI::Views::FightMenuManager> Root() {
    return CoreGame::UI::Views::FightMenuManager::GetInstance();
}

inline bool Shown(const Ref<Engine::SceneObject>& object) {
    return object && object->activeInHierarchy();
}

inline bool Shown(const Ref<Engine::Component>& component) {
    return component && Shown(component->sceneObject());
}

/// Whether the match waits for the user's operation of that kind.
inline bool WaitingFor(const std::string& kind) {
    const std::string operation = DataProvider::operationJson;
    return !DataProvider::isRunning && operation.find("\"kind\":\"" + kind + "\"") != std::string::npos;
}

/// The base-layer state the animator is in, or is going to.
inline int PlayedState(const Ref<Engine::Animator>& animator) {
    return animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0).fullPathHash
                                       : animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
}

}
