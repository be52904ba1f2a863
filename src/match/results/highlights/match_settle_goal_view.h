#pragma once

#include "match/models/value_change_handler.h"
#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class MatchHighlightBarView;
class SettlementMatchTitleView;

/// The settlement's goal timeline: recorded goals, goals invented for a score that play never showed, and the goals
/// after a skip, in minute order, closed by the end bar.
class REFLECT PATCHED MatchSettleGoalView final : public Engine::Behaviour {
public:
    /// The content of the scroll view: the rows' and the end bar's parent.
    Ref<Engine::RectTransform> scrollRectTrans;
    Ref<Engine::UI::Text> tip;
    Ref<Engine::SceneObject> buttons;
    Ref<SettlementMatchTitleView> title;
    Ref<Engine::SceneObject> endGo;
    Ref<Engine::SceneObject> addTimeGo;
    Ref<Engine::SceneObject> penaltyGo;
    // Template parts the code does not use.
    Ref<Engine::SceneObject> scroll;
    Ref<Engine::SceneObject> showHighlights;
    Ref<Engine::SceneObject> continueMatch;
    Ref<Engine::SceneObject> tipBoard;
    Ref<Engine::SceneObject> startGo;
    /// Told of the screen-recording switch by the settlement.
    ValueChangeHandler<bool> OnReplayKitSettingChanged;
    int scrollViewHeight = 290;
    int topDeltaY = 20;
    int highlightBarHeight = 76;
    int timeBarHeight = 33;
    int timeBarCount = 2;
    int simulatedGoalCount = 0;
    int skipGoalCount = 0;
    Action<> skipCallBack;
    List<Ref<Models::MatchHighlightInfo>> highlightsList;
    List<Ref<MatchHighlightBarView>> highlightViewList;

    void InitAllHighlightsView(const Action<>& callBack);
    void InitSkipView(const Action<>& callback);
    void InitRemainHighlightsView(const List<Ref<Models::MatchHighlightInfo>>& remainHighlights);

    // Steps.
    void SimulatedGoalInfoList();
    Ref<Engine::SceneObject> CreateInitHighlightBar(const Ref<Models::MatchHighlightInfo>& highlight,
                                                    int indexInViewDataList);
    void UpdateScrollRectPosition();
    void SetEndTimeBar();
    void OnGoalViewInitStateChanged(bool value);
    void SetAthleteHighlightTotalGoalCount();
    void UpdateHighlightGoalInfo(const Ref<Models::MatchHighlightInfo>& item);
    void SetHighlightMatchScore();
    void OnReplayKiUserSettingChanged(bool value);
    /// Destroys the rows of an earlier build; the start and end bars stay.
    void DestroyHighlightRows();

    // Routines.
    Engine::Routine TipsAnimation();
    Engine::Routine DisplayBeforeSkipHighlights(List<Ref<Models::MatchHighlightInfo>> highlights);
    Engine::Routine DisplayAfterSkipMatch(List<Ref<Models::MatchHighlightInfo>> remainHighlights);
    Engine::Routine UpdateScrollAnchoredPosition();

private:
    void Start() override;
    void OnDestroy() override;
};

}
