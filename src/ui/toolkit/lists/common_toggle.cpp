/*
 * Numbers a group's toggles and passes their changes on to the script's handlers. Awake binds the
 * handlers, makes dynamic toggles and then adopts each one, in that order, because adopting
 * already calls the script. Later changes arrive through the toggle's listener, whereas
 * SelectDefaultToggle switches silently and reports by itself.
 */
#include "ui/toolkit/lists/common_toggle.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"
#include "resources/res_manager.h"
#include "ui/toolkit/lists/list_support.h"

namespace qx {

using namespace Engine;
using namespace Lists;
using Quarrix::VantelFramework::ResManager;

void CommonToggle::SelectDefaultToggle(int tag) {
    const RecursionGuard guard;
    // Set before any callback runs, so that a different value after a report reveals a newer
    // choice.
    m_cache_tag = tag;
    int toggleTag = 0;
    // Works on a copy, as callbacks may change the list. With a tag that no toggle has, such as 0,
    // the toggles are reported as deselected.
    for (const Ref<SceneObject>& object : std::vector(Toggles.Items())) {
        const Table toggle = TableOf(object);
        if (!toggle)
            Log::Warning("CommonToggle.SelectDefaultToggle: btnLua is null !!!");
        const bool isOn = ++toggleTag == tag;
        SwitchSilently(object, isOn);
        Report(toggle, toggleTag, isOn);
        // A callback has made another choice, which stands.
        if (m_cache_tag != tag)
            return;
    }
}

void CommonToggle::Awake() {
    luaBehaviour = ScriptOf(sceneObject());
    BindHandler(luaBehaviour, onToggleCreated, "onToggleCreated");
    BindHandler(luaBehaviour, onToggleSelected, "onToggleSelected");
    BindHandler(luaBehaviour, onToggleDeselected, "onToggleDeselected");
    BindHandler(luaBehaviour, onTagSwitched, "onTagSwitched");
    if (ButtonGroupType == qx::ButtonGroupType::Dynamic)
        CreateToggles();
    int tag = 0;
    for (const Ref<SceneObject>& object : std::vector(Toggles.Items()))
        AdoptToggle(object, ++tag);
}

void CommonToggle::OnDestroy() {
    onToggleCreated = onToggleSelected = onToggleDeselected = nullptr;
    onTagSwitched = nullptr;
}

void CommonToggle::CreateToggles() {
    Toggles = {};
    const Ref<SceneObject> loaded = TogglePrefab.empty() ? nullptr : ResManager::LoadRes<SceneObject>(TogglePrefab);
    const Ref<SceneObject> prefab = loaded ? loaded : ToggleObj;
    for (int left = CheckedItemCount(TogglesCount); left > 0; --left) {
        const Ref<SceneObject> object = Clone(prefab, transform());
        if (!object->activeSelf()) {
            Log::Warning("CommonToggle {}: the toggle's object is not active.", name());
            VantelGameObjectExtension::FastSetActive(object, true);
        }
        Toggles.Add(object);
    }
}

void CommonToggle::AdoptToggle(const Ref<SceneObject>& object, int tag) {
    const Table table = TableOf(object);
    if (!table)
        Log::Warning("CommonToggle {}: the table of toggle {} is missing.", name(), tag);
    // The script is called before the new listener is attached, so this listener does not report a
    // switch made in onToggleCreated.
    LuaBehaviour::CallHandler(luaBehaviour, onToggleCreated, table, tag);

    const Ref<UI::Toggle> toggle = object->GetComponent<UI::Toggle>();
    toggle->group(this);
    toggle->onValueChanged = New<UI::BoolEvent>();
    // The references are weak so that the listener keeps neither the group nor the toggle's object
    // alive.
    toggle->onValueChanged->AddListener([owner = Weak(this), member = Weak(object.Get()), tag](bool isOn) {
        if (const Ref<CommonToggle> group = owner.Lock())
            group->OnToggleChanged(TableOf(member.Lock()), tag, isOn);
    });
}

void CommonToggle::OnToggleChanged(const Table& toggle, int tag, bool isOn) {
    // Silent switches stop at the first test and leave the cached tag alone. With tag 2 cached,
    // turning on 3 stores 3 and reports it; turning on 2 is reported only with AllowReselect.
    // Turning off is reported without touching the cached tag.
    if (!isTriggerLuaListener || (isOn && !Store(m_cache_tag, tag) && !AllowReselect))
        return;
    Report(toggle, tag, isOn);
}

void CommonToggle::SwitchSilently(const Ref<SceneObject>& object, bool isOn) {
    const Ref<UI::Toggle> toggle = object->GetComponent<UI::Toggle>();
    // The earlier value is kept rather than assuming true, so a nested silent switch does not end
    // the outer one's silence.
    const bool wasReporting = std::exchange(isTriggerLuaListener, false);
    try {
        toggle->isOn(isOn);
    } catch (const std::exception&) {
        // Without this, a failing switch would leave the group silent.
        isTriggerLuaListener = wasReporting;
        throw;
    }
    isTriggerLuaListener = wasReporting;
}

void CommonToggle::Report(const Table& toggle, int tag, bool isOn) {
    LuaBehaviour::CallHandler(luaBehaviour, isOn ? onToggleSelected : onToggleDeselected, toggle, tag);
    if (isOn)
        LuaBehaviour::CallHandler(luaBehaviour, onTagSwitched, tag);
}

}
