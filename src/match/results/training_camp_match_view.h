#pragma once

#include "match/results/settlement/results_forward.h"
#include "match_records.h"
#include "platform/engine/maths/vector2.h"
#include "platform/runtime/stored_property.h"

namespace qx::CoreGame::UI::Views {

class TrainingCampStageBoxView;
class TrainingCampStageLineView;
class TrainingCampStagePageView;

/// The overlay of a staged training-camp match: stage boxes and lines, the stage page, operation tips, pass and fail
/// pops and the settlement page. It decides nothing about play. Main thread only.
class REFLECT PATCHED TrainingCampMatchView final : public Engine::Behaviour {
public:
    static constexpr const char* StageLinePath = "Assets/QuarrixRes/Game/UI/Match/Overlay/TrainingCampStageLine.prefab";
    static constexpr const char* StageBoxPath = "Assets/QuarrixRes/Game/UI/Match/Overlay/TrainingCampStageBox.prefab";
    static constexpr const char* RewardBoxPath = "Assets/QuarrixRes/Game/UI/Match/Overlay/TrainingCampRewardBox.prefab";
    static constexpr const char* StagePagePath = "Assets/QuarrixRes/Game/UI/Match/Overlay/TrainingCampStagePage.prefab";
    static constexpr const char* SettlementPagePath =
        "Assets/QuarrixRes/Game/UI/Match/Overlay/TrainingCampSettlementPage.prefab";

    /// A commentary page's script "InitView": (page table, show guide on close, dialog text, audio name, close
    /// callback, disable typewriter).
    using InitCommentaryPageView =
        Delegate<void(Ref<Vesper::LuaTable>, bool, std::string, std::string, Action<>, bool)>;
    /// The reward box's script "InitView": (box table, card id, position).
    using InitRewardBoxView = Delegate<void(Ref<Vesper::LuaTable>, std::string, Engine::Vector2)>;

    // Set in the template.
    Ref<Engine::UI::GridLayoutGroup> stageLineParent;
    Ref<Engine::UI::GridLayoutGroup> stageBoxParent;
    Ref<Engine::SceneObject> operationTipsBox;
    Ref<Engine::UI::Text> operationTitle;
    Ref<Engine::UI::Image> operationTitleBg;
    Ref<Engine::UI::Text> operationTips;
    Ref<Engine::Animator> animator;
    Ref<Engine::Transform> topOperationTipsParent;
    Ref<Engine::Transform> bottomOperationTipsParent;

    // The flow.
    int nowStageIndex = 0;
    int nowStepIndex = 0;
    Ref<Vesper::LuaTable> trainingBaseTable;
    Ref<Vesper::LuaTable> translationTable;
    /// None past the last stage.
    Ref<Vesper::LuaTable> nowStageData;
    Ref<Vesper::LuaTable> guideManager;
    bool isShowingOperationTips = false;
    std::optional<std::string> sceneIDInCoreMatch;
    bool isGameOver = false;
    bool isTrainingSuccess = false;
    List<Ref<TrainingCampStageBoxView>> stageBoxViewList;
    List<Ref<TrainingCampStageLineView>> stageLineViewList;
    Ref<Engine::SceneObject> rewardBoxObj;
    Ref<TrainingCampStagePageView> stagePageView;
    Ref<TrainingCampStageBoxView> nowStageBoxView;
    Ref<TrainingCampStageLineView> nowStageLineView;
    int stageCount = 0;
    bool hasReward = false;

    STORED_PROPERTY(bool, isClosedCommentaryPage);

    void InitView();
    /// The stage's reaction to a key frame: passed or failed, and the settlement at game over.
    void OnMatchEvent(const Entity::MatchKeyFrame& frame);
    void ShowOperationTips();
    void HideOperationTips();
    void OnCloseCommentaryPage();
    void ShowTipsOnFailToObeyHandInstruction();
    std::string GetCurrentStepTipsOnFailToObeyHandInstruction();
    void ShowTrainingSuccessPop();
    void ShowTrainingFailPop();
    void ShowSettlementPop();
    /// The overlay animator's event.
    void OnAnimationEvent(const std::string& animState);

    // Steps.
    void SetStageInfo(int stageIndex);
    void BuildView();
    void BuildStageProgress();
    void BuildStageLines();
    void BuildStageBoxs();
    void BuildRewardBox();
    void ShowStagePage();
    void OnCompleteStage();
    void OnStageLineAnimStart();
    void OnStageLineAnimEnd();

private:
    void ShowCommentaryPage();

    bool clockReleased = false;
};

}
