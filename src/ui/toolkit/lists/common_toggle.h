#pragma once

#include "app/components/lua_behaviour.h"
#include "platform/engine/canvas/widgets/toggle.h"

namespace qx {

/// Whether a group's toggles are placed in the content, or made when the group wakes.
enum class REFLECT ButtonGroupType { Static, Dynamic };

/// A tab bar or a group of radio buttons, whose toggles have the tags 1, 2, 3 and so on. The script on its scene object
/// may have `onToggleCreated`, `onToggleSelected` and `onToggleDeselected`, which get the toggle's instance table and
/// tag, and `onTagSwitched`, which gets the tag. The toggles lose the listeners that they had before the group woke.
class REFLECT WRAPPED CommonToggle : public Engine::UI::ToggleGroup {
public:
    qx::ButtonGroupType ButtonGroupType = qx::ButtonGroupType::Static;
    /// The template of dynamic toggles, unless the asset path TogglePrefab gives one.
    Ref<Engine::SceneObject> ToggleObj;
    std::string TogglePrefab;
    int TogglesCount = 0;
    List<Ref<Engine::SceneObject>> Toggles;
    /// Whether turning on the toggle that was last reported as selected reports it again.
    bool AllowReselect = false;

    /// Turns that toggle on and the others off, and reports each of them, changed or not.
    void SelectDefaultToggle(int tag);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Table = Ref<Vesper::LuaTable>;

    void CreateToggles();
    void AdoptToggle(const Ref<Engine::SceneObject>& object, int tag);
    void OnToggleChanged(const Table& toggle, int tag, bool isOn);
    void SwitchSilently(const Ref<Engine::SceneObject>& object, bool isOn);
    void Report(const Table& toggle, int tag, bool isOn);

    Ref<LuaBehaviour> luaBehaviour;
    Action<Table, Table, int> onToggleCreated;
    Action<Table, Table, int> onToggleSelected;
    Action<Table, Table, int> onToggleDeselected;
    Action<Table, int> onTagSwitched;
    bool isTriggerLuaListener = true;
    int m_cache_tag = 0;
};

}
