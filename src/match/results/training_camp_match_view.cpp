/*
 * Runs the training camp's flow on top of a match: the progress row of boxes and lines, the stage
 * introduction, the step tips, and the success, fail and closing pages. OnMatchEvent drives it by
 * comparing each scene id with the previous one to tell a passed stage from a repeated one. A pass
 * advances nowStageIndex, and the next NormalPlayOn opens the introduction and redraws the row
 * from that index. InitView must come first, because it loads the tables and sets the counts and
 * the first stage that the rest relies on.
 */
#include "match/results/training_camp_match_view.h"

#include "app/binding/lua_table.h"
#include "app/binding/lua_table_utils.h"
#include "app/components/lua_behaviour.h"
#include "match/cutscenes/director/dead_ball_time_config.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/clock/time_line.h"
#include "match/host/lua_bridge.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_message_panel.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/training/training_camp_settlement_page_view.h"
#include "match/results/training/training_camp_stage_box_view.h"
#include "match/results/training/training_camp_stage_line_view.h"
#include "match/results/training/training_camp_stage_page_view.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/layout/grid_layout_group.h"
#include "platform/engine/canvas/rect_transform.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Entity::MatchEventType;
using Quarrix::VantelFramework::ResManager;
using Vesper::LuaTable;

namespace {

// Loads a template and instantiates it under the parent. A failed load is logged and gives null,
// which the callers check before they ask for a component.
Ref<Engine::SceneObject> InstantiateUnder(const char* path, const Ref<Engine::Transform>& parent) {
    const Ref<Engine::EngineObject> original = ResManager::LoadRes(path);
    if (!original) {
        Log::Error("TrainingCampMatchView: no template {}", path);
        return nullptr;
    }
    return TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original, parent, false));
}

Ref<Engine::Transform> TransformOf(const Ref<Engine::UI::GridLayoutGroup>& grid) {
    return grid ? grid->transform() : nullptr;
}

// A module of the menus' scripts. One that is missing or fails to load is logged and gives no table: the stage texts
// stay empty and the flow goes on.
Ref<LuaTable> ScriptTable(const std::string& path) {
    try {
        return LuaTableUtils::GetVesperTable(path);
    } catch (const std::exception& error) {
        Log::Error("TrainingCampMatchView: no module {}: {}", path, error.what());
        return nullptr;
    }
}

// A key of the stage record, looked up in the translation table; empty without either.
std::string StageText(const Ref<LuaTable>& translation, const Ref<LuaTable>& record, const std::string& key) {
    if (!translation || !record)
        return {};
    return translation->Get<std::string>(record->Get<std::string>(key));
}

}

void TrainingCampMatchView::InitView() {
    PATCHABLE();
    const Ref<Models::MatchBaseInfo> info = BaseInfo();
    const std::optional<std::string> baseTableName = info ? info->TrainingBaseTableName() : std::nullopt;
    // Cleared first, so that a match that names no table does not go on with the previous one's
    // stages.
    trainingBaseTable = nullptr;
    if (baseTableName && !baseTableName->empty())
        trainingBaseTable = ScriptTable("data." + *baseTableName);
    else
        Log::Error("TrainingCampMatchView: the match names no training base table");
    translationTable = ScriptTable("data.Translation");
    guideManager = ScriptTable("ui.controllers.playerGuide.GuideManager");
    // Empty lists make the next BuildStageLines and BuildStageBoxs create their elements; a filled
    // list is only updated.
    stageBoxViewList = List<Ref<TrainingCampStageBoxView>>();
    stageLineViewList = List<Ref<TrainingCampStageLineView>>();
    if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
        stadium->isShowSpectators = false;
    stageCount = info ? info->TrainingCampScenesCount() : 0;
    hasReward = info && info->TrainingCampHasReward();
    // Starts as true so that the first NormalPlayOn opens the introduction of stage 1, although no
    // stage has been passed yet.
    isTrainingSuccess = true;
    // Has to precede BuildView, which decides from nowStageIndex what is completed, current and
    // unreached.
    SetStageInfo(1);
    BuildView();
    if (const Ref<DeadBallTimeConfig> config = DeadBallTimeConfig::GetInstance())
        config->ClearScenes();
}

// Stage numbers count from 1 and serve as text keys into the training table. After the last stage
// the index becomes stageCount + 1, which marks all boxes as completed and none as current.
void TrainingCampMatchView::SetStageInfo(int stageIndex) {
    PATCHABLE(stageIndex);
    nowStageIndex = stageIndex;
    nowStageData = trainingBaseTable ? trainingBaseTable->Get<LuaTable>(std::to_string(stageIndex)) : nullptr;
}

