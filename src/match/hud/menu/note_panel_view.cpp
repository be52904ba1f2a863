/*
 * Drives the in-match control menu by deciding which button of each feature is visible, which can
 * be clicked, and what a click does. Start disables everything, binds the handlers, then lets
 * SetNotePanelState choose between feature buttons and lock twins from the match type and the
 * unlock flags. The mode switches change the buttons and write the mode to the match model,
 * passing automatic play on to the hub and speed to the time line. Visibility and interactability
 * are separate states, so showing a button does not make it clickable.
 */
#include "match/hud/menu/note_panel_view.h"

#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/menu/formation_panel_view.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"

#include <algorithm>

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Engine::UI::Button;
using Models::MatchInfoModel;

namespace {

// Fetched anew on each call. The callers use the result without a null check, so the model must
// exist before the panel starts.
Ref<MatchInfoModel> Model() {
    return MatchInfoModel::GetInstance();
}

Ref<Models::MatchBaseInfo> BaseInfo() {
    return Model()->MatchBaseInfo();
}

// A missing match type becomes an empty string, which equals none of the types compared below, so
// such a match follows the unlock flags alone.
std::string MatchTypeOf() {
    return BaseInfo()->MatchType().value_or("");
}

// Without a hub the mode lives in the model only; SetNotePanelState hands it over again at its
// end.
void SetHubAuto(bool isAuto) {
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetIsAuto(isAuto);
}

// A null button counts as not interactable, so a handler whose template field is unset returns
// early.
bool IsInteractable(const Ref<Button>& button) {
    return button && button->interactable();
}

// The dialogs that a lock button may ask the facade for.
using Dialog = void (MatchUI::*)();
// BindLockDialog refers to these entries by name, so both spellings must stay identical; a name
// that is not listed opens nothing.
constexpr std::pair<std::string_view, Dialog> Dialogs[] = {
    {"OnShowArenaRuleDialog", &MatchUI::OnShowArenaRuleDialog},
    {"OnShowGuildWarRuleDialog", &MatchUI::OnShowGuildWarRuleDialog},
    {"OnShowLadderRuleDialog", &MatchUI::OnShowLadderRuleDialog},
    {"OnShowOpenAutoDialog", &MatchUI::OnShowOpenAutoDialog},
    {"OnShowOpenAccelerateDialog", &MatchUI::OnShowOpenAccelerateDialog},
    {"OnShowOpenSkipDialog", &MatchUI::OnShowOpenSkipDialog},
    {"OnShowOpenChangeDialog", &MatchUI::OnShowOpenChangeDialog},
    {"OnShowOpenTacticsDialog", &MatchUI::OnShowOpenTacticsDialog},
    {"OnShowOpenGiveUpDialog", &MatchUI::OnShowOpenGiveUpDialog},
};

// The facade is looked up at the click, not at binding, so a lock button may be bound before the
// facade exists.
void ShowDialog(std::string_view name) {
    const Ref<MatchUI> facade = MatchUI::GetInstance();
    if (!facade)
        return;
    for (const auto& [dialogName, dialog] : Dialogs)
        if (dialogName == name)
            ((*facade).*dialog)();
}

}

void NotePanelView::Start() {
    PATCHABLE();
    DisableButtons();
    // `skip` and `state` are left out and stay disabled: SetNotePanelState enables `skip` if the
    // match allows it, while `state` waits for EnableButtons.
    for (const Ref<Button>& button : {normal, accelerate, auto_, operate, tactics, change, giveUp})
        SetTargetButtonState(button, true);
    // Bound here once, because the listeners are added without a check for duplicates. A second
    // run would call each handler twice, and a toggle such as the tactics box would open and close
    // again in one click.
    BindAll();
    SetNotePanelState();
}

void NotePanelView::OnEnable() {
    PATCHABLE();
    // The box starts closed whenever the menu comes back, for example after the formation panel
    // has replaced it.
    Show(tacticsBox, false);
}

// A hint does not outlive the menu being hidden. For the change arrow this is the only place in
// this class that hides it: ShowFormationPanel deactivates the menu, and the arrow goes with it.
void NotePanelView::OnDisable() {
    PATCHABLE();
    Show(skipGuideArrow, false);
    Show(accelerateGuideArrow, false);
    Show(changeGuideArrow, false);
}

