#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// One entry of a condition's list: an athlete's portrait and name, or the targeted skill.
class REFLECT PATCHED QuestConditionItemView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Image> Icon;
    Ref<Engine::UI::Text> Name;
};

}
