/*
 * Declares the best-player card as a set of scene references that InitView fills from the match
 * model, plus the template path of the 3D model it places on the card.
 */
#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// The settlement's best-player card, with a 3D model of the athlete in the user's kit.
class REFLECT PATCHED SettlementAthleteView final : public Engine::Behaviour {
public:
    static constexpr const char* ShowTemplatePath =
        "Assets/QuarrixRes/Game/UI/Match/Overlay/SettlementAthleteShow.prefab";

    // Receives the athlete's Id() as text.
    Ref<Engine::UI::Text> number;
    Ref<Engine::UI::Text> athleteName;
    Ref<Engine::UI::Image> athleteTeamIcon;
    Ref<Engine::UI::Text> athleteScore;
    Ref<Engine::SceneObject> athleteInfoBar;
    // This bar and the next two are hidden one by one when the simulation gave no count for them.
    Ref<Engine::SceneObject> athleteStealBar;
    Ref<Engine::SceneObject> athleteInterceptBar;
    Ref<Engine::SceneObject> athleteAssistBar;
    Ref<Engine::UI::Text> stealInfo;
    Ref<Engine::UI::Text> interceptInfo;
    Ref<Engine::UI::Text> assistInfo;
    // Parent under which InitView instantiates the model template.
    Ref<Engine::Transform> athleteTransform;

    void InitView();
};

}
