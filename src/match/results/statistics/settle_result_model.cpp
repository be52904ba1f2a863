#include "match/results/statistics/settle_result_model.h"
namespace qx::CoreGame::UI::Views {

void SettleResultModel::Show3DModel(const std::string& headId, const std::string& hairId, const std::string& skinId) {
    PATCHABLE(headId, hairId, skinId);
}

void SettleResultModel::Start() {
    PATCHABLE();
}

}
