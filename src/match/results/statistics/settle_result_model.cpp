#include "match/results/statistics/settle_result_model.h"

namespace qx::CoreGame::UI::Views {

// Both only consult their patch slots: the scripts give them their behaviour.
void SettleResultModel::Start() {
    PATCHABLE();
}

void SettleResultModel::Show3DModel(const std::string& headId, const std::string& hairId, const std::string& skinId) {
    PATCHABLE(headId, hairId, skinId);
}

}