void TrainingCampMatchView::BuildView() {
    PATCHABLE();
    BuildStageProgress();
}

// The order matters. The reward box hangs on the last line, so lines come first. PlayOpenAnim
// raises onAnimStart at once, and its handler needs the nowStageBoxView that BuildStageBoxs has
// just chosen.
void TrainingCampMatchView::BuildStageProgress() {
    PATCHABLE();
    BuildStageLines();
    BuildStageBoxs();
    if (hasReward)
        BuildRewardBox();
    if (nowStageLineView)
        nowStageLineView->PlayOpenAnim();
}

void TrainingCampMatchView::BuildStageLines() {
    PATCHABLE();
    if (stageLineViewList.Count() == 0) {
        // One line between each pair of neighbours, with the reward counted as one more neighbour:
        // 4 stages give 3 lines, or 4 with a reward.
        const int count = stageCount + (hasReward ? 1 : 0) - 1;
        for (int i = 0; i < count; ++i) {
            const Ref<Engine::SceneObject> made = InstantiateUnder(StageLinePath, TransformOf(stageLineParent));
            const Ref<TrainingCampStageLineView> line =
                made ? made->GetComponent<TrainingCampStageLineView>() : nullptr;
            // Stops at the first failure, so the list has no gaps and a line's position in it
            // still tells which stages it joins.
            if (!line)
                break;
            // Subscribed only on creation. Later rebuilds reuse the line, so each handler stays
            // attached once.
            line->onAnimEnd += Action<>(this, &TrainingCampMatchView::OnStageLineAnimEnd);
            line->onAnimStart += Action<>(this, &TrainingCampMatchView::OnStageLineAnimStart);
            stageLineViewList.Add(line);
        }
    }
    nowStageLineView = nullptr;
    for (int i = 0; i < stageLineViewList.Count(); ++i) {
        const Ref<TrainingCampStageLineView>& line = stageLineViewList[i];
        const bool completed = i + 1 < nowStageIndex;
        if (completed != line->isCompleted())
            nowStageLineView = line;
        line->InitView(completed);
    }
}

void TrainingCampMatchView::BuildStageBoxs() {
    PATCHABLE();
    if (stageBoxViewList.Count() == 0) {
        for (int i = 0; i < stageCount; ++i) {
            const Ref<Engine::SceneObject> made = InstantiateUnder(StageBoxPath, TransformOf(stageBoxParent));
            const Ref<TrainingCampStageBoxView> box = made ? made->GetComponent<TrainingCampStageBoxView>() : nullptr;
            if (!box)
                break;
            stageBoxViewList.Add(box);
        }
        // Without a reward the row is moved to x = 0 and keeps its height. This happens once, when
        // the boxes are created.
        if (!hasReward && stageBoxParent)
            if (const Ref<Engine::RectTransform> row = stageBoxParent->rectTransform())
                row->anchoredPosition({0, row->anchoredPosition().y});
    }
    nowStageBoxView = nullptr;
    for (int i = 0; i < stageBoxViewList.Count(); ++i) {
        const Ref<TrainingCampStageBoxView>& box = stageBoxViewList[i];
        // At stage 3 of 4, boxes 1 and 2 are opened and completed, box 3 is opened only and so
        // shows as current, and box 4 is unreached.
        box->InitView(std::to_string(i + 1), trainingBaseTable, translationTable, i + 1 < nowStageIndex,
                      i < nowStageIndex);
        // Stays null once the index has passed the last stage, and the line handlers then do
        // nothing.
        if (i + 1 == nowStageIndex)
            nowStageBoxView = box;
    }
}

void TrainingCampMatchView::BuildRewardBox() {
    PATCHABLE();
    // Created once and kept through later rebuilds. It needs at least one line, whose
    // rewardBoxParent it is placed under.
    if (rewardBoxObj || stageLineViewList.Count() == 0)
        return;
    rewardBoxObj = InstantiateUnder(RewardBoxPath, stageLineViewList[stageLineViewList.Count() - 1]->rewardBoxParent);
    const Ref<LuaBehaviour> script = rewardBoxObj ? rewardBoxObj->GetComponent<LuaBehaviour>() : nullptr;
    const Ref<LuaTable> table = script ? script->lua() : nullptr;
    // The box is driven by a script. Its InitView is fetched as a function and gets its own table
    // as first argument, the way a Lua method expects self.
    const InitRewardBoxView initView = table ? table->Get<InitRewardBoxView>("InitView") : nullptr;
    if (initView)
        initView(table, std::to_string(nowStageIndex), Engine::Vector2{0, 0});
}

