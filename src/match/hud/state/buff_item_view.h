#pragma once

#include "match/hud/state/state_records.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Text;
}

namespace qx::CoreGame::UI::Views {

/// One buff of a state row: its value and, past one application, their count. Main thread only.
class REFLECT WRAPPED PATCHED BuffItemView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Text> valueTxt;
    Ref<Engine::SceneObject> countObj;
    Ref<Engine::UI::Text> buffCount;

    void Init(const Ref<BuffData>& data);
    void ShowValue(float value);
    void ShowCount(int count);
    void UpdateValue(float value, int count);

    /// A buff value as shown: a hundredth of it in percent, halves to even; empty for what is not a number.
    static std::string FormatValue(float value);
};

}
