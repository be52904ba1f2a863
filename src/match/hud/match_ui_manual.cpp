/*
 * Runs the key-moment choices, with attack and defence as parallel paths. At the start of a moment
 * the match mode decides: an automatic match records the answer Auto and releases the simulation
 * at once, while otherwise the interface root opens the choice and the simulation is not released
 * from here. The later steps, from clearing the touch phase to ending the choice, are passed to
 * the root and skipped when there is none.
 */
#include "foundation/logging/log.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Models::MatchInfoModel;

namespace {

// Unwraps two optional layers, the athlete action and the choice inside it. If either is absent
// the result is a default-constructed choice, so the menu gets a value in every case and cannot
// tell a missing choice from an empty one.
Entity::ManualOperateAction AttackOf(const Entity::Action& action) {
    const std::optional<Entity::AthleteAction> athleteAction = action.AthleteAction();
    return athleteAction ? athleteAction->ManualOperateAction().value_or(Entity::ManualOperateAction{})
                         : Entity::ManualOperateAction{};
}

Entity::ManualDefenseOperateAction DefenceOf(const Entity::Action& action) {
    const std::optional<Entity::AthleteAction> athleteAction = action.AthleteAction();
    return athleteAction ? athleteAction->ManualDefenseOperateAction().value_or(Entity::ManualDefenseOperateAction{})
                         : Entity::ManualDefenseOperateAction{};
}

// Does nothing without a hub.
void Resume() {
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->gameEvent->ResumeDataProvider();
}

// With no match model built yet this gives false, so the start methods take the path that opens
// the choice.
bool IsAutoMatch() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsAuto();
}

}

void MatchUI::OnManualOperateStart(int onfieldId, int athleteId, const Entity::Action& action,
                                   const Ref<SceneObject>& manualOperateAthleteObject) {
    PATCHABLE(onfieldId, athleteId, action, manualOperateAthleteObject);
    if (IsAutoMatch()) {
        // The answer is stored and the processor cleaned before Resume, so both are in place when
        // the simulation goes on.
        EmulatorInput::GetInstance()->SetManualOperateType(ManualOperateType::Auto);
        ManualOperationProcessor::GetInstance()->CleanManualOperate();
        Log::Info("DataProvider continue on ManualOperateStart");
        Resume();
        return;
    }
    if (fightMenuManager)
        fightMenuManager->InitAthleteManualOperateEffect(GetAthlete(athleteId), AttackOf(action),
                                                         manualOperateAthleteObject);
    // Replaces the answer of an earlier moment; an Auto left from automatic play would otherwise
    // still stand while the user is choosing.
    EmulatorInput::GetInstance()->SetManualOperateType(ManualOperateType::Invalid);
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetFingerTestActive(true);
}

void MatchUI::OnManualDefenseOperateStart(int onfieldId, int athleteId, const Entity::Action& action,
                                          const Ref<SceneObject>& manualOperateAthleteObject, int attackerOnfieldId) {
    PATCHABLE(onfieldId, athleteId, action, manualOperateAthleteObject, attackerOnfieldId);
    if (IsAutoMatch()) {
        EmulatorInput::GetInstance()->SetManualDefenseOperateType(ManualDefenseOperateType::Auto);
        ManualDefenseOperationProcessor::GetInstance()->CleanManualOperate();
        Log::Info("DataProvider continue on ManualOperateStart");
        Resume();
        return;
    }
    // Unlike the attack choice, this one hands its own on-field id to the root, along with the
    // attacker's.
    if (fightMenuManager)
        fightMenuManager->InitAthleteManualDefenseOperateEffect(
            GetAthlete(athleteId), DefenceOf(action), manualOperateAthleteObject, onfieldId, attackerOnfieldId);
    EmulatorInput::GetInstance()->SetManualDefenseOperateType(ManualDefenseOperateType::Invalid);
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetFingerTestActive(true);
}

void MatchUI::OnClearTouchManual() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->OnClearTouchManual();
}

void MatchUI::OnManualOperateEnd() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->OnClearAthleteManualOperateEffect();
}

void MatchUI::OnManualDefenseOperateEnd() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->OnClearAthleteManualDefenseOperateEffect();
}

void MatchUI::OnManualOperateDeactivated() {
    PATCHABLE();
    // Stands outside the root check, so the normal look returns even when no root is set.
    ApplyScreenEffect("Default");
    if (fightMenuManager)
        fightMenuManager->OnManualOperateDeactivated();
}

void MatchUI::OnManualDefenseOperateDeactivated() {
    PATCHABLE();
    ApplyScreenEffect("Default");
    // The root switches the moment's own screen effect off.
    if (fightMenuManager)
        fightMenuManager->OnManualDefenseOperateDeactivated();
}

void MatchUI::OnManualOperateActivated() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->OnManualOperateActivated();
}

void MatchUI::OnManualDefenseOperateActivated() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->OnManualDefenseOperateActivated();
}

}
