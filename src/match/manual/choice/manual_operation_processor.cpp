/*
 * Carries the end of a manual attack or defence choice to the simulation and the match UI. A
 * user's choice goes into EmulatorInput first, then GameEvent announces completion, and then the
 * UI is told to close; a timeout skips the input. Both processors clear the same in-touch flag on
 * the event hub, so cleaning up either one clears it for both.
 */
#include "match/manual/choice/manual_operation_processor.h"

#include "match/host/emulator_input.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/hud/match_ui.h"

namespace qx {

namespace {

// Null when there is no hub as well as when the hub has no event object, so callers need a single
// test.
Ref<GameEvent> Events() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->gameEvent : nullptr;
}

void ClearTouchFlag() {
    if (const Ref<GameEvent> events = Events())
        events->inManualOperateTouch = false;
}

}

Ref<ManualOperationProcessor> ManualOperationProcessor::GetInstance() {
    return ProcessSingleton<ManualOperationProcessor>::Get();
}

void ManualOperationProcessor::OnManualOperateFingerUp(ManualOperateType type, int id, float x, float z,
                                                       Entity::PassType passType) {
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    const Engine::Vector2 point(x, z);
    // The same point is a pitch position for a pass and a direction for a dribble. Other types
    // write no details, only the type.
    if (type == ManualOperateType::SkillPass || type == ManualOperateType::CustomPass) {
        input->SetManualOperateTargetOnfieldId(id);
        input->SetManualPassTargetPosition(point);
        input->SetPassType(static_cast<int>(passType));
    } else if (type == ManualOperateType::CustomDribble) {
        input->SetManualDribbleDirection(point);
    }
    input->SetManualOperateType(type);
    // Stored before the events go out, so handlers that read it see the present choice.
    LastManualOperateType = type;
    if (const Ref<GameEvent> events = Events())
        events->OnTouchManualOperateComplete();
    if (const auto ui = CoreGame::UI::Views::MatchUI::GetInstance())
        ui->OnManualOperateDeactivated();
    if (const Ref<GameEvent> events = Events())
        events->OnManualOperateChoice(id, type);
}

// Writes nothing to the input and leaves LastManualOperateType at the user's last own choice.
void ManualOperationProcessor::AutoManualOperate() {
    if (const Ref<GameEvent> events = Events())
        events->OnTouchManualOperateTimeout();
    if (const auto ui = CoreGame::UI::Views::MatchUI::GetInstance())
        ui->OnManualOperateDeactivated();
}

// Estimates read ManualOperateAthleteId, so they belong before this call. The stored position and
// last type are kept.
void ManualOperationProcessor::CleanManualOperate() {
    ClearTouchFlag();
    ManualOperateAthleteId = -1;
}

Ref<ManualDefenseOperationProcessor> ManualDefenseOperationProcessor::GetInstance() {
    return ProcessSingleton<ManualDefenseOperationProcessor>::Get();
}

void ManualDefenseOperationProcessor::OnManualDefenseOperateEnd(ManualDefenseOperateType type) {
    EmulatorInput::GetInstance()->SetManualDefenseOperateType(type);
    if (const Ref<GameEvent> events = Events())
        events->OnTouchManualDefenseOperateComplete();
    if (const auto ui = CoreGame::UI::Views::MatchUI::GetInstance())
        ui->OnManualDefenseOperateDeactivated();
}

void ManualDefenseOperationProcessor::CleanManualOperate() {
    ClearTouchFlag();
    ManualOperateAthleteOnfieldId = -1;
}

}
