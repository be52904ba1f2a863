#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

class QuestResultView;

/// The quest result block: passed with its stars, or failed.
class REFLECT PATCHED QuestPanelView final : public Engine::Behaviour {
public:
    Ref<QuestResultView> success;
    Ref<QuestResultView> fail;
    Ref<Engine::SceneObject> successBg;
    Ref<Engine::SceneObject> failBg;
    Ref<Engine::SceneObject> tolvResultGo;
    Ref<Engine::Animator> animator;

    void ShowQuestResult();

private:
    void Start() override;
};

}
