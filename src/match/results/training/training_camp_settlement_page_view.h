/*
 * Declares the closing page of the training camp, which keeps the two grids, the tables its boxes
 * read their titles from, and the lists of elements it has created.
 */
#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class TrainingCampStageBoxView;
class TrainingCampStageLineView;

/// The training camp's last page: every stage completed; continue leaves the match.
class REFLECT PATCHED TrainingCampSettlementPageView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::GridLayoutGroup> stageLineParent;
    Ref<Engine::UI::GridLayoutGroup> stageBoxParent;
    Ref<Engine::UI::Button> continueBtn;
    Ref<Engine::Animator> animator;
    Ref<Vesper::LuaTable> trainingBaseTable;
    Ref<Vesper::LuaTable> translationTable;
    // Filled by BuildStageBoxs and also its guard: while it holds entries, no boxes are created.
    // InitView empties it.
    List<Ref<TrainingCampStageBoxView>> stageBoxViewList;
    List<Ref<TrainingCampStageLineView>> stageLineViewList;
    // Taken from the match info in InitView; it sets the number of boxes, and one less gives the
    // number of lines.
    int stageCount = 0;

    void InitView(const Ref<Vesper::LuaTable>& trainingBaseTable, const Ref<Vesper::LuaTable>& translationTable);
    void BuildView();
    void BuildStageLines();
    void BuildStageBoxs();
    void PlayMoveOutAnim();
    void OnAnimationEnd(int animType);

private:
    void Start() override;
};

}
