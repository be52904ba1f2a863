#include "match/hud/coach/coach_skill_manager.h"

#pragma clang diagnostic ignored "-Wunused-parameter"

namespace qx::CoreGame::UI::Views {

void CoachSkillManager::Init() {
    PATCHABLE();
}

void CoachSkillManager::SetCoachSkillViewActive(bool isActive) {
    PATCHABLE(isActive);
}

bool CoachSkillManager::IsCoachSkillExist() {
    PATCHABLE();
    return {};
}

void CoachSkillManager::OnPlayerCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
}

void CoachSkillManager::OnOpponentCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
}

void CoachSkillManager::UpdateSkill() {
    PATCHABLE();
}

void CoachSkillManager::ResetOnGameRetry() {
    PATCHABLE();
}

Ref<Engine::Component> CoachSkillManager::LoadPrefab(const Ref<Engine::EngineObject>& prefab, const Type* type) {
    PATCHABLE(prefab, type);
    return {};
}

void CoachSkillManager::Shout(const Ref<Models::CoachModel>& coach, bool isPlayer,
                              const Entity::CoachSkillFrame& frame) {
    PATCHABLE(coach, isPlayer, frame);
}

}
