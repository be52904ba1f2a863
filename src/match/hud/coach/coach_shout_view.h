#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class QuarrixImage;
class Text;
}

namespace qx::CoreGame::UI::Models {
class CoachModel;
}

namespace qx::CoreGame::UI::Views {

/// The bubble in which a coach calls out a triggered skill. Main thread only.
class REFLECT WRAPPED PATCHED CoachShoutView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::QuarrixImage> uniformIcon;
    Ref<Engine::UI::QuarrixImage> skillIcon;
    Ref<Engine::UI::QuarrixImage> coachAvatar;
    Ref<Engine::UI::Text> skillName;
    Ref<Engine::UI::Text> coachName;
    Ref<Engine::UI::Text> shoutContent;

    Ref<Models::CoachModel> coachModel;
    bool isPlayer = false;

    void InitView(const Ref<Models::CoachModel>& coachModel, bool isPlayer);
    /// Skill, coach, a fresh line and the side's kit colour.
    void BuildView();
    void OnCoachSkillCast();
    void Hide();
    void SetActive(bool isActive);
};

}
