#pragma once

#include "match/hud/state/state_records.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Text;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

/// One athlete's row of the state panel: name, the sum of the buffs and one child per buff. Main thread only.
class REFLECT WRAPPED PATCHED StateItemView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Text> playerName;
    Ref<Engine::UI::Text> valueText;
    Ref<Engine::SceneObject> up;
    Ref<Engine::SceneObject> down;
    Ref<Engine::SceneObject> buffListPanel;
    /// Its child count bounds the shown buffs: the last child is not one.
    Ref<Engine::Transform> buffListPanelChildTransform;

    int athleteId = 0;
    int onfieldId = 0;
    float value = 0;
    List<Ref<BuffData>> buffList;

    /// Binds the row to an athlete; the buff list stays.
    void Init(const Ref<Models::Athlete>& athlete);
    void ShowValue();
    void AddBuff(const Ref<BuffData>& data);
    void RemoveBuff(const Ref<BuffData>& data);

    /// The total as shown: its magnitude in percent, halves to even.
    static std::string FormatTotal(float value);

private:
    void Start() override;
    /// Child i shows entry i, for every child that stands for a buff.
    void RedrawBuffChildren();
    Ref<Engine::Transform> buffListPanelTransform;
};

}
