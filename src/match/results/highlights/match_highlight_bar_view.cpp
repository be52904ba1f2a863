/*
 * Shows one goal of the timeline and reacts to its button. InitView stores the highlight in
 * selfInfo, and the later handlers work from that, doing nothing while it is unset. A click plays
 * the clip if there is one, and otherwise opens a dialog that depends on why it is missing.
 */
#include "match/results/highlights/match_highlight_bar_view.h"

#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/hud/replay_manager.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/widgets/button.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

// Without a look the icon keeps the sprite it has.
void ShowImage(const Ref<Engine::UI::Image>& icon, const Ref<Engine::UI::Image>& look) {
    if (icon && look)
        icon->overrideSprite(look->sprite());
}

bool IsRecordingOn() {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    return ReplayManager::IsReplayAvailable() && root && root->IsReplayEnable();
}

}

void MatchHighlightBarView::InitView(const Ref<Models::MatchHighlightInfo>& highlight, int index) {
    PATCHABLE(highlight, index);
    selfInfo = highlight;
    // selfInfo is already cleared here, so a click does nothing, but the texts and icon stay as
    // they were.
    if (!highlight)
        return;
    SetText(athleteName, highlight->playerDisplayName.value_or(""));
    SetText(goalTime, std::to_string(highlight->goalTime) + "'");
    if (IsRecordingOn())
        ShowImage(recordIcon, ReplayKitImg);
    // Comes after the recording image so that it wins: a goal without a clip looks disabled even
    // with recording on.
    if (!highlight->hasRecord)
        ShowImage(recordIcon, DisableImg);
    if (record) {
        const Action<> click(this, &MatchHighlightBarView::OnRecordClick);
        // Removing first keeps a single listener when InitView runs again on the same view;
        // otherwise one click would be handled twice.
        record->onClick->RemoveListener(click);
        record->onClick->AddListener(click);
    }
}

void MatchHighlightBarView::OnRecordClick() {
    PATCHABLE();
    if (!selfInfo)
        return;
    if (selfInfo->hasRecord) {
        StartPlayback();
        return;
    }
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (!ui)
        return;
    if (selfInfo->isSimulated)
        ui->OnShowSimulatedRecordInfoDialog();
    else
        ui->OnShowSkippedRecordInfoDialog();
}

void MatchHighlightBarView::OnReplayKitSettingChanged(bool value) {
    PATCHABLE(value);
    // A goal without a clip keeps its disabled image whatever the setting.
    if (!ReplayManager::IsReplayAvailable() || !selfInfo || !selfInfo->hasRecord)
        return;
    ShowImage(recordIcon, value ? ReplayKitImg : ViewImg);
}

void MatchHighlightBarView::OnGoalViewInitStateChanged(bool value) {
    PATCHABLE(value);
    if (record)
        record->enabled(value);
}

void MatchHighlightBarView::StartPlayback() {
    PATCHABLE();
    // Checked here too, because this can be called without going through the button.
    if (!selfInfo)
        return;
    if (const Ref<MatchHighlightsManager> manager = MatchHighlightsManager::GetInstance())
        manager->PlaybackMatchHighlightsGoalClip(selfInfo->recordIndex, true);
}

}
