/*
 * Builds the goal timeline in one pass: old rows are destroyed, the goals are gathered, the
 * content is sized for them, and a row is created per goal before the end bar closes the list.
 * When the recorded goals fall short of the final score, invented ones are added, spread over the
 * match and sorted by minute. highlightsList holds the goals and highlightViewList the bars that
 * show them: totals and running scores are computed over the first, state changes are sent to the
 * second. The skip sequence drives the same steps from its routines.
 */
#include "match/results/highlights/match_settle_goal_view.h"

#include "match/hud/fight_menu_manager.h"
#include "match/hud/prefab_cache.h"
#include "match/results/highlights/match_highlight_bar_view.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/highlights/match_highlight_item_view.h"
#include "match/results/settlement/results_helpers.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "platform/engine/canvas/rect_transform.h"

#include <algorithm>
#include <random>

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Models::MatchHighlightInfo;

namespace {

constexpr float ContentWidth = 748;

// The end bar's text by MatchConstants::MatchTime; none leaves the template's.
std::optional<std::string> EndText(int matchTime) {
    switch (static_cast<MatchConstants::MatchTime>(matchTime)) {
    case MatchConstants::MatchTime::BOTH:
        return "150'";
    case MatchConstants::MatchTime::NEITHER:
        return "90'";
    case MatchConstants::MatchTime::ONLY_PENALTY_KICK:
    case MatchConstants::MatchTime::ONLY_OVERTIME:
        return "120'";
    default:
        return std::nullopt;
    }
}

// Slot k of `count` over the first `begin` minutes, both bounds truncated.
std::pair<float, float> Slot(int k, int begin, int count) {
    // With 90 minutes and 4 slots the bounds are 1-22, 23-45, 46-67 and 68-90, without gap or
    // overlap. `count` must not be 0.
    const int first = k * begin / count + 1;
    const int last = (k + 1) * begin / count;
    return {static_cast<float>(first), static_cast<float>(last)};
}

}

void MatchSettleGoalView::Start() {
    PATCHABLE();
    OnReplayKitSettingChanged += ValueChangeHandler<bool>(this, &MatchSettleGoalView::OnReplayKiUserSettingChanged);
}

void MatchSettleGoalView::OnDestroy() {
    PATCHABLE();
    // Has to name the same object and method that Start added.
    OnReplayKitSettingChanged -= ValueChangeHandler<bool>(this, &MatchSettleGoalView::OnReplayKiUserSettingChanged);
}

void MatchSettleGoalView::DestroyHighlightRows() {
    PATCHABLE();
    if (!scrollRectTrans)
        return;
    // Backwards, because detaching a child moves the ones after it down by one index.
    for (int i = scrollRectTrans->childCount() - 1; i >= 0; --i) {
        const Ref<Engine::SceneObject> child = scrollRectTrans->GetChild(i)->sceneObject();
        if (!child->GetComponent<MatchHighlightItemView>())
            continue;
        // Out of the content at once, so that the new rows count alone.
        child->transform()->SetParent(nullptr, false);
        GameUtil::Destroy(child);
    }
}