void TrainingCampMatchView::ShowStagePage() {
    PATCHABLE();
    // Created on first use and then reused, so only its texts change from stage to stage.
    if (!stagePageView) {
        const Ref<Engine::SceneObject> made = InstantiateUnder(StagePagePath, transform());
        stagePageView = made ? made->GetComponent<TrainingCampStagePageView>() : nullptr;
    }
    if (!stagePageView)
        return;
    stagePageView->InitView(nowStageData, translationTable);
    // Comes after InitView, so the page appears with the new stage's texts. It also stops play
    // until the page closes.
    stagePageView->SetActive(true);
}

void TrainingCampMatchView::ShowOperationTips() {
    PATCHABLE();
    // A repeated call while the tips are up returns before the step counter moves, so no step is
    // skipped.
    if (isShowingOperationTips)
        return;
    isShowingOperationTips = true;
    // Incremented before use, so steps count from 1. The first call in a stage reads
    // "t_desc1_title" for the title and "t_desc1" for the text.
    const int n = ++nowStepIndex;
    const std::string step = "t_desc" + std::to_string(n);
    const std::string title = StageText(translationTable, nowStageData, step + "_title");
    if (title.empty()) {
        // A step without a title only loses the background image; the tip text below is still set.
        if (operationTitleBg)
            operationTitleBg->enabled(false);
    } else {
        if (operationTitleBg)
            operationTitleBg->enabled(true);
        SetText(operationTitle, title);
    }
    SetText(operationTips, StageText(translationTable, nowStageData, step));
    // A missing "pos" counts as 0 and puts the box at the bottom; any other number puts it at the
    // top.
    const bool atTop = nowStageData && nowStageData->Get<std::optional<int>>("pos").value_or(0) != 0;
    if (operationTipsBox) {
        const Ref<Engine::Transform> anchor = atTop ? topOperationTipsParent : bottomOperationTipsParent;
        if (anchor)
            operationTipsBox->transform()->SetParent(anchor, false);
        Show(operationTipsBox, true);
    }
}

void TrainingCampMatchView::HideOperationTips() {
    PATCHABLE();
    if (!isShowingOperationTips)
        return;
    // Leaves nowStepIndex alone, so the next ShowOperationTips goes on with the following step.
    isShowingOperationTips = false;
    Show(operationTipsBox, false);
}

std::string TrainingCampMatchView::GetCurrentStepTipsOnFailToObeyHandInstruction() {
    PATCHABLE();
    // Reads the counter without moving it, so after ShowOperationTips the hint belongs to the step
    // shown last: "t_tip2" goes with "t_desc2".
    return StageText(translationTable, nowStageData, "t_tip" + std::to_string(nowStepIndex));
}

void TrainingCampMatchView::ShowTipsOnFailToObeyHandInstruction() {
    PATCHABLE();
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (root && root->messagePanel)
        root->messagePanel->ShowMessage(GetCurrentStepTipsOnFailToObeyHandInstruction(), nullptr);
}

void TrainingCampMatchView::ShowCommentaryPage() {
    PATCHABLE();
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (!root)
        return;
    // Passed on as stored in the record, without the translation lookup that the other stage texts
    // go through.
    const std::string dialog = nowStageData ? nowStageData->Get<std::string>("t_dialog") : std::string();
    root->ShowCommentaryPage(false, dialog, "", Action<>(this, &TrainingCampMatchView::OnCloseCommentaryPage), false);
}

void TrainingCampMatchView::OnCloseCommentaryPage() {
    PATCHABLE();
    // std::exchange sets the flag and returns its old value, so the clock is released only if the
    // flag was not yet set. Closing the page again does not release it a second time, while the
    // closed flag below is set on each call.
    if (!std::exchange(clockReleased, true))
        if (const Ref<TimeLine> clock = TimeLine::GetInstance())
            clock->TLUnfreeze();
    isClosedCommentaryPage(true);
}

void TrainingCampMatchView::ShowTrainingSuccessPop() {
    PATCHABLE();
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        crowd->OnTrainingCampSuccess();
    if (animator)
        animator->Play("Success", 0, 0);
}

void TrainingCampMatchView::ShowTrainingFailPop() {
    PATCHABLE();
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        crowd->OnTrainingCampFail();
    if (animator)
        animator->Play("Fail", 0, 0);
}