void NotePanelView::BindAll() {
    PATCHABLE();
    // The buttons hold the listeners, so these capture a weak reference: it does not keep the
    // panel alive, and a click after its end does nothing.
    const Weak<NotePanelView> weak(this);
    const auto bind = [&](const Ref<Button>& button, void (NotePanelView::*handler)()) {
        RegisterButtonClickEvent(button, Action<>([weak, handler] {
                                     if (const Ref<NotePanelView> self = weak.Lock())
                                         ((*self).*handler)();
                                 }));
    };
    // Each button stands for the mode now in force, so its handler switches to the opposite one: a
    // click on `normal` starts fast play, and a click on `accelerate` ends it.
    bind(normal, &NotePanelView::SwitchToAccelerateState);
    bind(accelerate, &NotePanelView::SwitchToNormalState);
    bind(auto_, &NotePanelView::SwitchToOperateState);
    bind(operate, &NotePanelView::SwitchToAutoState);
    bind(tactics, &NotePanelView::ShowTacticsPanel);
    bind(change, &NotePanelView::ShowFormationPanel);
    bind(giveUp, &NotePanelView::GiveUpMatch);
    bind(skip, &NotePanelView::SkipEvent);
}

void NotePanelView::RegisterButtonClickEvent(const Ref<Button>& targetBtn, const Action<>& clickHandler) {
    PATCHABLE(targetBtn, clickHandler);
    if (targetBtn)
        targetBtn->onClick->AddListener(clickHandler);
}

// Changes only whether the button reacts; callers set its visibility separately through Show.
void NotePanelView::SetTargetButtonState(const Ref<Button>& targetBtn, bool isEnable) {
    PATCHABLE(targetBtn, isEnable);
    if (targetBtn)
        targetBtn->interactable(isEnable);
}

void NotePanelView::BindLockDialog(const Ref<Button>& lockBtn, const std::string& dialog) {
    PATCHABLE(lockBtn, dialog);
    if (!lockBtn)
        return;
    // The pair is compared, not the button alone, so the same dialog can go to several locks. The
    // raw pointer serves only for this comparison and is not dereferenced later.
    const std::pair<Button*, std::string> binding{&*lockBtn, dialog};
    // A retried match sets the menu up again: a second handler would open the dialog twice a click.
    if (std::ranges::find(boundDialogs, binding) != boundDialogs.end())
        return;
    boundDialogs.push_back(binding);
    // The handler owns a copy of the name and resolves it through the table on each click.
    RegisterButtonClickEvent(lockBtn, Action<>([dialog] { ShowDialog(dialog); }));
}