void MatchSettleGoalView::SimulatedGoalInfoList() {
    PATCHABLE();
    highlightsList = List<Ref<MatchHighlightInfo>>();
    simulatedGoalCount = 0;
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (root)
        if (const List<Ref<MatchHighlightInfo>> records = root->GetRecordHighlightsInfo())
            for (const Ref<MatchHighlightInfo>& record : records)
                highlightsList.Add(record);
    const Ref<Models::MatchInfoModel> model = Model();
    // Nothing is invented in this case: the list holds the records alone, in the order they came,
    // and totals are left to a later step.
    if (!model || model->NoNeedSimulateHighlightInfo())
        return;
    const int p = model->PlayerScore();
    const int o = model->OpponentScore();
    // Take a score of 3-1 with one recorded goal of the user's side: s = 3 and rp = 1, so slots 0
    // and 1 go to that side and slot 2 to the opponent. Over 90 minutes the slots are 1-30, 31-60
    // and 61-90, and the goals fall in minutes 26, 56 and 86.
    const int s = p + o - highlightsList.Count();
    simulatedGoalCount = s;
    if (s > 0) {
        int rp = 0;
        for (const Ref<MatchHighlightInfo>& entry : highlightsList)
            rp += entry->isPlayer ? 1 : 0;
        const int ro = highlightsList.Count() - rp;
        const int begin = model->GetMatchBeginTime();
        const Ref<Models::MatchBaseInfo> info = model->MatchBaseInfo();
        // Seeded from the match, so that building the list again from the same records and
        // athletes draws the same scorers.
        std::minstd_rand generator(static_cast<uint32_t>(info ? info->RandSeed() : 0));
        const auto draw = [&] { return static_cast<int>(generator() & 0x7fffffff); };
        const auto add = [&](const Ref<Models::Team>& team, bool isPlayer, int slot) {
            const auto [from, to] = Slot(slot, begin, s);
            const Ref<MatchHighlightInfo> entry = New<MatchHighlightInfo>(team, isPlayer, from, to, draw());
            // Called before the entry is listed, so it raises the totals of the scorer's earlier
            // entries only; the new one's 0 is levelled by SetAthleteHighlightTotalGoalCount.
            UpdateHighlightGoalInfo(entry);
            highlightsList.Add(entry);
        };
        for (int k = 0; k < p - rp; ++k)
            add(model->PlayerTeam(), true, k);
        for (int j = 0; j < o - ro; ++j)
            add(model->OpponentTeam(), false, p - rp + j);
        std::vector<Ref<MatchHighlightInfo>> sorted;
        for (const Ref<MatchHighlightInfo>& entry : highlightsList)
            sorted.push_back(entry);
        // Stable, so goals in the same minute keep the order records, user's side, opponent. The
        // running score is counted in list order and needs this sort first.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a->goalTime < b->goalTime; });
        highlightsList = List<Ref<MatchHighlightInfo>>();
        for (const Ref<MatchHighlightInfo>& entry : sorted)
            highlightsList.Add(entry);
    }
    SetAthleteHighlightTotalGoalCount();
}

void MatchSettleGoalView::InitAllHighlightsView(const Action<>& callBack) {
    PATCHABLE(callBack);
    DestroyHighlightRows();
    highlightViewList = List<Ref<MatchHighlightBarView>>();
    // Kept before the build, because SetEndTimeBar calls it.
    skipCallBack = callBack;
    Show(tip, false);
    Show(buttons, true);
    SimulatedGoalInfoList();
    const int n = highlightsList.Count();
    // With the default sizes 5 goals give 20 + 5 * 76 + 33 * 2 = 466. Set before the rows, since
    // UpdateScrollRectPosition compares this height.
    if (scrollRectTrans)
        scrollRectTrans->sizeDelta(
            {ContentWidth, static_cast<float>(topDeltaY + n * highlightBarHeight + timeBarHeight * timeBarCount)});
    for (int i = 0; i < n; ++i) {
        CreateInitHighlightBar(highlightsList[i], i);
        UpdateScrollRectPosition();
    }
    SetEndTimeBar();
    if (endGo)
        if (const Ref<Engine::RectTransform> end = Cast<Engine::RectTransform>(endGo->transform()))
            end->anchoredPosition3D({0, 0, 0});
    OnGoalViewInitStateChanged(true);
    // SimulatedGoalInfoList returns before this step when nothing is to be invented, so it is made
    // here for the recorded goals too.
    SetAthleteHighlightTotalGoalCount();
}

