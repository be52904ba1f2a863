/*
 * Introduces a training stage and stops play while the page is up. InitView fills the texts, and
 * SetActive(true) freezes the match clock and sets the time scale to 0. The continue button plays
 * the closing animation, and its end calls SetActive(false), which releases both and hides the
 * page.
 */
#include "match/results/training/training_camp_stage_page_view.h"

#include "app/binding/lua_table.h"
#include "match/host/clock/time_line.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

// As the training camp has always resumed: not the clock's default of 1.2.
constexpr float ResumedTimeScale = 1.25f;

// The record gives a translation key and the translation table gives the text for it. A missing
// table or record gives an empty string, which clears the label.
std::string Translated(const Ref<Vesper::LuaTable>& translation, const Ref<Vesper::LuaTable>& record, const char* key) {
    return translation && record ? translation->Get<std::string>(record->Get<std::string>(key)) : std::string();
}

}

void TrainingCampStagePageView::Start() {
    PATCHABLE();
    if (continueBtn)
        continueBtn->onClick->AddListener(Action<>(this, &TrainingCampStagePageView::PlayMoveOutAnim));
}

void TrainingCampStagePageView::InitView(const Ref<Vesper::LuaTable>& nowStageData,
                                         const Ref<Vesper::LuaTable>& translationTable) {
    PATCHABLE(nowStageData, translationTable);
    this->nowStageData = nowStageData;
    this->translationTable = translationTable;
    BuildView();
}

void TrainingCampStagePageView::BuildView() {
    PATCHABLE();
    SetText(title, Translated(translationTable, nowStageData, "t_name"));
    SetText(target, Translated(translationTable, nowStageData, "t_target"));
    SetText(trainingContent, Translated(translationTable, nowStageData, "t_desc"));
    // The page is reused from stage to stage, and PlayMoveOutAnim left the button disabled, so it
    // has to be enabled again here.
    if (continueBtn)
        continueBtn->interactable(true);
}

void TrainingCampStagePageView::SetActive(bool isActived) {
    PATCHABLE(isActived);
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    // The match clock and the engine's time scale are two separate brakes; both are set when
    // showing and both released when hiding.
    if (isActived) {
        if (clock)
            clock->TLFreeze();
        Engine::Time::timeScale(0);
    } else {
        if (clock)
            clock->TLUnfreeze();
        Engine::Time::timeScale(ResumedTimeScale);
    }
    Results::Show(sceneObject(), isActived);
}

// Play is still stopped while this animation runs, since the clock and the time scale are released
// only in OnAnimationEnd.
void TrainingCampStagePageView::PlayMoveOutAnim() {
    PATCHABLE();
    if (animator)
        animator->Play("MoveOut");
    // Prevents a second click from restarting the closing animation.
    if (continueBtn)
        continueBtn->interactable(false);
}

// The animation type is ignored: an event from any animation hides the page and lets play go on.
void TrainingCampStagePageView::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
    SetActive(false);
}

}
