#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx {
class PlayerBuilder;
}

namespace qx::CoreGame::UI::Views {

/// A placeholder whose behaviour the scripts give through its patch slots.
class REFLECT PATCHED SettleResultModel final : public Engine::Behaviour {
public:
    Ref<PlayerBuilder> pb;

    void Show3DModel(const std::string& headId, const std::string& hairId, const std::string& skinId);

private:
    void Start() override;
};

}
