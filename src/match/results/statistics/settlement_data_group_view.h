#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class SettlementDataItemView;

/// The seven statistics rows of both teams.
class REFLECT PATCHED SettlementDataGroupView final : public Engine::Behaviour {
public:
    Ref<SettlementDataItemView> shootDataView;
    Ref<SettlementDataItemView> controlDataView;
    Ref<SettlementDataItemView> stealDataView;
    Ref<SettlementDataItemView> interceptDataView;
    Ref<SettlementDataItemView> foulDataView;
    Ref<SettlementDataItemView> cornerDataView;
    Ref<SettlementDataItemView> passDataView;

    /// Fills every row from the match statistics.
    void InitView();
};

}
