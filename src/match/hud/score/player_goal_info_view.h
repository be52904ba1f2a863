#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Image;
class Text;
}

namespace qx::CoreGame::UI::Views {

/// One goal of the goal list: scorer, minute, and the marks at either end of a side's list. Main thread only.
class REFLECT WRAPPED PATCHED PlayerGoalInfoView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Text> nameText;
    Ref<Engine::UI::Text> timeText;
    Ref<Engine::UI::Image> topSign;
    Ref<Engine::UI::Image> bottomSign;

    /// `index` 1 is the top of its side's list.
    void Init(const std::string& athleteName, const std::string& shootTime, bool isShowSign, Engine::Color signColor,
              int index);
    /// Restarts the row's animation from its beginning.
    void PlayAnimation();
    void PlayMoveIn();
    void PlayMoveOutAnim();

private:
    void OnDisable() override;
};

}
