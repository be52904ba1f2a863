/*
 * Drives a score bar through slide-in, a two-second hold and slide-out, and fills it with teams,
 * goal rows and highlight texts. The animator's end events come back through OnAnimationEnd: the
 * end of the slide-in starts the hold, and the end of the slide-out switches the bar off. Goal
 * rows live in a pool that grows with the goal count, and a routine places them one after another
 * on the home or away side. While isPlayHighlight is set the slide-out is held back, so
 * OnEndPlayHighlight takes the bar down itself.
 */
#include "match/hud/score/score_bar_goal.h"

#include "foundation/language/language_converter.h"
#include "match/hud/animation_event_listener.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/score/player_goal_info_view.h"
#include "match/models/match_info_model.h"
#include "match/results/highlights/match_highlight_info.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/numbers.h"
#include "resources/res_manager.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Models::MatchInfoModel;
using Models::Team;

namespace {

Engine::Color KitColour(const Ref<Team>& team) {
    // Falls back to white when the team or its shirt is missing, so a reused row does not keep the
    // colour of the other side.
    return team && team->CurrentUseShirt() ? team->CurrentUseShirt()->MaskRedChannel() : Engine::Color::white();
}

}

std::string ScoreBarGoal::FormatTimeForPanel(float time) {
    PATCHABLE(time);
    // The fraction is dropped, not rounded, and short numbers are padded: 5.9 gives 05' and 67.8
    // gives 67'.
    return fmt::format("{:02}'", Truncate(time));
}

std::string ScoreBarGoal::HonorText(int goalCount) {
    PATCHABLE_STATIC(goalCount);
    // Below 6 the count is part of the key, so 3 looks up settle_goal3. From 6 on one text takes
    // the count as its argument, so 8 looks up settle_goal6 with "8".
    const std::string text =
        goalCount < 6 ? LanguageConverter::GetLangValue("settle_goal" + std::to_string(goalCount))
                      : LanguageConverter::GetLangValue("settle_goal6", Array<std::string>{std::to_string(goalCount)});
    // The text found may itself be a key.
    return LanguageConverter::GetLangValue(text);
}

void ScoreBarGoal::OnEnable() {
    PATCHABLE();
    // The bar is shown in the middle of a frame and starts only in the next one, but its animator plays in this one:
    // after a frame longer than the slide-in, the slide-in's end comes in that first step, and a listener without
    // its sender would lose it, and with it the slide-out, and the bar would stay up for the rest of the match.
    AnimationEventListener::OfferSender(animator, this);
}

void ScoreBarGoal::Start() {
    PATCHABLE();
    AnimationEventListener::OfferSender(animator, this);
}

void ScoreBarGoal::OnDisable() {
    PATCHABLE();
    // The rows stay in the pool for the next showing. Stopping the routines also ends a layout
    // still under way and a slide-out still waiting.
    for (const Ref<Engine::SceneObject>& row : infoBarPool)
        Show(row, false);
    StopAllRoutines();
}

void ScoreBarGoal::InitPrematchInfo() {
    PATCHABLE();
    BuildTeamView();
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    SetText(match, model->GetMatchTypeName().value_or(""));
    SetText(court, model->GetStadiumName().value_or(""));
}

void ScoreBarGoal::BuildTeamView() {
    PATCHABLE();
    if (isBuildTeamView)
        return;
    // Set before the teams are read, so the first call settles the header for good: call it once
    // the teams and their shirts are known.
    isBuildTeamView = true;
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    const auto build = [](const Ref<Team>& team, const Ref<Engine::UI::Text>& name, const Ref<Engine::UI::Image>& logo,
                          const Ref<Engine::UI::Image>& sign) {
        if (!team)
            return;
        SetText(name, team->TeamName().value_or(""));
        if (logo)
            logo->overrideSprite(team->GetTeamLogo());
        SetColor(sign, KitColour(team));
    };
    build(model->PlayerTeam(), homeTeamName, homeTeamLogo, homeSignImg);
    build(model->OpponentTeam(), awayTeamName, awayTeamLogo, awaySignImg);
}

void ScoreBarGoal::Init(const std::string& score, const List<MatchHighlightsInfo>& dataList) {
    PATCHABLE(score, dataList);
    BuildTeamView();
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    // In automatic play or speed-up the goal panel is left as it was, neither filled nor hidden.
    if (!model->IsAuto() && !model->IsAccelerate())
        BuildShootInfo(dataList);
}

void ScoreBarGoal::BuildShootInfo(const List<MatchHighlightsInfo>& dataList) {
    PATCHABLE(dataList);
    if (!dataList || dataList.Count() == 0) {
        for (const Ref<Engine::SceneObject>& row : infoBarPool)
            Show(row, false);
        Show(shootInfoPanel, false);
        return;
    }
    Show(shootInfoPanel, true);
    // The pool grows and is never trimmed: with 3 rows made and 5 goals to show, 2 more are
    // instantiated. New rows stay off until the layout reaches them.
    if (infoBarPool.Count() < dataList.Count()) {
        const auto rowTemplate = ResManager::LoadRes(GoalRowPath, TypeOf<Engine::SceneObject>());
        if (!rowTemplate)
            WarnOnce(std::string("The goal list has no row template ") + GoalRowPath);
        while (rowTemplate && infoBarPool.Count() < dataList.Count()) {
            const auto row = Cast<Engine::SceneObject>(Engine::EngineObject::Instantiate(rowTemplate));
            // Without this exit a failed copy would leave the pool size unchanged and the loop
            // would not end. The layout skips goals that have no row.
            if (!row)
                break;
            infoBarPool.Add(row);
            row->SetActive(false);
        }
    }
    // The layout is a routine of this bar, so it needs the bar and its parents active. It is not
    // put off until later: a bar hidden now needs another call once it is shown.
    if (sceneObject()->activeInHierarchy())
        StartRoutine(InitShootInfo(dataList));
}

