#include "match/hud/fight_menu_manager.h"

#include "match/host/singletons.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/gesture/shoot_panels.h"
#include "match/models/match_info_model.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;

Ref<FightMenuManager> FightMenuManager::GetInstance() {
    PATCHABLE_STATIC();
    return SceneRegistration<FightMenuManager>::Get();
}

void FightMenuManager::Awake() {
    PATCHABLE();
    SceneRegistration<FightMenuManager>::Set(this);
}

void FightMenuManager::OnDestroy() {
    PATCHABLE();
    SceneRegistration<FightMenuManager>::Clear(this);
}

void FightMenuManager::Start() {
    PATCHABLE();
    matchInfoModel = Models::MatchInfoModel::GetInstance();
    InitManualOperate();
    if (manualDefenseOperateScript)
        manualDefenseOperateScript->Init();
    if (playerShootPanelComponent)
        playerShootPanelComponent->Init();
    if (saveOperationComponent)
        saveOperationComponent->Init();
}

void FightMenuManager::Update() {
    PATCHABLE();
}

void FightMenuManager::InitLuaParams() {
    PATCHABLE();
}

void FightMenuManager::InitFightMenuParams() {
    PATCHABLE();
}

void FightMenuManager::SetFightMenuParamsState() {
    PATCHABLE();
}

void FightMenuManager::RegisterEvent() {
    PATCHABLE();
}

void FightMenuManager::UnregisterEvent() {
    PATCHABLE();
}

void FightMenuManager::OnStartMatch() {
    PATCHABLE();
}

void FightMenuManager::OnPointerClick(const Ref<Engine::UI::PointerEventData>& eventData) {
    PATCHABLE(eventData);
}

void FightMenuManager::SkipDeadBallTime() {
    PATCHABLE();
}

void FightMenuManager::SkipPlayback() {
    PATCHABLE();
}

void FightMenuManager::SetPanelActive(MatchConstants::CurrentUIPanel panelType, bool isActive) {
    PATCHABLE(panelType, isActive);
}

void FightMenuManager::DisableNoteButton() {
    PATCHABLE();
}

void FightMenuManager::EnableNoteButton() {
    PATCHABLE();
}

void FightMenuManager::UpdateNoteMenuButton() {
    PATCHABLE();
}

void FightMenuManager::OnMatchBreakAnimEnd() {
    PATCHABLE();
}

bool FightMenuManager::IsReplayKitAvailable() {
    PATCHABLE();
    return false;
}

bool FightMenuManager::IsReplayEnable() {
    PATCHABLE();
    return false;
}

void FightMenuManager::IsReplayEnable(bool value) {
    PATCHABLE(value);
}

}
