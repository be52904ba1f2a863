#pragma once

#include "match/results/settlement/results_forward.h"
#include "platform/engine/maths/color.h"

namespace qx::CoreGame::UI::Views {

/// One condition in the quest and challenge results: a golden or silver star and the final count of the target.
class REFLECT PATCHED SettlementQuestConditionView final : public Engine::Behaviour {
public:
    Ref<Engine::Transform> goldenStar;
    Ref<Engine::Transform> silverStar;
    /// Carries the progress line's text.
    Ref<Engine::Transform> conditionText;
    Ref<Engine::UI::Text> conditionTitle;
    Engine::Color satisfiedColor{0.92156863f, 0.75686276f, 0.3882353f, 1};
    Engine::Color notSatisfiedColor{1, 1, 1, 1};

    void Init(const Ref<Models::QuestCondition>& condition);
    void BuildConditionTextContentString(const std::string& conditionTextContent, int count, int targetCount);
    void SetIsSatisfied(bool isSatisfied);
    void InitTolvConditionView(const Ref<Models::QuestCondition>& condition);

private:
    std::string stringBuilder;
};

}