Engine::Routine ScoreBarGoal::InitShootInfo(List<MatchHighlightsInfo> dataList) {
    PATCHABLE(dataList);
    return LayOutGoals(Weak<ScoreBarGoal>(this), dataList);
}

// Static, with its parameters by value, because the body goes on after the caller has returned:
// the handle and the list live in the routine's own frame, and no bare pointer to the bar is kept
// across a wait.
Engine::Routine ScoreBarGoal::LayOutGoals(Weak<ScoreBarGoal> bar, List<MatchHighlightsInfo> dataList) {
    int homeDataCount = 0;
    int awayDataCount = 0;
    // Both totals are needed before the first row is placed, since the last row of a side is
    // recognised by comparing with its total.
    for (const MatchHighlightsInfo& info : dataList)
        ++(info.isPlayer ? homeDataCount : awayDataCount);
    for (int i = dataList.Count() - 1; i >= 0; --i) {
        Ref<ScoreBarGoal> self = bar.Lock();
        if (!self)
            co_return;
        if (i >= self->infoBarPool.Count())
            continue;
        const Ref<Engine::SceneObject> row = self->infoBarPool[i];
        if (!row || !row->GetComponent<PlayerGoalInfoView>())
            continue;
        // The strong reference is dropped for the wait, so a pending layout does not keep the bar
        // alive. Afterwards the bar and the row are checked again, as either may have gone
        // meanwhile.
        self = nullptr;
        co_yield New<Engine::WaitForSeconds>(0.1f);
        self = bar.Lock();
        if (!self || !row)
            co_return;
        // A copy: activating the row runs its components, and the list is shared with scripts.
        const MatchHighlightsInfo info = dataList[i]; // NOLINT(performance-unnecessary-copy-initialization)
        const Ref<Engine::Transform> side = info.isPlayer ? self->homeTrans : self->awayTrans;
        // The row is moved while off, so its components are enabled at the new place. A pooled row
        // may come from the other side, hence the reset of its local position and scale.
        row->SetActive(false);
        const Ref<Engine::Transform> place = row->transform();
        place->SetParent(side, false);
        place->localPosition(Engine::Vector3(0, 0, 0));
        place->localScale(Engine::Vector3(1, 1, 1));
        row->SetActive(true);
        const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
        const Engine::Color signColor = KitColour(info.isPlayer ? model->PlayerTeam() : model->OpponentTeam());
        // Read after SetParent, so the count includes this row. On a side that starts empty with 3
        // goals, n runs 1, 2, 3: the first row gets the top mark, the second none, and the third
        // the bottom one.
        const int n = side ? side->childCount() : 0;
        const int total = info.isPlayer ? homeDataCount : awayDataCount;
        if (const auto view = row->GetComponent<PlayerGoalInfoView>())
            view->Init(info.goalScorerName, self->FormatTimeForPanel(info.goalTime), n < 2 || n >= total, signColor, n);
    }
}

void ScoreBarGoal::OnStartPlayHighlight() {
    PATCHABLE();
    // Set ahead of the lookup, so the bar stays up for the highlight even when there is no
    // playback entry to fill the texts from.
    isPlayHighlight = true;
    Show(recordInfo, true);
    const Ref<MatchUI> facade = MatchUI::GetInstance();
    const Ref<Models::MatchHighlightInfo> row = facade ? facade->CurrentPlaybackInfo() : nullptr;
    if (!row)
        return;
    SetText(goalInfo, row->playerDisplayName.value_or(""));
    SetText(honor, HonorText(row->totalGoalCount));
    SetText(goalTime, std::to_string(row->goalTime) + "'");
}

void ScoreBarGoal::OnEndPlayHighlight() {
    PATCHABLE();
    isPlayHighlight = false;
    Show(recordInfo, false);
    // The slide-out may have come due during the highlight and been skipped, and nothing would
    // repeat it, so the bar is switched off directly.
    sceneObject()->SetActive(false);
}

void ScoreBarGoal::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
    // Other animation types are ignored. Switching off here leads to OnDisable, which clears the
    // rows for the next goal.
    if (animType == static_cast<int>(UIAnimMoveType::MOVE_OUT))
        sceneObject()->SetActive(false);
    else if (animType == static_cast<int>(UIAnimMoveType::MOVE_IN))
        PlayMoveOutAnimation();
}

void ScoreBarGoal::PlayMoveOutAnimation() {
    PATCHABLE();
    StartRoutine(SlideOutLater(Weak<ScoreBarGoal>(this)));
}

Engine::Routine ScoreBarGoal::SlideOutLater(Weak<ScoreBarGoal> bar) {
    co_yield New<Engine::WaitForSeconds>(2);
    const Ref<ScoreBarGoal> self = bar.Lock();
    // The flag is read after the wait, not before it, so a highlight that begins within the two
    // seconds still keeps the bar up.
    if (self && !self->isPlayHighlight && self->animator)
        self->animator->Play(self->moveOutAnimName, 0);
}

void ScoreBarGoal::PlayMoveInAnimation() {
    PATCHABLE();
    if (animator)
        animator->Play(moveInAnimName, 0);
}

void ScoreBarGoal::EndAnimation() {
    PATCHABLE();
    sceneObject()->SetActive(false);
}

}
