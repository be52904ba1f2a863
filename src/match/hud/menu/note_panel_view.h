#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine::UI {
class Button;
class Image;
}

namespace qx::CoreGame::UI::Views {

/// The in-match control menu: skip, automatic play, speed, give-up, formation, tactics and the state panel. Each
/// feature button has a locked twin that stands in for it while the match locks or forces that feature; a click on
/// a twin asks the facade for its explanation dialog. Main thread only.
class REFLECT WRAPPED PATCHED NotePanelView final : public Engine::Behaviour {
public:
    // Set in the template.
    Ref<Engine::UI::Button> skip;
    Ref<Engine::UI::Button> skipLock;
    Ref<Engine::UI::Button> normal;
    Ref<Engine::UI::Button> accelerate;
    Ref<Engine::UI::Button> accelerateLock;
    /// Scripts and templates call it `auto`.
    NAMED("auto") Ref<Engine::UI::Button> auto_;
    Ref<Engine::UI::Button> operate;
    Ref<Engine::UI::Button> autoLock;
    Ref<Engine::UI::Button> giveUp;
    Ref<Engine::UI::Button> giveUpLock;
    Ref<Engine::UI::Button> change;
    Ref<Engine::UI::Button> changeLock;
    Ref<Engine::UI::Button> tactics;
    Ref<Engine::UI::Button> tacticsLock;
    Ref<Engine::UI::Button> state;
    Ref<Engine::UI::Image> stateBtnArrowDown;
    Ref<Engine::UI::Image> stateBtnArrowUp;
    Ref<Engine::SceneObject> skipGuideArrow;
    Ref<Engine::SceneObject> accelerateGuideArrow;
    Ref<Engine::SceneObject> changeGuideArrow;
    Ref<Engine::SceneObject> tacticsBox;

    bool isStatePanelVisible = false;
    /// Set for the shoot-out; a retry clears it.
    bool inPenaltyShootOut = false;

    // Set-up.
    /// The click handlers of the feature buttons; `state` gets none here.
    void BindAll();
    void RegisterButtonClickEvent(const Ref<Engine::UI::Button>& targetBtn, const Action<>& clickHandler);
    void SetTargetButtonState(const Ref<Engine::UI::Button>& targetBtn, bool isEnable);
    /// The set-up by match type and unlock flags, with the lock buttons' dialogs.
    void SetNotePanelState();
    /// For a retried match: the set-up again, out of shoot-out mode.
    void ResetNotePanelState();
    /// The features by their unlock flags alone, without switching modes; for the scripts.
    void SetSpecialNotePanelState();

    // Interactable state.
    void EnableButtons();
    void DisableButtons();
    void DisableChangeButton();
    void EnableSkipButton();
    void EnableAccelerateBtn();
    void DisableAccelerateBtn();
    void EnableAutoBtn();
    void DisableAutoBtn();

    // Modes.
    void SwitchToAutoState();
    /// Nothing in a replay.
    void SwitchToOperateState();
    void SwitchToAccelerateState();
    void SwitchToNormalState();
    void InitAutoOpenState();
    void InitAutoLockState();
    void InitAccelerateOpenState();
    void InitAccelerateLockState();

    // Click handlers; each needs its button interactable.
    void SkipEvent();
    void SkipMatch();
    void GiveUpMatch();
    void ShowFormationPanel();
    void ShowTacticsPanel();
    void ToggleStatePanel();

    // Guides and the shoot-out.
    void TipToSkip();
    void TipToAccelerate();
    void TipToChange();
    /// Skip without an end condition, give-up with one; the lock twins hidden.
    void SetSkipVisible();
    void EnterPenaltyShootOut();

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Adds a dialog to a lock button unless this component has already added it there.
    void BindLockDialog(const Ref<Engine::UI::Button>& lockBtn, const std::string& dialog);
    /// The lock dialogs bound so far, as button and dialog name, in binding order.
    std::vector<std::pair<Engine::UI::Button*, std::string>> boundDialogs;
};

}