// Start and ResetNotePanelState both run this, so each step has to be repeatable: visibility is
// set outright rather than toggled, and BindLockDialog ignores a pair it already knows.
void NotePanelView::SetNotePanelState() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = Model();
    const Ref<Models::MatchBaseInfo> info = BaseInfo();
    const std::string matchType = MatchTypeOf();
    const bool isReplay = model->IsReplay();

    // Automatic play is forced here whatever the unlock flag says. The switch itself shows
    // `auto_`, so the two buttons must be hidden after it for the lock to stand alone.
    if (matchType == "arena" || matchType == "guildWar") {
        SwitchToAutoState();
        Show(autoLock, true);
        Show(auto_, false);
        Show(operate, false);
        const std::string dialog = matchType == "arena" ? "OnShowArenaRuleDialog" : "OnShowGuildWarRuleDialog";
        BindLockDialog(autoLock, dialog);
        BindLockDialog(changeLock, dialog);
    } else if (info->IsAutoMatchUnlocked()) {
        InitAutoOpenState();
    } else {
        InitAutoLockState();
        BindLockDialog(autoLock, "OnShowOpenAutoDialog");
    }

    // Fast play is forced in the same way, replacing the speed the model held; again the hiding
    // has to follow the switch.
    if (matchType == "ladder") {
        SwitchToAccelerateState();
        Show(accelerateLock, true);
        Show(accelerate, false);
        Show(normal, false);
        BindLockDialog(accelerateLock, "OnShowLadderRuleDialog");
    } else if (info->IsAccelerationUnlocked()) {
        InitAccelerateOpenState();
    } else {
        InitAccelerateLockState();
        BindLockDialog(accelerateLock, "OnShowOpenAccelerateDialog");
    }

    // Three outcomes: neither button when skipping is disabled for the match, the working button
    // when unlocked, otherwise the lock with its explanation.
    if (model->IsDisableSkipFunction()) {
        Show(skip, false);
        Show(skipLock, false);
    } else if (info->IsSkipMatchUnlocked()) {
        Show(skip, true);
        Show(skipLock, false);
        // Needed on the first set-up, because Start has disabled `skip` and does not enable it
        // again.
        EnableSkipButton();
    } else {
        Show(skip, false);
        Show(skipLock, true);
        BindLockDialog(skipLock, "OnShowOpenSkipDialog");
    }

    // In a replay both the button and its lock are hidden, whether or not the feature is unlocked;
    // tactics below follows the same rule.
    if (info->IsChangeAthleteUnlocked()) {
        Show(change, !isReplay);
        Show(changeLock, false);
        // The page is initialised here, ahead of the first click, since ShowFormationPanel only
        // refreshes it.
        if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance(); root && root->formationPanel)
            root->formationPanel->Init();
    } else {
        Show(change, false);
        Show(changeLock, !isReplay);
        BindLockDialog(changeLock, "OnShowOpenChangeDialog");
    }
    if (info->IsTacticsUnlocked()) {
        Show(tactics, !isReplay);
        Show(tacticsLock, false);
    } else {
        Show(tactics, false);
        Show(tacticsLock, !isReplay);
        BindLockDialog(tacticsLock, "OnShowOpenTacticsDialog");
    }

    // With an end condition exactly one of the two is shown. Without one, both keep the visibility
    // they had.
    if (model->HasEndCondition()) {
        Show(giveUp, info->IsGiveUpMatchUnlocked());
        Show(giveUpLock, !info->IsGiveUpMatchUnlocked());
        BindLockDialog(giveUpLock, "OnShowOpenGiveUpDialog");
    }

    // Not redundant with the switches above: in a replay SwitchToOperateState returns before it
    // reaches the hub, so this call is what brings the hub in line with the model.
    SetHubAuto(model->IsAuto());
}

// Within this class only EnableButtons reads the flag, so change and tactics become clickable at
// its next call rather than here.
void NotePanelView::ResetNotePanelState() {
    PATCHABLE();
    // The shoot-out of the last attempt is over: its change and tactics must come back.
    inPenaltyShootOut = false;
    SetNotePanelState();
}

// The first part only reads the modes and sets visibility. The match types at the end do switch
// modes, and they come last so that their forced state overrides what the unlock flags chose.
void NotePanelView::SetSpecialNotePanelState() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = Model();
    const Ref<Models::MatchBaseInfo> info = BaseInfo();
    const std::string matchType = MatchTypeOf();
    const bool isReplay = model->IsReplay();
    const bool hasEndCondition = model->HasEndCondition();

    Show(tactics, false);
    Show(tacticsLock, false);

    // At most one of the pair is shown. Unlocked, outside a replay and with automatic play on,
    // `auto_` shows and `operate` does not; in a replay both are hidden.
    const bool autoShown = info->IsAutoMatchUnlocked() && !isReplay;
    Show(auto_, autoShown && model->IsAuto());
    Show(operate, autoShown && !model->IsAuto());
    Show(autoLock, false);

    const bool speedShown = info->IsAccelerationUnlocked();
    Show(accelerate, speedShown && model->IsAccelerate());
    Show(normal, speedShown && !model->IsAccelerate());
    Show(accelerateLock, false);

    // The tip takes precedence over the unlock flag and shows a lock instead of a working button:
    // `skipLock` without an end condition, `giveUpLock` with one.
    if (info->NeedShowSkipTip()) {
        Show(skip, false);
        Show(skipLock, !hasEndCondition);
        Show(giveUp, false);
        Show(giveUpLock, hasEndCondition);
    } else if (info->IsSkipMatchUnlocked()) {
        Show(skip, !hasEndCondition);
        Show(skipLock, false);
        Show(giveUp, hasEndCondition);
        Show(giveUpLock, false);
    } else {
        for (const Ref<Button>& button : {skip, skipLock, giveUp, giveUpLock})
            Show(button, false);
    }

    Show(change, info->IsChangeAthleteUnlocked() && !isReplay);
    Show(changeLock, false);

    if (matchType == "arena" || matchType == "guildWar" || matchType == "GuildTop") {
        SwitchToAutoState();
        Show(autoLock, true);
        Show(auto_, false);
        Show(operate, false);
        // Only "arena" has its own text here; "GuildTop" shares the guild war dialog.
        const std::string dialog = matchType == "arena" ? "OnShowArenaRuleDialog" : "OnShowGuildWarRuleDialog";
        BindLockDialog(autoLock, dialog);
        BindLockDialog(changeLock, dialog);
    } else if (matchType == "ladder") {
        SwitchToAccelerateState();
        Show(accelerateLock, true);
        Show(accelerate, false);
        Show(normal, false);
        BindLockDialog(accelerateLock, "OnShowLadderRuleDialog");
    }
}

