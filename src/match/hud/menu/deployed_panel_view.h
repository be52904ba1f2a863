#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Views {

/// The short notice of a formation change. Main thread only.
class REFLECT WRAPPED PATCHED DeployedPanelView final : public Engine::Behaviour {
public:
    /// Hides the notice 3 s of scaled time later; each call counts on its own.
    void Display();

private:
    void OnDestroy() override;
    HIDDEN static Engine::Routine HideAfter(Weak<DeployedPanelView> panel, float seconds);
};

}
