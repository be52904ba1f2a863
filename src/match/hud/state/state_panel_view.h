#pragma once

#include "match/hud/state/state_records.h"
#include "match_records.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Button;
class Image;
class Text;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

class StateItemView;

/// The overlay that lists both teams' athletes with the sum of their buffs, and the weather and pitch technologies.
/// The interface root shows and hides it; the scripts set it up and route buffs to it. Main thread only.
class REFLECT WRAPPED PATCHED StatePanelView final : public Engine::Behaviour {
public:
    static constexpr const char* StateItemPath = "Assets/QuarrixRes/Game/UI/Match/Overlay/StateItem.prefab";

    // Set in the template.
    Ref<Engine::Transform> leftPane;
    Ref<Engine::UI::Button> mask;
    Ref<Engine::UI::Text> weatherName;
    Ref<Engine::UI::Text> weatherLevel;
    Ref<Engine::UI::Text> grassName;
    Ref<Engine::UI::Text> grassLevel;
    Ref<Engine::UI::Text> grassDesc;
    Ref<Engine::UI::Text> defBuffTxt;
    Ref<Engine::UI::Image> weatherIcon;
    Ref<Engine::UI::Image> grassIcon;
    Ref<Engine::SceneObject> skillGroup;

    /// The row of each on-field id.
    Dictionary<int, Ref<StateItemView>> stateItemScriptMap;
    /// Empty: the match description carries neither.
    Ref<Weather> weather = New<Weather>();
    Ref<Grass> grass = New<Grass>();

    void Init();
    /// A row per athlete of both teams, the user's first.
    void InitPlayersPanel();
    void BuildWeatherInfo();
    void BuildGrassInfo();
    /// Rebinds the rows of substituted slots.
    void UpdatePlayerState();
    void UpdatePlayersPanelItem(const Ref<Models::Athlete>& athleteData);
    /// State 0 adds, any other removes.
    void OnAthleteBuff(const Entity::AthleteBuff& buff);
    /// Hand the buff to the row of its athlete.
    void AddBuff(const Entity::AthleteBuff& buff);
    void RemoveBuff(const Entity::AthleteBuff& buff);
    /// Through the control menu, which flips the panel.
    void ToggleStatePanel();

private:
    /// The row that shows that athlete, or none.
    Ref<StateItemView> RowOfAthlete(int athleteId) const;
};

}