// During a shoot-out change and tactics are left as they are, not disabled, so they stay off only
// if they were turned off before.
void NotePanelView::EnableButtons() {
    PATCHABLE();
    if (!inPenaltyShootOut) {
        SetTargetButtonState(change, true);
        SetTargetButtonState(tactics, true);
    }
    for (const Ref<Button>& button : {state, giveUp, skip, normal, operate, accelerate, auto_})
        SetTargetButtonState(button, true);
}

// The lock twins are not in the list, so their explanations can still be opened while the menu is
// disabled.
void NotePanelView::DisableButtons() {
    PATCHABLE();
    for (const Ref<Button>& button : {change, tactics, state, giveUp, skip, normal, operate, accelerate, auto_})
        SetTargetButtonState(button, false);
}

void NotePanelView::DisableChangeButton() {
    PATCHABLE();
    SetTargetButtonState(change, false);
}

void NotePanelView::EnableSkipButton() {
    PATCHABLE();
    SetTargetButtonState(skip, true);
}

void NotePanelView::EnableAccelerateBtn() {
    PATCHABLE();
    SetTargetButtonState(accelerate, true);
}

void NotePanelView::DisableAccelerateBtn() {
    PATCHABLE();
    SetTargetButtonState(accelerate, false);
}

void NotePanelView::EnableAutoBtn() {
    PATCHABLE();
    SetTargetButtonState(auto_, true);
}

void NotePanelView::DisableAutoBtn() {
    PATCHABLE();
    SetTargetButtonState(auto_, false);
}

// Model and hub are set together so that the stored mode and the running match agree.
void NotePanelView::SwitchToAutoState() {
    PATCHABLE();
    SetTargetButtonState(auto_, true);
    Show(auto_, true);
    Show(operate, false);
    Model()->IsAuto(true);
    SetHubAuto(true);
}

void NotePanelView::SwitchToOperateState() {
    PATCHABLE();
    // A replay keeps the mode it has: buttons, model and hub all stay untouched.
    if (Model()->IsReplay())
        return;
    SetTargetButtonState(operate, true);
    Show(auto_, false);
    Show(operate, true);
    Model()->IsAuto(false);
    SetHubAuto(false);
}

void NotePanelView::SwitchToAccelerateState() {
    PATCHABLE();
    SetTargetButtonState(accelerate, true);
    // Any switch to fast play ends the hint, including one made by the set-up.
    Show(accelerateGuideArrow, false);
    Show(normal, false);
    Show(accelerate, true);
    Model()->IsAccelerate(true);
    TimeLine::GetInstance()->StartFastForward(1.3f);
}

void NotePanelView::SwitchToNormalState() {
    PATCHABLE();
    SetTargetButtonState(normal, true);
    Show(normal, true);
    Show(accelerate, false);
    // Resets the engine's global time scale as well, so a scale set elsewhere is overwritten too.
    Engine::Time::timeScale(1);
    Model()->IsAccelerate(false);
    TimeLine::GetInstance()->StopFastForward();
}

void NotePanelView::InitAutoOpenState() {
    PATCHABLE();
    // Read before the switch and reused below, because in a replay SwitchToOperateState shows
    // nothing and the visibility then depends on the Show calls here.
    const bool isAuto = Model()->IsAuto();
    if (isAuto)
        SwitchToAutoState();
    else
        SwitchToOperateState();
    Show(autoLock, false);
    Show(auto_, isAuto);
    Show(operate, !isAuto);
}

