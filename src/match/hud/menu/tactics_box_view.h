#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Vesper {
class LuaTable;
}

namespace qx::Engine::UI {
class Button;
class Slider;
class Text;
}

namespace qx::CoreGame::UI::Views {

/// The tactics list of the control menu: the user's own tactics and the presets, one button each. A chosen tactic
/// goes to the simulation through the mailbox. Main thread only.
class REFLECT WRAPPED PATCHED TacticsBoxView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Button> changeTactics;
    /// The list area; its scene object opens and closes.
    Ref<Engine::Transform> rectTransform;
    Ref<Engine::Transform> menuButtonParent;
    Ref<Engine::UI::Text> currentTacticsName;

    /// The tactic in use when the menu was built.
    int initUseId = 0;
    bool hasInited = false;
    /// True while ResetView runs.
    bool isReset = false;

    void BindAll();
    /// Opens or closes the list area.
    void OpenTacticsPanel();
    /// One button per customised tactic of the user's team, then per preset that the computer does not keep.
    void BuildMenu();
    /// Makes the tactic current and hands it to the simulation.
    void SwitchTactics(int id, const Ref<Vesper::LuaTable>& tacticsData);
    /// For a retried match: the tactic of the start again, without telling the simulation.
    void ResetView();
    /// Writes the attack mentality into the current tactics and redraws the arrows.
    void ChangeAttackMentality(float value);
    void RegisterButtonClickEvent(const Ref<Engine::UI::Button>& targetBtn, const Action<>& clickHandler);
    void RegisterSliderEvent(const Ref<Engine::UI::Slider>& slider, const Action<float>& handler);

private:
    void Start() override;
    void OnEnable() override;
};

}
