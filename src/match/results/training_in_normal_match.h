#pragma once

#include "match/results/settlement/results_forward.h"
#include "platform/runtime/stored_property.h"

namespace qx::CoreGame::UI::Views {

/// Tutorial pages and tips inside an ordinary match.
class REFLECT PATCHED TrainingInNormalMatch final : public Engine::Behaviour {
public:
    static constexpr const char* CommentaryPagePath =
        "Assets/QuarrixRes/Game/UI/Scene/PlayerGuide/CommentaryPage.prefab";

    /// The page's script "InitView": (page table, show guide on close, dialog text, audio name, close callback,
    /// disable typewriter).
    using InitCommentaryPageView =
        Delegate<void(Ref<Vesper::LuaTable>, bool, std::string, std::string, Action<>, bool)>;

    Ref<Engine::SceneObject> operationTipsBox;
    Ref<Engine::UI::Text> operationTips;
    Ref<Engine::Transform> topOperationTipsParent;
    Ref<Engine::Transform> bottomOperationTipsParent;
    Ref<Vesper::LuaTable> translationTable;

    STORED_PROPERTY(bool, isClosedCommentaryPage);

    void InitView();
    void HideOperationTips();
    void OnCloseCommentaryPage();

private:
    void ShowCommentaryPage();

    bool clockReleased = false;
};

}
