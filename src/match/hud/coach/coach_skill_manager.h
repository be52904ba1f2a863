#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Models {
class CoachModel;
}

namespace qx::CoreGame::UI::Views {

class CoachShoutView;
class CoachSkillDetailView;
class CoachSkillView;

/// The coach skills of both sides: an item per side whose coach has a skill valid in this match, the detail popup
/// they share and the two shout bubbles. Main thread only.
class REFLECT WRAPPED PATCHED CoachSkillManager final : public Engine::Behaviour {
public:
    Ref<Models::CoachModel> playerCoach;
    Ref<Models::CoachModel> opponentCoach;
    bool isPlayerCoachSkillExist = false;
    bool isOpponentCoachSkillExist = false;
    Ref<CoachSkillView> playerCoachSkillView;
    Ref<CoachSkillView> opponentCoachSkillView;
    Ref<CoachShoutView> leftCoachShoutView;
    Ref<CoachShoutView> rightCoachShoutView;
    Ref<CoachSkillDetailView> coachSkillDetailView;

    /// Once, when the interface root starts: builds the items, popup and bubbles, or hides itself without skills.
    void Init();
    /// The items follow the score panel.
    void SetCoachSkillViewActive(bool isActive);
    bool IsCoachSkillExist();
    /// One coach-skill record of a side; a triggered one also shouts.
    void OnPlayerCoachSkillCast(const Entity::CoachSkillFrame& frame);
    void OnOpponentCoachSkillCast(const Entity::CoachSkillFrame& frame);
    /// Every frame, from the interface root.
    void UpdateSkill();
    /// For a retried match: every item built afresh, with no layers and no countdown.
    void ResetOnGameRetry();
    /// Instantiates the template under the manager and gives its component of that type; none when the template is
    /// missing or lacks one.
    Ref<Engine::Component> LoadPrefab(const Ref<Engine::EngineObject>& prefab, const Type* type);

private:
    void Shout(const Ref<Models::CoachModel>& coach, bool isPlayer, const Entity::CoachSkillFrame& frame);
};

}
