/*
 * Runs the match-end panel, which switches between statistics and highlights and holds the replay
 * recording setting. While enabled, it blurs the main camera and hides the note menu; disabling it
 * reverses both. In the skip flow, InitSkipView locks the two tabs until the highlights view
 * reports its end through OnHighlightsDisplayEnd. The user's replay choice is stored on
 * FightMenuManager, and the recorder and button images follow it.
 */
#include "match/results/settlement/match_settle_panel.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/replay_manager.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/match_settle_data_view.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/canvas/widgets/toggle.h"
#include "platform/engine/render/camera.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

bool IsRecordingAvailable() {
    return ReplayManager::IsReplayAvailable();
}

bool IsReplayEnabledByUser() {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    return root && root->IsReplayEnable();
}

// Null when the controller, its camera or the effect is absent; callers then skip the blur.
Ref<RapidBlurEffect> MainCameraBlur() {
    const Ref<CameraCtrl> ctrl = CameraCtrl::GetInstance();
    return ctrl && ctrl->camera ? ctrl->camera->GetComponent<RapidBlurEffect>() : nullptr;
}

void SetInteractable(const Ref<Engine::UI::Toggle>& toggle, bool value) {
    if (toggle)
        toggle->interactable(value);
}

}

void MatchSettlePanel::Start() {
    PATCHABLE();
    // Filled once and then hidden, so the statistics are ready when their tab is first opened.
    if (datas)
        datas->InitView();
    Show(datas, false);
    if (datasToggle)
        datasToggle->onValueChanged->AddListener(Action<bool>(this, &MatchSettlePanel::OnDatasToggleChanged));
    const bool available = IsRecordingAvailable();
    // The button shows replay as on only if recording is available and the user has enabled it.
    SetHighlightButtonView(available && IsReplayEnabledByUser());
    if (available) {
        Show(replayKitSetting, true);
        Show(replayKitWarning, false);
        if (replyKitToggle) {
            // Set without notification, so showing the stored choice does not run the switch
            // handler and toggle the recorder.
            replyKitToggle->SetIsOnWithoutNotify(IsReplayEnabledByUser());
            replyKitToggle->onValueChanged->AddListener(Action<bool>(this, &MatchSettlePanel::OnReplayKitSwitchState));
        }
    } else {
        Show(replayKitSetting, false);
        Show(replayKitWarning, true);
    }
}

void MatchSettlePanel::OnEnable() {
    PATCHABLE();
    if (const Ref<RapidBlurEffect> blur = MainCameraBlur())
        blur->enabled(true);
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->SetPanelActive(MatchConstants::CurrentUIPanel::NOTE_MENU_PANEL, false);
}

void MatchSettlePanel::OnDisable() {
    PATCHABLE();
    // The scene may be going away: a missing camera or HUD root is passed over.
    if (const Ref<RapidBlurEffect> blur = MainCameraBlur())
        blur->enabled(false);
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->SetPanelActive(MatchConstants::CurrentUIPanel::NOTE_MENU_PANEL, true);
}

// Drops the listeners added in Start, along with any others added to these toggles from code.
void MatchSettlePanel::OnDestroy() {
    PATCHABLE();
    if (datasToggle)
        datasToggle->onValueChanged->RemoveAllListeners();
    if (replyKitToggle)
        replyKitToggle->onValueChanged->RemoveAllListeners();
}

// The tabs stay usable here, unlike in InitSkipView, though both pass the same end callback.
void MatchSettlePanel::InitMatchOverHighlightView() {
    PATCHABLE();
    Show(highlights, true);
    if (highlights)
        highlights->InitAllHighlightsView(Action<>(this, &MatchSettlePanel::OnHighlightsDisplayEnd));
}

void MatchSettlePanel::InitMatchOverDataView(const std::string& showTime) {
    PATCHABLE(showTime);
    if (title)
        title->InitView(showTime, true);
    if (datas)
        datas->InitView();
}

void MatchSettlePanel::InitSkipView(const std::string& showTime) {
    PATCHABLE(showTime);
    if (title)
        title->InitView(showTime, true);
    Show(highlights, true);
    if (highlights)
        highlights->InitSkipView(Action<>(this, &MatchSettlePanel::OnHighlightsDisplayEnd));
    // Unlocked again in OnHighlightsDisplayEnd, so the highlights view must invoke its callback
    // for the tabs to come back.
    SetInteractable(datasToggle, false);
    SetInteractable(highlightsToggle, false);
}

// Follow-up to InitSkipView: hands over the remaining highlights and refreshes the statistics,
// which InitSkipView leaves alone.
void MatchSettlePanel::UpdateSkipView(const List<Ref<Models::MatchHighlightInfo>>& remainHighlights) {
    PATCHABLE(remainHighlights);
    if (highlights)
        highlights->InitRemainHighlightsView(remainHighlights);
    if (datas)
        datas->InitView();
}

void MatchSettlePanel::OnHighlightsDisplayEnd() {
    PATCHABLE();
    SetInteractable(datasToggle, true);
    SetInteractable(highlightsToggle, true);
}

// One toggle drives both views, so exactly one of them is asked to show after each change.
void MatchSettlePanel::OnDatasToggleChanged(bool isOn) {
    PATCHABLE(isOn);
    Show(datas, isOn);
    Show(highlights, !isOn);
}

void MatchSettlePanel::OnReplayKitSwitchState(bool value) {
    PATCHABLE(value);
    // The choice is stored first, so code reached by the steps below already reads the new value
    // from FightMenuManager.
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->IsReplayEnable(value);
    // The callback is optional and is tested before it is called.
    if (highlights && highlights->OnReplayKitSettingChanged)
        highlights->OnReplayKitSettingChanged(value);
    OnReplayKitSettingStateChanged(value);
}

void MatchSettlePanel::OnReplayKitSettingStateChanged(bool value) {
    PATCHABLE(value);
    SetHighlightButtonView(value);
    // The button images are updated even without recording support; only the recorder calls are
    // skipped.
    if (!IsRecordingAvailable())
        return;
    if (value)
        ReplayManager::EnableReplay();
    else
        ReplayManager::DisableReplay();
}

void MatchSettlePanel::SetHighlightButtonView(bool isReplayKitEnable) {
    PATCHABLE(isReplayKitEnable);
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    // A missing HUD root or a null list counts as having no records.
    const bool hasRecords = root && root->GetRecordHighlightsInfo() && root->GetRecordHighlightsInfo().Count() > 0;
    // Records choose the H or N pair, and the flag chooses within it. With 2 records and replay
    // on, BtnReplayKitImgH is shown and BtnViewImgH hidden; with replay off, the two swap.
    Show(hasRecords ? BtnReplayKitImgH : BtnReplayKitImgN, isReplayKitEnable);
    Show(hasRecords ? BtnViewImgH : BtnViewImgN, !isReplayKitEnable);
}

}
