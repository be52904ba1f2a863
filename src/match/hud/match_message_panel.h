#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::CoreGame::UI::Views {

/// The in-match message box. Main thread only.
class REFLECT PATCHED MatchMessagePanel final : public Engine::Behaviour {
public:
    /// Shows the text; the callback, which may be none, runs when the user confirms.
    void ShowMessage(const std::string& text, const Delegate<void()>& callback);
};

}
