#include "match/hud/match_message_panel.h"

#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"

namespace qx::CoreGame::UI::Views {

void MatchMessagePanel::Start() {
    PATCHABLE();
    if (!confirmBtn)
        return;
    const Weak<MatchMessagePanel> weak(this);
    confirmBtn->onClick->AddListener(Action<>([weak] {
        if (const Ref<MatchMessagePanel> self = weak.Lock())
            self->Hide();
    }));
}

void MatchMessagePanel::ShowMessage(const std::string& tips, const Delegate<void()>& callback) {
    PATCHABLE(tips, callback);
    if (contentText)
        contentText->text(tips);
    sceneObject()->SetActive(true);
    confirmCallback = callback;
}

void MatchMessagePanel::Hide() {
    PATCHABLE();
    sceneObject()->SetActive(false);
    // Taken before the call, so that a box closed twice, or again from inside the callback, calls it once.
    if (const Delegate<void()> callback = std::exchange(confirmCallback, nullptr))
        callback();
}

}
