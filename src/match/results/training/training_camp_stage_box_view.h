/*
 * Declares a stage box whose look is computed from two flags, with the title taken from the
 * stage's record and the translation table.
 */
#pragma once

#include "match/results/settlement/results_forward.h"
#include "platform/engine/maths/vector2.h"

namespace qx::CoreGame::UI::Views {

/// One stage box of the training camp: unreached, current or completed.
class REFLECT PATCHED TrainingCampStageBoxView final : public Engine::Behaviour {
public:
    Ref<Engine::RectTransform> rectTransform;
    Ref<Engine::UI::Text> title;
    Ref<Engine::SceneObject> completeState;
    Ref<Engine::SceneObject> unreachState;
    Ref<Engine::SceneObject> selectState;
    Ref<Engine::Animator> animator;
    // One-based stage number as text, used as the key into the training table.
    std::string nowStageID;
    Ref<Vesper::LuaTable> trainingBaseTable;
    Ref<Vesper::LuaTable> translationTable;
    // Looked up once in InitView, so a later change of nowStageID alone does not change the title.
    Ref<Vesper::LuaTable> nowStageData;
    // Shown only while isOpened is also true.
    bool isCompleted = false;
    bool isOpened = false;

    void InitView(const std::string& stageID, const Ref<Vesper::LuaTable>& trainingBaseTable,
                  const Ref<Vesper::LuaTable>& translationTable, bool isCompleted, bool isOpened);
    // Redraws title, colour and state objects from the stored fields. Code that writes the flags
    // directly must call it; the setters already do.
    void BuildView();
    void SetComplete(bool isCompleted);
    /// Closing also clears the completion.
    void SetOpen(bool isOpened);
    void PlayCompleteAnim();
    void PlayOpenAnim();
    void SetPosition(Engine::Vector2 position);
};

}
