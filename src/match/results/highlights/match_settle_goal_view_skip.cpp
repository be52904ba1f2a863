/*
 * Runs the timeline of a skipped match as routines: the goals known at the skip are listed while
 * the end of the tip's text is animated, and the goals handed over later are added one by one
 * before the end bar. InitSkipView has to come first, as it sets the counts by which the later
 * step tells new goals from listed ones. Each member hands `this` to a free routine as a Ref held
 * by value, so the view stays referenced while the routine is suspended.
 */
#include "match/results/highlights/match_settle_goal_view.h"

#include "match/results/highlights/match_highlight_info.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/strings.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Models::MatchHighlightInfo;

namespace {

constexpr float SkipContentWidth = 692;
constexpr float TipStepSeconds = 0.5f;
constexpr float LateGoalSeconds = 0.4f;

bool IsShown(const Ref<Engine::UI::Text>& text) {
    return text && text->sceneObject()->activeInHierarchy();
}

// The text without its last three, two and one characters, and whole; counted in characters as scripts count them, not
// bytes.
std::vector<std::string> TipVariants(const std::string& text) {
    // Needs three characters or more, which TipsAnimationSteps waits for. "Wait..." gives "Wait",
    // "Wait.", "Wait.." and "Wait...".
    const std::u16string wide = Strings::ToUtf16(text);
    std::vector<std::string> variants;
    for (size_t cut = 3; cut > 0; --cut)
        variants.push_back(Strings::FromUtf16(wide.substr(0, wide.size() - cut)));
    variants.push_back(text);
    return variants;
}

}

void MatchSettleGoalView::InitSkipView(const Action<>& callback) {
    PATCHABLE(callback);
    DestroyHighlightRows();
    skipCallBack = callback;
    Show(tip, true);
    Show(buttons, false);
    highlightViewList = List<Ref<MatchHighlightBarView>>();
    OnGoalViewInitStateChanged(false);
    StartRoutine(TipsAnimation());
    SimulatedGoalInfoList();
    // Taken before any late goal arrives; DisplayAfterSkipMatchSteps compares against it.
    skipGoalCount = highlightsList.Count();
    if (skipGoalCount > 0)
        StartRoutine(DisplayBeforeSkipHighlights(highlightsList));
}

void MatchSettleGoalView::InitRemainHighlightsView(const List<Ref<MatchHighlightInfo>>& remainHighlights) {
    PATCHABLE(remainHighlights);
    // With nothing to add, the end bar and the buttons come at once, without a routine.
    if (!remainHighlights || remainHighlights.Count() == 0) {
        Show(tip, false);
        SetEndTimeBar();
        Show(buttons, true);
        OnGoalViewInitStateChanged(true);
        return;
    }
    Show(buttons, false);
    StartRoutine(DisplayAfterSkipMatch(remainHighlights));
}

namespace {

Engine::Routine TipsAnimationSteps(Ref<MatchSettleGoalView> self) {
    // The tip may not have its text yet; hiding it ends the wait.
    while (IsShown(self->tip) && Strings::ToUtf16(self->tip->text()).size() < 3)
        co_yield nullptr;
    if (!IsShown(self->tip))
        co_return;
    const std::string text = self->tip->text();
    const std::vector<std::string> variants = TipVariants(text);
    for (size_t next = 0; IsShown(self->tip); next = (next + 1) % variants.size()) {
        self->tip->text(variants[next]);
        // Real seconds: a skipped match ends at a time scale near 0.
        co_yield New<Engine::WaitForSecondsRealtime>(TipStepSeconds);
    }
    // Puts the whole text back, as the loop can stop on a shortened one and the next run would
    // take that as its full text.
    if (self->tip)
        self->tip->text(text);
}

}

Engine::Routine MatchSettleGoalView::TipsAnimation() {
    PATCHABLE();
    return TipsAnimationSteps(this);
}

namespace {

Engine::Routine DisplayBeforeSkipHighlightsSteps(Ref<MatchSettleGoalView> self, List<Ref<MatchHighlightInfo>> entries) {
    const int n = entries.Count();
    if (self->scrollRectTrans)
        self->scrollRectTrans->sizeDelta(
            {SkipContentWidth, static_cast<float>(self->topDeltaY + n * self->highlightBarHeight +
                                                  self->timeBarHeight * self->timeBarCount)});
    for (int i = 0; i < n; ++i) {
        self->CreateInitHighlightBar(entries[i], i);
        co_yield New<Engine::WaitForEndOfFrame>();
        self->UpdateScrollRectPosition();
    }
}

}

Engine::Routine MatchSettleGoalView::DisplayBeforeSkipHighlights(List<Ref<MatchHighlightInfo>> highlights) {
    PATCHABLE(highlights);
    return DisplayBeforeSkipHighlightsSteps(this, highlights);
}

namespace {

Engine::Routine DisplayAfterSkipMatchSteps(Ref<MatchSettleGoalView> self, List<Ref<MatchHighlightInfo>> remain) {
    Show(self->tip, false);
    co_yield New<Engine::WaitForEndOfFrame>();
    for (int i = 0; i < remain.Count(); ++i) {
        // Passes over the recorded goals already listed at the skip, which lead `remain`. With 4
        // goals at the skip, 3 of them invented, i = 0 gives 3 < 4 and is passed over, and i = 1
        // is the first new row.
        if (i + self->simulatedGoalCount < self->skipGoalCount)
            continue;
        self->CreateInitHighlightBar(remain[i], i);
        self->UpdateHighlightGoalInfo(remain[i]);
        if (self->title)
            self->title->InitView(self->title->matchTime ? self->title->matchTime->text() : "", true);
        // Real seconds here too, so the rows keep their pace at a time scale near 0.
        co_yield New<Engine::WaitForSecondsRealtime>(LateGoalSeconds);
        self->UpdateScrollRectPosition();
    }
    self->SetAthleteHighlightTotalGoalCount();
    // Calls skipCallBack as well, so that runs after the last late goal has its row and before the
    // buttons return.
    self->SetEndTimeBar();
    co_yield New<Engine::WaitForEndOfFrame>();
    Show(self->buttons, true);
    self->OnGoalViewInitStateChanged(true);
}

}

Engine::Routine MatchSettleGoalView::DisplayAfterSkipMatch(List<Ref<MatchHighlightInfo>> remainHighlights) {
    PATCHABLE(remainHighlights);
    return DisplayAfterSkipMatchSteps(this, remainHighlights);
}

namespace {

Engine::Routine UpdateScrollAnchoredPositionSteps(Ref<MatchSettleGoalView> self) {
    co_yield New<Engine::WaitForEndOfFrame>();
    // A height of 466 in a view of 290 gives 176, the part that does not fit.
    // UpdateScrollRectPosition starts this only for content taller than the view, so the offset is
    // above 0.
    if (const Ref<Engine::RectTransform> content = self->scrollRectTrans)
        content->anchoredPosition3D({0, content->sizeDelta().y - static_cast<float>(self->scrollViewHeight), 0});
}

}

Engine::Routine MatchSettleGoalView::UpdateScrollAnchoredPosition() {
    PATCHABLE();
    return UpdateScrollAnchoredPositionSteps(this);
}

}
