#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Text;
}

namespace qx::Tweening {
class Sequence;
}

namespace qx::CoreGame::UI::Models {
class CoachSkillModel;
}

namespace qx::CoreGame::UI::Views {

/// The popup with a coach skill's name, description, layers and countdown, shared by both items. It closes itself
/// 5 s of scaled time after it opens, or at the next key or touch. Main thread only.
class REFLECT WRAPPED PATCHED CoachSkillDetailView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Text> skillName;
    Ref<Engine::UI::Text> skillDesc;
    Ref<Engine::UI::Text> layerNumTip;
    Ref<Engine::UI::Text> countdownTip;
    Ref<Engine::SceneObject> activeTip;
    Ref<Engine::SceneObject> deactiveTip;

    Ref<Models::CoachSkillModel> skillModel;
    bool isPlayer = false;
    /// Raised when the popup hides itself.
    ::qx::Event<void()> onHide;
    Ref<Tweening::Sequence> showSequence;

    void InitView(const Ref<Models::CoachSkillModel>& skillModel, bool isPlayer);
    void BuildView();
    /// Showing starts the 5 s closing anew.
    void SetActive(bool isActive);
    /// Hides the popup and tells the items.
    void Hide();
    void ShowIsActiveTip(bool isActive);
    void SetLayerNumActive(bool isActive);
    void SetCountdownActive(bool isActive);
    void ShowLayerNum(int layerNum);
    void ShowCountdown(const std::string& time);
    /// Closes at any key or touch that went down this frame.
    void UpdateSkill();

private:
    void OnDestroy() override;
};

}
