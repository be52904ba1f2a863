#pragma once

#include "match/results/settlement/results_forward.h"
#include "platform/engine/maths/color.h"

namespace qx::CoreGame::UI::Views {

class QuestConditionItemView;

/// One row of the in-match quest panel: live progress, the satisfied look and, for conditions on athletes, a
/// foldable list of the user's athletes on the pitch that it targets.
class REFLECT PATCHED QuestConditionView final : public Engine::Behaviour {
public:
    Ref<Engine::SceneObject> conditionText;
    Ref<Engine::SceneObject> clearSign;
    Ref<Engine::SceneObject> perfectGo;
    Ref<Engine::UI::Text> perfectTxt;
    Ref<Engine::RuntimeAnimatorController> QuestConditionACStartWithGold;
    Ref<Engine::RuntimeAnimatorController> QuestConditionACStartWithSilver;
    Engine::Color satisfiedColor{0.921f, 0.757f, 0.388f, 1};
    Engine::Color dissatisfiedColor{1, 1, 1, 1};
    Ref<Engine::UI::Button> FoldButton;
    Ref<Engine::SceneObject> FoldArrow;
    Ref<Engine::SceneObject> DetailPanel;
    bool IsFolded = false;
    Ref<Engine::SceneObject> PlayersPanel;
    Ref<Engine::SceneObject> PlayerTemplate;
    Ref<Engine::SceneObject> NoPlayerPanel;
    Ref<Engine::UI::Text> NoPlayerText;
    Ref<QuestConditionItemView> SkillView;
    std::string conditionTextContent;
    int targetCount = 0;

    void Init(const Ref<Models::QuestCondition>& condition);
    void SetIsSatisfied(bool isSatisfied);
    void UpdateCount(int count);
    void InitTolvConditionView();
    void BuildConditionTextContentString(int count);
    void SetRuntimeAnimatorController(bool isSatisfied);
    void SetConditionTextColor(bool isSatisfied);
    void OnFoldToggle();
};

}
