#include "match/results/statistics/settlement_data_item_view.h"

namespace qx::CoreGame::UI::Views {

void SettlementDataItemView::InitView(const std::string& playerData, const std::string& opponentData,
                                      float playerPercentage, float opponentPercentage) {
    PATCHABLE(playerData, opponentData, playerPercentage, opponentPercentage);
}

void SettlementDataItemView::BuildView() {
    PATCHABLE();
}

void SettlementDataItemView::PlayAnimation(const Ref<Engine::RectTransform>& rectTrans, float percent,
                                           const Ref<Engine::SceneObject>& effect) {
    PATCHABLE(rectTrans, percent, effect);
}

void SettlementDataItemView::Start() {
    PATCHABLE();
    started = true;
}

void SettlementDataItemView::SetMasksEnabled(bool enabled) {
    PATCHABLE(enabled);
}

}
