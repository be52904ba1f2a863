/*
 * Runs the timed presentation before a match: the team comparison, then the formations, then a
 * callback that hands over. PresentationSteps drives it and ends in StartPreMatchAnimation, or
 * early in StartMatchEvent when the match start type is MatchInfo; the skip button also leads to
 * StartMatchEvent. Start launches the first run and sets the presented flag, after which InitView
 * launches each further run. Team data is read from the match model when a step needs it, and
 * steps allow for a missing model or scene reference.
 */
#include "match/hud/pre_match_panels.h"

#include "app/binding/host_classes.h"
#include "app/binding/lua_function.h"
#include "app/binding/lua_table.h"
#include "app/components/lua_behaviour.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using HudView::ObjectOf;
using HudView::Show;
using Models::MatchInfoModel;

namespace {

void Play(const Ref<Animator>& animator, const std::string& state) {
    if (animator)
        animator->Play(state);
}

}

// The panels are switched before the null check, so a missing team still shows the power panel,
// with whatever its texts held before.
void TeamInfoItemView::InitView(const Ref<Models::Team>& data) {
    PATCHABLE(data);
    Show(ladderInfoPanel, false);
    Show(teamPowerPanel, true);
    if (!data)
        return;
    if (teamPower) {
        Show(teamPower->sceneObject(), true);
        teamPower->text(std::to_string(data->Power()));
    }
    const Ref<Sprite> logo = data->GetTeamLogo();
    if (teamLogo) {
        // A team without a logo hides the image, so the logo of a team shown earlier does not
        // stay; the name below is treated the same way.
        Show(teamLogo->sceneObject(), logo != nullptr);
        if (logo)
            teamLogo->sprite(logo);
    }
    const std::string name = data->TeamName().value_or("");
    if (teamName) {
        Show(teamName->sceneObject(), !name.empty());
        if (!name.empty())
            teamName->text(name);
    }
}

void PreMatchTeamMatchPanelView::Start() {
    PATCHABLE();
    InitView();
}

void PreMatchTeamMatchPanelView::InitView() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (!model)
        return;
    if (matchName)
        matchName->text(model->GetMatchTypeName().value_or(""));
    if (courtName)
        courtName->text(model->GetStadiumName().value_or(""));
    if (homeTeam)
        homeTeam->InitView(model->PlayerTeam());
    if (awayTeam)
        awayTeam->InitView(model->OpponentTeam());
}

// A missing model or team counts as power 0, so without a model the teams are even. Exactly one of
// the three signs is shown, and the animation follows the same comparison: 80 against 75 gives the
// advantage.
void PreMatchTeamMatchPanelView::InitPowerIndicator() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const int p = model && model->PlayerTeam() ? model->PlayerTeam()->Power() : 0;
    const int o = model && model->OpponentTeam() ? model->OpponentTeam()->Power() : 0;
    Show(advantage, p > o);
    Show(disadvantage, p < o);
    Show(even, p == o);
    Play(animator, p > o ? advantageAnimName : p < o ? disadvantageAnimName : evenAnimName);
}

void PreMatchPanelView::Start() {
    PATCHABLE();
    System::GC::Collect();
    RegisterEvent();
    // Before this point InitView only prepares the panel and leaves the launch to Start, so the
    // first showing does not run the presentation twice.
    presented = true;
    StartRoutine(FakeAnimation());
}

void PreMatchPanelView::InitView() {
    PATCHABLE();
    InitTeamMatchView();
    Show(buttonBox, false);
    // The component starts once; the panel shown again for a retried match would wait for ever on its comparison,
    // with the skip button hidden, so the presentation starts again.
    if (presented) {
        // The old run has to stop first, or two runs would show and hide the same panels in turn
        // and both reach a closing callback. The skip button is shown again because the last run
        // may have hidden it near its end.
        StopAllRoutines();
        Show(ObjectOf(skipButton), true);
        StartRoutine(FakeAnimation());
    }
}

void PreMatchPanelView::InitTeamMatchView() {
    PATCHABLE();
    Show(ObjectOf(teamMatchView), true);
}

void PreMatchPanelView::HideMatchInformation() {
    PATCHABLE();
    Show(ObjectOf(teamMatchView), false);
    Show(formationObj, true);
}

// Shared by both sides; the side is the key of the team's table in the initializer info, "player"
// or "opponent". The script is read from the formation on each showing and passed as the first
// argument, as Lua methods expect their self. Hiding does not call the script.
void PreMatchPanelView::SetFormationViewVisible(const Ref<SceneObject>& view, const Ref<LuaBehaviour>& formation,
                                                const char* side, bool isVisible) {
    Show(view, isVisible);
    if (!isVisible)
        return;
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<Vesper::LuaTable> description = model ? model->InitializerInfoTable() : nullptr;
    const Ref<Vesper::LuaTable> team = description ? description->Get<Vesper::LuaTable>(side) : nullptr;
    const Ref<Vesper::LuaTable> script = formation ? formation->lua() : nullptr;
    const Ref<Vesper::LuaFunction> initView = script ? script->Get<Vesper::LuaFunction>("InitView") : nullptr;
    // A view without "InitView" is shown as it stands.
    if (initView)
        initView->Call({Value(script), Value(team)});
}

