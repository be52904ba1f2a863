/*
 * Declares a thin view that holds the statistics group by handle, so a forward declaration of its
 * type is enough here.
 */
#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class SettlementDataGroupView;

/// The normal settlement's statistics.
class REFLECT PATCHED MatchSettleDataView final : public Engine::Behaviour {
public:
    Ref<SettlementDataGroupView> datas;
    Ref<Engine::SceneObject> buttons;
    Ref<Engine::SceneObject> tips;

    void InitView();
};

}