void NotePanelView::InitAutoLockState() {
    PATCHABLE();
    // Must come before the hiding, since the switch shows `operate` outside a replay.
    SwitchToOperateState();
    Show(autoLock, true);
    Show(auto_, false);
    Show(operate, false);
}

void NotePanelView::InitAccelerateOpenState() {
    PATCHABLE();
    // The switch runs even though the model already holds this value, because it is also what
    // starts or stops the time line's fast forward.
    const bool isAccelerate = Model()->IsAccelerate();
    if (isAccelerate)
        SwitchToAccelerateState();
    else
        SwitchToNormalState();
    Show(accelerateLock, false);
    Show(accelerate, isAccelerate);
    Show(normal, !isAccelerate);
}

void NotePanelView::InitAccelerateLockState() {
    PATCHABLE();
    // A locked feature also ends any fast play still running, not just its buttons.
    SwitchToNormalState();
    Show(accelerateLock, true);
    Show(accelerate, false);
    Show(normal, false);
}

void NotePanelView::SkipEvent() {
    PATCHABLE();
    // Checked here as well as by the button, so a direct call from elsewhere obeys the same state.
    if (!IsInteractable(skip))
        return;
    UISoundManager::Play("Match/Skip.mp3", -1, false);
    Show(skipGuideArrow, false);
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->CloseViewsOnCertainTime();
    SkipMatch();
}

// Does not look at the button, unlike SkipEvent. The flag is set and the time line frozen before
// the facade is told, so its handler finds both done.
void NotePanelView::SkipMatch() {
    PATCHABLE();
    Model()->IsSkipMatch(true);
    TimeLine::GetInstance()->TLFreeze();
    if (const Ref<MatchUI> facade = MatchUI::GetInstance())
        facade->OnSkipMatch();
}

void NotePanelView::GiveUpMatch() {
    PATCHABLE();
    if (!IsInteractable(giveUp))
        return;
    // Set before the facade is called, so the flag already holds when OnGiveUpMatch runs.
    Model()->IsGiveUpMatch(true);
    if (const Ref<MatchUI> facade = MatchUI::GetInstance())
        facade->OnGiveUpMatch();
}

void NotePanelView::ShowFormationPanel() {
    PATCHABLE();
    // Must precede the deactivation below, so that a refused click leaves the menu on screen.
    if (!IsInteractable(change))
        return;
    sceneObject()->SetActive(false);
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (!root || !root->formationPanel)
        return;
    Show(root->formationPanel, true);
    root->formationPanel->Refresh();
}

void NotePanelView::ShowTacticsPanel() {
    PATCHABLE();
    if (!IsInteractable(tactics) || !tacticsBox)
        return;
    // Toggles from the box's own active state rather than a separate flag, so the closing in
    // OnEnable cannot put the two out of step.
    Show(tacticsBox, !tacticsBox->activeSelf());
}

void NotePanelView::ToggleStatePanel() {
    PATCHABLE();
    if (!IsInteractable(state))
        return;
    // The flag starts false, so the first accepted call opens the panel and shows the down arrow;
    // the next one reverses both.
    isStatePanelVisible = !isStatePanelVisible;
    Show(stateBtnArrowDown, isStatePanelVisible);
    Show(stateBtnArrowUp, !isStatePanelVisible);
    if (const Ref<MatchUI> facade = MatchUI::GetInstance())
        facade->SetStatePanelVisible(isStatePanelVisible);
}

void NotePanelView::TipToSkip() {
    PATCHABLE();
    Show(skipGuideArrow, true);
}

void NotePanelView::TipToAccelerate() {
    PATCHABLE();
    Show(accelerateGuideArrow, true);
}

void NotePanelView::TipToChange() {
    PATCHABLE();
    Show(changeGuideArrow, true);
}

// Ignores the unlock flags and changes visibility only; whether the shown button reacts still
// depends on the enable methods.
void NotePanelView::SetSkipVisible() {
    PATCHABLE();
    const bool hasEndCondition = Model()->HasEndCondition();
    Show(skip, !hasEndCondition);
    Show(skipLock, false);
    Show(giveUp, hasEndCondition);
    Show(giveUpLock, false);
}

// Disables nothing by itself; it makes later EnableButtons calls pass over change and tactics.
void NotePanelView::EnterPenaltyShootOut() {
    PATCHABLE();
    inPenaltyShootOut = true;
}

}