void PreMatchPanelView::SetHomeTeamFormationViewVisible(bool isVisible) {
    PATCHABLE(isVisible);
    SetFormationViewVisible(homeTeamFormationObj, homeFormation, "player", isVisible);
}

void PreMatchPanelView::SetAwayTeamFormationViewVisible(bool isVisible) {
    PATCHABLE(isVisible);
    SetFormationViewVisible(awayTeamFormationObj, awayFormation, "opponent", isVisible);
}

void PreMatchPanelView::HidePreMatchPanel() {
    PATCHABLE();
    Show(homeTeamFormationObj, false);
    Show(ObjectOf(teamMatchView), false);
    Show(awayTeamFormationObj, false);
    Show(formationObj, false);
    Show(buttonBox, false);
}

// The panels are hidden before the callback runs, so what it starts does not find them still on
// screen. With no callback set, the panel just disappears.
void PreMatchPanelView::OnStartOpeningAnimation() {
    PATCHABLE();
    HidePreMatchPanel();
    if (StartPreMatchAnimation)
        StartPreMatchAnimation();
}

void PreMatchPanelView::OnSkipClickOrOnPreMatchOver() {
    PATCHABLE();
    HidePreMatchPanel();
    if (StartMatchEvent)
        StartMatchEvent();
}

namespace {

// The weak reference keeps the button's listener from holding the panel alive; once the panel is
// gone, a click does nothing.
Action<> SkipHandler(const Weak<PreMatchPanelView>& panel) {
    return Action<>([panel] {
        if (const Ref<PreMatchPanelView> view = panel.Lock())
            view->OnSkipClickOrOnPreMatchOver();
    });
}

}

void PreMatchPanelView::RegisterEvent() {
    PATCHABLE();
    if (!skipButton)
        return;
    // Removing the old handler first leaves a single listener however often this is called, so one
    // click does not start the match twice.
    UnregisterEvent();
    skipHandler = SkipHandler(Ref<PreMatchPanelView>(this));
    skipButton->onClick->AddListener(skipHandler);
}

void PreMatchPanelView::UnregisterEvent() {
    PATCHABLE();
    if (skipButton && skipHandler)
        skipButton->onClick->RemoveListener(skipHandler);
    skipHandler = nullptr;
}

// Hands out the coroutine from a plain function, so PATCHABLE runs at the call, outside the timed
// steps.
Routine PreMatchPanelView::FakeAnimation() {
    PATCHABLE();
    return PresentationSteps();
}

// With both formations the comparison shows from 0.5 to 4 seconds, the home formation from 4 to 6
// and the away formation from 6.5 to 8.5, and the closing call comes at 9. Without the home
// formation the away one moves up to 4 seconds and the end to 6.5.
Routine PreMatchPanelView::PresentationSteps() {
    Show(buttonBox, false);
    Show(ObjectOf(teamMatchView), false);
    co_yield New<WaitForSeconds>(0.5f);
    Show(ObjectOf(teamMatchView), true);
    Play(teamAnim, "PlusTeamMatchPanel");
    co_yield New<WaitForSeconds>(2);
    Play(teamAnim, "PlusTeamMatchPanel02");
    co_yield New<WaitForSeconds>(1.5f);
    HideMatchInformation();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // This start type ends the run after the comparison: the button box and the team formations
    // are not shown, and the opening animation is not called.
    if (model && model->GetMatchStartType() == MatchConstants::MatchStartType::MatchInfo) {
        if (StartMatchEvent)
            StartMatchEvent();
        co_return;
    }
    Show(buttonBox, true);
    const Ref<Models::Team> player = model ? model->PlayerTeam() : nullptr;
    const Ref<Models::Team> opponent = model ? model->OpponentTeam() : nullptr;
    if (player && player->TeamType().value_or("") == "player") {
        SetHomeTeamFormationViewVisible(true);
        co_yield New<WaitForSeconds>(2);
        SetHomeTeamFormationViewVisible(false);
        co_yield New<WaitForSeconds>(0.5f);
    }
    const Ref<Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    const std::string matchType = info ? info->MatchType().value_or("") : "";
    // The away formation is left out for quests and for an opponent of type "npc". An unknown
    // match type or a missing opponent does not count as either, so the step still runs.
    if (matchType != "quest" && !(opponent && opponent->TeamType().value_or("") == "npc")) {
        SetAwayTeamFormationViewVisible(true);
        co_yield New<WaitForSeconds>(2);
        SetAwayTeamFormationViewVisible(false);
        // Only a half-second pause remains before the closing call, so skipping is no longer
        // offered; InitView brings the button back for another run.
        Show(ObjectOf(skipButton), false);
        co_yield New<WaitForSeconds>(0.5f);
    }
    OnStartOpeningAnimation();
}

}
