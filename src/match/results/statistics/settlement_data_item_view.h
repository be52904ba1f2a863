#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// One statistics row: both values as text and two bars that grow to each side's share of 132 units.
class REFLECT PATCHED SettlementDataItemView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> playerInfo;
    Ref<Engine::UI::Text> opponentInfo;
    Ref<Engine::UI::Text> infoTitle;
    Ref<Engine::UI::Image> playerPercent;
    Ref<Engine::UI::Image> opponentPercent;
    Ref<Engine::SceneObject> playerEffect;
    Ref<Engine::SceneObject> opponentEffect;
    std::string playerText;
    std::string opponentText;
    float playerPercentage = 0;
    float opponentPercentage = 0;

    /// Stores the values; a row that has started shows them at once.
    void InitView(const std::string& playerData, const std::string& opponentData, float playerPercentage,
                  float opponentPercentage);
    void BuildView();
    /// Grows one bar from 0 to `percent` × 132 over 0.8 s after 0.5 s, in unscaled time.
    void PlayAnimation(const Ref<Engine::RectTransform>& rectTrans, float percent,
                       const Ref<Engine::SceneObject>& effect);

private:
    void Start() override;
    void SetMasksEnabled(bool enabled);

    bool started = false;
};

}
