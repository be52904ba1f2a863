#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Text;
}

namespace qx::CoreGame::UI::Views {

/// One tactic of the tactics list, with a look for the tactic in use. Main thread only.
class REFLECT WRAPPED PATCHED TacticsMenuButtonView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Text> nameNormal;
    Ref<Engine::UI::Text> nameSelected;
    Ref<Engine::SceneObject> currentGo;
    Ref<Engine::SceneObject> normalGo;

    /// The tactic id, as decimal text.
    PROPERTY std::string Key() const;
    PROPERTY bool IsCurrent() const;
    /// Shows the current or the normal look.
    void IsCurrent(bool value);

    void InitView(const std::string& key, const std::string& name, bool isCurrent);
    /// Current exactly when the given key names the same tactic.
    void ResetUsedTactics(const std::string& key);

private:
    std::string key;
    bool isCurrent = false;
};

}
