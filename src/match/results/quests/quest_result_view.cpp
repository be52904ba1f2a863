/*
 * Presents a passed stage: writes the earned star count into the result line, sets each star
 * golden or empty, then starts a routine that reveals them in turn. The number of effective stars
 * comes from the stage conditions and is 0 without them.
 */
#include "match/results/quests/quest_result_view.h"

#include "foundation/language/language_converter.h"
#include "match/models/quests/quest_conditions.h"
#include "match/results/quests/quest_result_big_star_view.h"
#include "match/results/settlement/results_helpers.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/strings.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;

namespace {

constexpr float RevealSeconds = 0.2f;

int EffectStars() {
    const Ref<Models::QuestConditions> conditions = StageConditions();
    return conditions ? conditions->GetEffectStarNum() : 0;
}

// The star array starts out as nullptr, so its length is read through this check.
int StarCount(const Array<Ref<QuestResultBigStarView>>& stars) {
    return stars ? stars.Length() : 0;
}

}

void QuestResultView::ShowSuccessResult() {
    PATCHABLE();
    const Ref<Models::QuestConditions> conditions = StageConditions();
    const int n = EffectStars();
    if (ResultText)
        if (const Ref<Engine::UI::Text> text = ResultText->GetComponent<Engine::UI::Text>()) {
            // The language tables count their placeholders from 1; {0} stays empty.
            const std::string format = LanguageConverter::GetLangValue("num_star_pass_settlement");
            text->text(Strings::Replace(Strings::Replace(format, "{1}", std::to_string(n)), "{0}", ""));
        }
    const int conditionCount = conditions ? conditions->Conditions().Length() : 0;
    // A stage with more conditions than stars sets the first ones.
    for (int i = 0; i < std::min(conditionCount, StarCount(QuestResultBigStarViews)); ++i)
        if (const Ref<QuestResultBigStarView>& star = QuestResultBigStarViews[i])
            star->SetStarState(i < n);
    StartRoutine(PlayStarAnimator());
}

namespace {

// A free coroutine taking a Ref by value: its frame holds a reference to the view across each
// wait, where a member coroutine would keep only a raw this.
Engine::Routine PlayStarAnimatorSteps(Ref<QuestResultView> self) {
    const int n = EffectStars();
    const int count = StarCount(self->QuestResultBigStarViews);
    // Real seconds: the settlement may be shown at a time scale near 0.
    for (int i = 0; i < count; ++i) {
        const Ref<QuestResultBigStarView> star = self->QuestResultBigStarViews[i];
        if (star) {
            Show(star, true);
            if (i < n)
                star->PlayerStarShowAnimator();
        }
        // Waits after an empty slot too, so the rhythm stays even.
        co_yield New<Engine::WaitForSecondsRealtime>(RevealSeconds);
    }
}

}

Engine::Routine QuestResultView::PlayStarAnimator() {
    PATCHABLE();
    return PlayStarAnimatorSteps(this);
}

}
