#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// The page that introduces a stage; while it shows, play stands still.
class REFLECT PATCHED TrainingCampStagePageView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> title;
    Ref<Engine::UI::Text> target;
    Ref<Engine::UI::Text> trainingContent;
    Ref<Engine::UI::Button> continueBtn;
    Ref<Engine::Animator> animator;
    Ref<Vesper::LuaTable> translationTable;
    Ref<Vesper::LuaTable> nowStageData;

    void InitView(const Ref<Vesper::LuaTable>& nowStageData, const Ref<Vesper::LuaTable>& translationTable);
    void BuildView();
    /// Shown: the clock frozen and time scale 0. Hidden: the clock released and time scale 1.25.
    void SetActive(bool isActived);
    void PlayMoveOutAnim();
    /// The event at the end of "MoveOut".
    void OnAnimationEnd(int animType);

private:
    void Start() override;
};

}
