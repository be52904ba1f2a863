#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class MatchSettleDataView;
class MatchSettleGoalView;
class SettlementMatchTitleView;

/// The normal end-of-match settlement: title, goal timeline and statistics behind two toggles, and the switch of the
/// highlights' screen recording.
class REFLECT PATCHED MatchSettlePanel final : public Engine::Behaviour {
public:
    Ref<SettlementMatchTitleView> title;
    Ref<MatchSettleGoalView> highlights;
    Ref<MatchSettleDataView> datas;
    Ref<Engine::UI::Toggle> datasToggle;
    Ref<Engine::UI::Toggle> highlightsToggle;
    Ref<Engine::SceneObject> replayKitSetting;
    Ref<Engine::UI::Toggle> replyKitToggle;
    Ref<Engine::SceneObject> replayKitWarning;
    /// The highlights button's images when goals were recorded (H) and when none was (N).
    Ref<Engine::SceneObject> BtnReplayKitImgH;
    Ref<Engine::SceneObject> BtnViewImgH;
    Ref<Engine::SceneObject> BtnReplayKitImgN;
    Ref<Engine::SceneObject> BtnViewImgN;
    // Template parts that the code does not use.
    Ref<Engine::SceneObject> toggleGroup;
    Ref<Engine::SceneObject> tips;
    Ref<Engine::SceneObject> buttons;
    Ref<Engine::SceneObject> allHighlights;
    Ref<Engine::SceneObject> gameContinue;

    void InitMatchOverHighlightView();
    void InitMatchOverDataView(const std::string& showTime);
    void InitSkipView(const std::string& showTime);
    void UpdateSkipView(const List<Ref<Models::MatchHighlightInfo>>& remainHighlights);
    /// The timeline's end: both toggles usable again.
    void OnHighlightsDisplayEnd();
    void OnDatasToggleChanged(bool isOn);
    void OnReplayKitSwitchState(bool value);
    void OnReplayKitSettingStateChanged(bool value);
    void SetHighlightButtonView(bool isReplayKitEnable);

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}
