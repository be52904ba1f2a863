#include "match/hud/prefab_cache.h"

#include "resources/res_manager.h"

namespace qx {

Ref<Engine::SceneObject> PrefabPool::GetObject() {
    // A returned object that was destroyed meanwhile is dropped rather than handed out.
    while (!pool.empty()) {
        const Ref<Engine::SceneObject> object = pool.front();
        pool.pop_front();
        if (object)
            return object;
    }
    return prefab ? TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(prefab)) : nullptr;
}

namespace {

using Quarrix::VantelFramework::ResManager;

constexpr const char* Overlay = "Assets/QuarrixRes/Game/UI/Match/Overlay/";

Ref<Engine::EngineObject> Template(const std::string& path) {
    return TryCast<Engine::SceneObject>(ResManager::LoadRes(Overlay + path));
}

Ref<PrefabPool> Pool(const std::string& path) {
    return New<PrefabPool>(ResManager::LoadRes(Overlay + path, TypeOf<Engine::SceneObject>()));
}

}

void PrefabCache::Load() {
    ManualOperateButtonPool = Pool("ManualOperate/ManualOperateButton.prefab");
    ManualOperateAttackSkillButtonPool = Pool("ManualOperate/ManualOperateAttackSkillButton.prefab");
    ManualOperateDribbleSelectorObj = Template("ManualOperate/DribbleSelector.prefab");
    ManualOperatePassTargetSelectorObj = Template("ManualOperate/PassTargetSelector.prefab");
    CatchFootPrint = Template("ManualOperate/CatchFootPrint.prefab");
    SelectionComment = Template("ManualOperate/SelectionComment.prefab");
    ManualOperatePanelObj = Template("ManualOperate/ManualOperatePanel.prefab");
    PassSelector2D = Template("ManualOperate/PassSelector2D.prefab");
    PassTargetSelector2D = Template("ManualOperate/PassTargetSelector2D.prefab");
    SkillAreaCrossLow = Template("ManualOperate/SkillAreaCrossLow.prefab");
    DribbleJoystick = Template("ManualOperate/DribbleJoystick.prefab");
    CancelDribble = Template("ManualOperate/CancelDribble.prefab");
    AdvicedSkillAreaPool = Pool("ManualOperate/AdvicedSkillArea.prefab");
    FingerClick = Template("FingerClick.prefab");
    FullscreenEmptyButton = Template("FullScreenEmptyButton.prefab");
    FightMenu = Template("FightMenu.prefab");
    IsLoaded = true;
}

void PrefabCache::Destroy() {
    for (Ref<Engine::EngineObject>* held :
         {&FightMenu, &ManualOperatePanelObj, &SelectionComment, &FingerClick, &FullscreenEmptyButton, &CatchFootPrint,
          &ManualOperatePassTargetSelectorObj, &PassSelector2D, &PassTargetSelector2D, &SkillAreaCrossLow,
          &ManualOperateDribbleSelectorObj, &DribbleJoystick, &CancelDribble})
        *held = nullptr;
    ManualOperateButtonPool = nullptr;
    ManualOperateAttackSkillButtonPool = nullptr;
    AdvicedSkillAreaPool = nullptr;
    IsLoaded = false;
}

void PrefabPool::ReturnObject(const Ref<Engine::SceneObject>& obj) {
    if (obj)
        pool.push_back(obj);
}

}
