#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Button;
class Text;
}

namespace qx::CoreGame::UI::Views {

/// The in-match message box. Main thread only.
class REFLECT PATCHED MatchMessagePanel final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> contentText;
    Ref<Engine::UI::Button> confirmBtn;
    /// Called once when the box closes, then dropped.
    Delegate<void()> confirmCallback;

    /// Shows the text; the callback, which may be none, replaces any earlier one and runs when the box closes.
    void ShowMessage(const std::string& tips, const Delegate<void()>& callback);
    /// Hides the box and runs the callback once.
    void Hide();

private:
    void Start() override;
};

}