void TrainingCampMatchView::OnAnimationEvent(const std::string& animState) {
    PATCHABLE(animState);
    // The same animation also plays for stages in the middle of the camp, so the closing page is
    // tied to the end of the match.
    if (animState == "Success" && isGameOver)
        ShowSettlementPop();
}

void TrainingCampMatchView::ShowSettlementPop() {
    PATCHABLE();
    const Ref<Engine::SceneObject> made = InstantiateUnder(SettlementPagePath, transform());
    if (const Ref<TrainingCampSettlementPageView> page =
            made ? made->GetComponent<TrainingCampSettlementPageView>() : nullptr)
        page->InitView(trainingBaseTable, translationTable);
}

// Turns match events into stage progress. The scene events only decide between pass and fail; the
// introduction and the redrawn row wait for NormalPlayOn, while GameOver finishes the last stage
// directly.
void TrainingCampMatchView::OnMatchEvent(const Entity::MatchKeyFrame& frame) {
    PATCHABLE(frame);
    switch (frame.MatchEvent()) {
    case MatchEventType::TrainingCampPenaltyKick:
    case MatchEventType::TrainingCampNormalPlayOn: {
        const std::string id = frame.TrainingCampSceneID().value_or("");
        // A different id means that the previous scene was passed, and the same id means that it
        // is being repeated after a fail. The ids A, A, B give: remembered only, failed, passed.
        // The first id has nothing to be compared with, so it reports neither.
        if (sceneIDInCoreMatch && !sceneIDInCoreMatch->empty() && *sceneIDInCoreMatch != id) {
            isTrainingSuccess = true;
            SetStageInfo(nowStageIndex + 1);
            // The index has already moved on, but nowStageBoxView still points to the box of the
            // finished stage, because the row is not rebuilt until later. That is the box to be
            // marked as completed.
            OnCompleteStage();
            // The counter belongs to one attempt, so the tips begin again with step 1 after a pass
            // as well as after a fail.
            nowStepIndex = 0;
        } else if (sceneIDInCoreMatch && *sceneIDInCoreMatch == id) {
            isTrainingSuccess = false;
            ShowTrainingFailPop();
            nowStepIndex = 0;
        }
        // Stored after the comparison, as it becomes the previous id for the next scene event.
        sceneIDInCoreMatch = id;
        break;
    }
    case MatchEventType::GameOver:
        // Set before OnCompleteStage, which reads it to decide whether to show the closing page.
        isGameOver = true;
        // Keeps a later NormalPlayOn from opening an introduction for a stage beyond the last.
        isTrainingSuccess = false;
        SetStageInfo(nowStageIndex + 1);
        OnCompleteStage();
        // Runs after OnCompleteStage, because rebuilding with the index past the last stage leaves
        // no current box to animate.
        BuildView();
        break;
    case MatchEventType::NormalPlayOn:
        // After a fail the flag is false, so a repeated stage starts without its introduction and
        // without redrawing the row.
        if (isTrainingSuccess) {
            ShowStagePage();
            BuildView();
        }
        break;
    default:
        break;
    }
}

// Closes the stage just finished. Call it before BuildView, which moves nowStageBoxView on to the
// next box.
void TrainingCampMatchView::OnCompleteStage() {
    PATCHABLE();
    // Without the guide's module there is no guide to show, and the script bridge, which binds its Show, is not made.
    if (guideManager)
        if (const Ref<LuaBridge> bridge = LuaBridge::GetInstance(); bridge && bridge->GuideManagerShow)
            bridge->GuideManagerShow();
    if (nowStageBoxView) {
        nowStageBoxView->SetComplete(true);
        nowStageBoxView->PlayCompleteAnim();
    }
    if (isGameOver) {
        ShowSettlementPop();
        // The dead-ball configuration is dropped with the last stage; between stages it is kept.
        DeadBallTimeConfig::ClearInstance();
    }
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->RestoreNormalMatchInSeconds(0);
}

// BuildStageBoxs has already drawn the new stage's box as current. It is closed again here so that
// it looks unreached while the line grows towards it.
void TrainingCampMatchView::OnStageLineAnimStart() {
    PATCHABLE();
    if (nowStageBoxView)
        nowStageBoxView->SetOpen(false);
}

// The counterpart to the start handler: the box becomes current again, with its own animation,
// once the line has arrived.
void TrainingCampMatchView::OnStageLineAnimEnd() {
    PATCHABLE();
    if (nowStageBoxView) {
        nowStageBoxView->SetOpen(true);
        nowStageBoxView->PlayOpenAnim();
    }
}

}