Ref<Engine::SceneObject> MatchSettleGoalView::CreateInitHighlightBar(const Ref<MatchHighlightInfo>& highlight,
                                                                     int indexInViewDataList) {
    PATCHABLE(highlight, indexInViewDataList);
    const Ref<Engine::EngineObject> original = PrefabCache::HighlightItem;
    if (!original || !scrollRectTrans || !highlight) {
        Log::Error("MatchSettleGoalView: no row template or content for a goal");
        return nullptr;
    }
    Ref<Engine::SceneObject> row =
        TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original, scrollRectTrans, true));
    if (!row)
        return nullptr;
    row->transform()->localScale({1, 1, 1});
    if (const Ref<Engine::RectTransform> rect = Cast<Engine::RectTransform>(row->transform()))
        rect->anchoredPosition3D({0, 0, 0});
    highlight->recordIndex = indexInViewDataList - simulatedGoalCount;
    const Ref<MatchHighlightItemView> item = row->GetComponent<MatchHighlightItemView>();
    const Ref<MatchHighlightBarView> bar = item ? item->InitView(highlight, indexInViewDataList) : nullptr;
    // A new bar starts with false; the true sent once the list is complete reaches only the bars
    // kept in highlightViewList.
    if (bar) {
        bar->OnGoalViewInitStateChanged(false);
        highlightViewList.Add(bar);
    }
    return row;
}

void MatchSettleGoalView::UpdateScrollRectPosition() {
    PATCHABLE();
    // With the default sizes 2 goals give 238 and stay put, while 3 give 314 and exceed the 290 of
    // the view.
    if (scrollRectTrans && scrollRectTrans->sizeDelta().y > static_cast<float>(scrollViewHeight))
        StartRoutine(UpdateScrollAnchoredPosition());
}

void MatchSettleGoalView::SetEndTimeBar() {
    PATCHABLE();
    if (skipCallBack)
        skipCallBack();
    if (endGo) {
        Show(endGo, true);
        // New rows go under the same parent, so the bar has to be moved behind them on each build.
        endGo->transform()->SetAsLastSibling();
        const Ref<Models::MatchBaseInfo> info = BaseInfo();
        if (const std::optional<std::string> text = EndText(info ? info->MatchTime() : 0))
            if (const Ref<MatchHighlightBarView> bar = endGo->GetComponent<MatchHighlightBarView>())
                SetText(bar->goalTime, *text);
    }
    UpdateScrollRectPosition();
}

void MatchSettleGoalView::OnGoalViewInitStateChanged(bool value) {
    PATCHABLE(value);
    if (highlightViewList)
        for (const Ref<MatchHighlightBarView>& bar : highlightViewList)
            bar->OnGoalViewInitStateChanged(value);
}

void MatchSettleGoalView::SetAthleteHighlightTotalGoalCount() {
    PATCHABLE();
    for (const Ref<MatchHighlightInfo>& entry : highlightsList) {
        // An athlete's entries can hold different totals, such as 2 on a record and 0 on an
        // invented goal; all get the largest. Raising one during the walk does not change that
        // maximum for the rest.
        int most = entry->totalGoalCount;
        for (const Ref<MatchHighlightInfo>& other : highlightsList)
            if (other->athleteId == entry->athleteId)
                most = std::max(most, other->totalGoalCount);
        entry->UpdateTotalGoalCount(most);
    }
    SetHighlightMatchScore();
}

void MatchSettleGoalView::UpdateHighlightGoalInfo(const Ref<MatchHighlightInfo>& item) {
    PATCHABLE(item);
    for (const Ref<MatchHighlightInfo>& entry : highlightsList)
        if (entry->athleteId == item->athleteId)
            entry->UpdateTotalGoalCount(entry->totalGoalCount + 1);
}

void MatchSettleGoalView::SetHighlightMatchScore() {
    PATCHABLE();
    int left = 0;
    int right = 0;
    // Goals by left, right and left again give "1 - 0", "1 - 1" and "2 - 1".
    for (const Ref<MatchHighlightInfo>& entry : highlightsList) {
        (entry->isPlayer ? left : right) += 1;
        entry->SetMatchScore(left, right);
    }
}

void MatchSettleGoalView::OnReplayKiUserSettingChanged(bool value) {
    PATCHABLE(value);
    if (highlightViewList)
        for (const Ref<MatchHighlightBarView>& bar : highlightViewList)
            bar->OnReplayKitSettingChanged(value);
}

}
