/*
 * Reads the cut-scene asset into maps and lists, and serves scenes from them in a shuffled,
 * repeating order. GetInstance creates the singleton and runs Init, which empties everything and
 * calls LoadConfig to fill it. The GetNextSceneConfig overloads share Next, which keeps one turn
 * counter per scene type or athlete. The remaining code derives names, positions and log texts
 * from a scene's data.
 */
#include "match/cutscenes/director/dead_ball_time_config.h"

#include "foundation/logging/log.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/action_utils.h"
#include "match/host/singletons.h"
#include "platform/engine/maths/quaternion.h"
#include "resources/res_manager.h"

#include <fmt/format.h>

namespace qx {

using Engine::Quaternion;
using Engine::Vector3;

int SceneConfig::GetInteractCharacterCount(DeadBallTimeCharacterType charType) const {
    int count = 0;
    // A null array counts as no characters, so it is tested before its length is read.
    for (int i = 0; characterActions && i < characterActions.Length(); ++i)
        if (characterActions[i].interact && characterActions[i].characterType == charType)
            ++count;
    return count;
}

std::string DeadBallTimeCharacterAction::ToString() const {
    return fmt::format("id: {0}, action: {1}, position: {2}, rotation: {3}, trigger end signal: {4}", id, actionName,
                       ActionLayerExtension::ToFormatString(position), rotation.ToString(),
                       triggerEndSignal ? "True" : "False");
}

std::optional<std::string> DeadBallTimeScene::SceneName() const {
    if (!HasCameraAction())
        return std::nullopt;
    const std::string& first = cameraActions[0];
    // "Goal_01_A" gives "Goal". Without an underscore, find returns npos and substr keeps the
    // whole name.
    return first.substr(0, first.find('_'));
}

Vector3 DeadBallTimeScene::ObjectPosition() const {
    // The anchor is scene-local, so it is turned by the scene's rotation plus a half turn before
    // it is added. With scene position (10, 0, 5), no scene rotation and anchor (1, 0, 2), the
    // result is (9, 0, 3).
    return scenePosition + Quaternion::Euler(sceneRotation + OBJECT_ANCHOR_ROTATION) * objectAnchorPosition;
}

Vector3 DeadBallTimeScene::ObjectRotation() const {
    // Euler angles are added per axis: a scene rotation of (0, 90, 0) gives (270, 90, 0).
    return sceneRotation + OBJECT_DEFAULT_ROTATION;
}

std::string DeadBallTimeScene::ToString() const {
    std::string text =
        fmt::format("[ scene position: {0}, scene rotation: {1}, character actions:", scenePosition.ToString(),
                    sceneRotation.ToString());
    for (int i = 0; characterActions && i < characterActions.Length(); ++i)
        text += fmt::format(" [ {0} ],", characterActions[i].ToString());
    text += " camera actions: [";
    for (int i = 0; cameraActions && i < cameraActions.Length(); ++i)
        text += fmt::format(" {0},", cameraActions[i]);
    text += " ], fovs: [";
    for (int i = 0; fovs && i < fovs.Length(); ++i)
        text += fmt::format(" {0},", fovs[i]);
    return text;
}

Ref<DeadBallTimeConfig> DeadBallTimeConfig::instance() {
    // Existence is tested first because GetInstance would create and load the singleton.
    return ProcessSingleton<DeadBallTimeConfig>::Exists() ? GetInstance() : nullptr;
}

Ref<DeadBallTimeConfig> DeadBallTimeConfig::GetInstance() {
    // Read before Get, which creates the object; afterwards a new singleton could not be told from
    // an old one, and Init would be missed or repeated.
    const bool made = !ProcessSingleton<DeadBallTimeConfig>::Exists();
    const Ref<DeadBallTimeConfig> config = ProcessSingleton<DeadBallTimeConfig>::Get();
    if (made)
        config->Init();
    return config;
}

void DeadBallTimeConfig::ClearInstance() {
    ProcessSingleton<DeadBallTimeConfig>::Drop();
}

// Everything is emptied first because LoadConfig adds to what is there. Running it again also
// drops the turn counters, so each key is shuffled anew and starts from its first entry.
void DeadBallTimeConfig::Init() {
    _currConfig = std::string(CONFIG_HOLDER_FILE);
    scenes.clear();
    sceneIdx.clear();
    starGoalScenes.clear();
    starGoalSceneIdx.clear();
    supportRoleActions.clear();
    ballConfigs = List<std::string>();
    shirtConfigs = List<DeadBallTimeShirtConfig>();
    hasReadFile = false;
    LoadConfig(*_currConfig);
}

// Scenes, balls and shirts are appended: an asset with two goal scenes loaded after one with three
// leaves five. Entries added to a key that Next has already served join the end of its order
// unshuffled.
void DeadBallTimeConfig::LoadConfig(const std::string& config) {
    const Ref<DeadBallTimeConfigHolder> holder = ResManager::LoadRes<DeadBallTimeConfigHolder>(config);
    if (!holder) {
        Log::Error("Dead ball time config not found: {}", config);
        return;
    }
    hasReadFile = true;
    for (int i = 0; holder->scenes && i < holder->scenes.Count(); ++i) {
        const SceneConfig& sc = holder->scenes[i];
        // The first scene of a type creates its list; later ones find that list and extend it in
        // asset order.
        auto [list, added] = scenes.try_emplace(sc.type);
        list->second.Add(sc);
    }
    for (int i = 0; holder->starGoalScenes && i < holder->starGoalScenes.Count(); ++i) {
        const StarGoalSceneConfig& star = holder->starGoalScenes[i];
        auto [list, added] = starGoalScenes.try_emplace(star.starPlayer);
        list->second.Add(star.sc);
    }
    for (int i = 0; holder->ballConfigs && i < holder->ballConfigs.Count(); ++i)
        ballConfigs.Add(holder->ballConfigs[i]);
    for (int i = 0; holder->shirtConfigs && i < holder->shirtConfigs.Count(); ++i)
        shirtConfigs.Add(holder->shirtConfigs[i]);
    using enum DeadBallTimeSupportRoleActionType;
    // Unlike the lists above, these are replaced by each load, also by null when the asset has no
    // such array.
    supportRoleActions[Exit] = holder->exitActions;
    supportRoleActions[ExitWin] = holder->exitWinActions;
    supportRoleActions[ExitDraw] = holder->exitDrawActions;
    supportRoleActions[ExitLose] = holder->exitLoseActions;
}

bool DeadBallTimeConfig::GetSceneConfig(DeadBallTimeSceneType type, List<SceneConfig>& scs) {
    const auto found = scenes.find(type);
    // The output is written in either case, so a caller's earlier list never survives a failed
    // look-up.
    scs = found == scenes.end() ? nullptr : found->second;
    return found != scenes.end();
}

bool DeadBallTimeConfig::GetSceneConfig(const std::string& playerBaseId, List<SceneConfig>& scs) {
    const auto found = starGoalScenes.find(playerBaseId);
    scs = found == starGoalScenes.end() ? nullptr : found->second;
    return found != starGoalScenes.end();
}

// With three scenes the indexes served are 0, 1, 2 and then 0 again. The counter is stored per
// key, so asking for one type does not move another on.
template <class Key>
bool DeadBallTimeConfig::Next(std::map<Key, List<SceneConfig>>& lists, std::map<Key, int>& indexes, const Key& key,
                              SceneConfig& sc) {
    const auto found = lists.find(key);
    // An empty list is refused here, which also keeps the modulo below from dividing by zero.
    if (found == lists.end() || found->second.IsEmpty()) {
        sc = SceneConfig();
        return false;
    }
    const List<SceneConfig>& list = found->second;
    auto [index, first] = indexes.try_emplace(key, 0);
    // Shuffled once per key, so that the order stays for as long as the configuration does.
    if (first)
        ActionUtils::Shuffle(list);
    // A counter can outlive its list, since ClearScenes drops the scenes but not the counters. A
    // kept index of 4 against a new list of three starts again at 0.
    if (index->second < 0 || index->second >= list.Count())
        index->second = 0;
    sc = list[index->second];
    index->second = (index->second + 1) % list.Count();
    return true;
}

bool DeadBallTimeConfig::GetNextSceneConfig(DeadBallTimeSceneType type, SceneConfig& sc) {
    return Next(scenes, sceneIdx, type, sc);
}

bool DeadBallTimeConfig::GetNextSceneConfig(const std::string& playerBaseId, SceneConfig& sc) {
    return Next(starGoalScenes, starGoalSceneIdx, playerBaseId, sc);
}

bool DeadBallTimeConfig::GetBallConfig(int index, std::string& ballAction) {
    // With two entries, 0 and 1 are inside; -1 and 2 give false and an empty string.
    const bool inside = index >= 0 && index < ballConfigs.Count();
    ballAction = inside ? ballConfigs[index] : std::string();
    return inside;
}

bool DeadBallTimeConfig::GetShirtConfig(int index, DeadBallTimeShirtConfig& shirtConfig) {
    const bool inside = index >= 0 && index < shirtConfigs.Count();
    shirtConfig = inside ? shirtConfigs[index] : DeadBallTimeShirtConfig();
    return inside;
}

Array<std::string> DeadBallTimeConfig::GetSupportRoleActions(DeadBallTimeSupportRoleActionType type) {
    const auto found = supportRoleActions.find(type);
    // Null can mean that nothing was loaded for the type or that the asset's array was null;
    // callers treat both as no actions.
    return found == supportRoleActions.end() ? nullptr : found->second;
}

// Without a current path ServesReadScenes turns false although hasReadFile stays set, which keeps
// the director from warning about scenes that were removed on purpose. Star goals, balls, shirts
// and exit actions can still be served.
void DeadBallTimeConfig::ClearScenes() {
    _currConfig.reset();
    scenes.clear();
}

}
