/*
 * Shows one statistics row and animates its two bars. InitView stores the texts and shares, and
 * BuildView draws them, either from Start or directly once the row has started, so the two calls
 * may come in either order. Each bar gets its own delayed tween, which shows an effect when it
 * begins to play and switches the masks around the bars off while it runs.
 */
#include "match/results/statistics/settlement_data_item_view.h"

#include "match/results/settlement/results_helpers.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/graphics/masks.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/tween/shortcuts.h"
#include "platform/engine/tween/tween.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

// Width of a bar whose share is 1; a share of 0.75 grows to 99.
constexpr float FullBarWidth = 132;
constexpr float GrowSeconds = 0.8f;
constexpr float GrowDelay = 0.5f;

Ref<Engine::RectTransform> BarRect(const Ref<Engine::UI::Image>& bar) {
    return bar ? bar->rectTransform() : nullptr;
}

// Gives null when the bar is unset or has no mask above it, and SetMasksEnabled then skips that
// bar.
Ref<Engine::UI::RectMask2D> MaskAbove(const Ref<Engine::UI::Image>& bar) {
    return bar ? bar->GetComponentInParent<Engine::UI::RectMask2D>(true) : nullptr;
}

}

void SettlementDataItemView::Start() {
    PATCHABLE();
    // Set before drawing, so that from here on InitView redraws at once instead of leaving its
    // values for Start.
    started = true;
    BuildView();
}

void SettlementDataItemView::InitView(const std::string& playerData, const std::string& opponentData,
                                      float playerPercentage, float opponentPercentage) {
    PATCHABLE(playerData, opponentData, playerPercentage, opponentPercentage);
    playerText = playerData;
    opponentText = opponentData;
    this->playerPercentage = playerPercentage;
    this->opponentPercentage = opponentPercentage;
    // A row shown at the first break must show the second break's and a retried match's figures too.
    if (started)
        BuildView();
}

void SettlementDataItemView::BuildView() {
    PATCHABLE();
    SetText(playerInfo, playerText);
    SetText(opponentInfo, opponentText);
    PlayAnimation(BarRect(playerPercent), playerPercentage, playerEffect);
    PlayAnimation(BarRect(opponentPercent), opponentPercentage, opponentEffect);
}

void SettlementDataItemView::PlayAnimation(const Ref<Engine::RectTransform>& rectTrans, float percent,
                                           const Ref<Engine::SceneObject>& effect) {
    PATCHABLE(rectTrans, percent, effect);
    // Hidden first in every case, so an effect left from an earlier run does not stay on when the
    // share is 0 or without a value. OnPlay shows it again.
    Show(effect, false);
    // Also false for a share without a value, when both sides have none.
    if (!(percent > 0) || !rectTrans)
        return;
    // Read before the width is cleared, because the height is reused both for the reset and for
    // the tween's target.
    const Engine::Vector2 size = rectTrans->sizeDelta();
    rectTrans->sizeDelta({0, size.y});
    // Ends tweens still running on this bar from an earlier call, which would otherwise compete
    // with the new one for its width.
    Tweening::Tween::KillAll(rectTrans);
    // The callbacks may run after the row is gone. They hold it weakly and lock it for each use,
    // so they neither keep it alive nor touch it once it is destroyed.
    const Weak<SettlementDataItemView> self(this);
    // Unscaled: the settlement is often shown at a time scale near 0, after a skip, a give-up or the highlights.
    Tweening::ShortcutExtensions::TweenSizeDelta(rectTrans, {percent * FullBarWidth, size.y}, GrowSeconds)
        ->SetDelay(GrowDelay)
        ->SetUpdate(true)
        ->OnPlay([self, effect] {
            Show(effect, true);
            if (const Ref<SettlementDataItemView> row = self.Lock())
                row->SetMasksEnabled(false);
        })
        ->OnComplete([self] {
            if (const Ref<SettlementDataItemView> row = self.Lock())
                row->SetMasksEnabled(true);
        });
}

void SettlementDataItemView::SetMasksEnabled(bool enabled) {
    PATCHABLE(enabled);
    // Both bars' masks are switched together, whichever tween called. The two tweens share the
    // same delay and duration, so their calls fall close together.
    for (const Ref<Engine::UI::Image>& bar : {playerPercent, opponentPercent})
        if (const Ref<Engine::UI::RectMask2D> mask = MaskAbove(bar))
            mask->enabled(enabled);
}

}
