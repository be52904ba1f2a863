/*
 * Shows a penalty shoot-out in two stages: a notice that lists eleven rounds of takers, then a bar
 * that marks the kicks in five slots per team. The notice fills its list and starts a countdown in
 * Start; the countdown or the continue button leads to PlayOn, which tells MatchUI to begin and
 * hides the notice. OnEnable and OnDisable pair the camera blur with the button's listener, so
 * hiding the notice undoes both. The bar keeps no score of its own and is rewritten from the
 * MatchInfo passed to it.
 */
#include "match/hud/penalty_shoot_out_views.h"

#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/score/team_score_view.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/waits.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Entity::PenaltyShootOutScore;
using HudView::SetText;
using HudView::Show;

namespace {

constexpr const char* RoundBarPath = "Assets/QuarrixRes/Game/UI/Match/Overlay/PenaltyRoundBar.prefab";

}

void PenaltyResultStateView::InitPenaltyState(int roundNumber) {
    PATCHABLE(roundNumber);
    SetText(RoundNumber, std::to_string(roundNumber));
    Show(Goal, false);
    Show(Miss, false);
}

void PenaltyResultStateView::SetPenaltyState(PenaltyShootOutScore score) {
    PATCHABLE(score);
    Show(Goal, score == PenaltyShootOutScore::Goal);
    Show(Miss, score == PenaltyShootOutScore::Miss);
}

// Slot k stands for round k + 1 at first; SetPenaltyShootOutData moves the numbers on once the
// shoot-out goes past round five.
void PenaltyShootOutBarView::InitPenaltyView() {
    PATCHABLE();
    for (const Array<Ref<PenaltyResultStateView>>& side : {playerRound, opponentRound})
        if (side)
            for (int k = 0; k < side.Count(); ++k)
                if (side[k])
                    side[k]->InitPenaltyState(k + 1);
    ShowShootOutGoals();
}

void PenaltyShootOutBarView::SetPenaltyShootOutData(const Entity::MatchInfo& matchInfo) {
    PATCHABLE(matchInfo);
    ShowShootOutGoals();
    // The five slots end at the current round but never before round 5. In round 3 they read 1 to
    // 5, and in round 7 they read 3 to 7.
    const int last = std::max(matchInfo.PenaltyShootOutRound(), 5);
    for (const Array<Ref<PenaltyResultStateView>>& side : {playerRound, opponentRound})
        if (side)
            for (int k = 0; k < side.Count(); ++k)
                if (side[k])
                    SetText(side[k]->RoundNumber, std::to_string(last - 4 + k));
    const int kicks = matchInfo.PenaltyShootOutScoreLength();
    // The record holds the player's five results first and the opponent's after them, so entry 7
    // goes to the opponent's slot 2. Slots beyond the record's length keep the marks they had.
    for (int j = 0; j < kicks; ++j) {
        const Array<Ref<PenaltyResultStateView>>& side = j < 5 ? playerRound : opponentRound;
        const int slot = j % 5;
        if (side && slot < side.Count())
            ChangeShotButton(side[slot], matchInfo.PenaltyShootOutScore(j));
    }
}

void PenaltyShootOutBarView::ShowShootOutGoals() {
    if (teamScore)
        teamScore->UpdateTeamPenaltyScore();
}

void PenaltyShootOutBarView::ChangeShotButton(const Ref<PenaltyResultStateView>& shotButton,
                                              PenaltyShootOutScore result) {
    PATCHABLE(shotButton, result);
    if (shotButton)
        shotButton->SetPenaltyState(result);
}

// Fills one half of the row, so a complete row takes two calls with the same number, one for each
// side. Both calls set the same background.
void PenaltyRoundBarView::InitView(bool isPlayer, int number, const std::string& athleteName, bool isInCurrentRound) {
    PATCHABLE(isPlayer, number, athleteName, isInCurrentRound);
    const Ref<Engine::UI::Text>& numberText = isPlayer ? homeNumber : awayNumber;
    const Ref<Engine::UI::Text>& nameText = isPlayer ? homeAthleteName : awayAthleteName;
    const Color color = isInCurrentRound ? currentRouneColor : nextRouneColor;
    for (const Ref<Engine::UI::Text>& text : {numberText, nameText})
        if (text)
            text->color(color);
    SetText(numberText, std::to_string(number));
    SetText(nameText, athleteName);
    if (bgImg && itemBgColor && itemBgColor.Count() > 0) {
        // Adding 2 keeps the index from going negative, as -3 % 2 is -1 in C++ and ends up as 1
        // here. Round 4 takes colour 0 and round 5 colour 1; with a single colour, odd rounds keep
        // the background they have.
        const int parity = ((number % 2) + 2) % 2;
        if (parity < itemBgColor.Count())
            bgImg->color(itemBgColor[parity]);
    }
}

// The template is kept after the first successful load, and a failed load is tried again on the
// next call. Callers get a new copy each time, or null without a template.
Ref<SceneObject> PenaltyShootOutNotify::GetPenaltyRoundBar() {
    PATCHABLE();
    if (!roundBar)
        roundBar =
            TryCast<SceneObject>(Quarrix::VantelFramework::ResManager::LoadRes(RoundBarPath, TypeOf<SceneObject>()));
    return roundBar ? TryCast<SceneObject>(EngineObject::Instantiate(roundBar)) : nullptr;
}

void PenaltyShootOutNotify::SetPenaltyShootOutData() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::Built();
    const Ref<Models::Team> home = model ? model->PlayerTeam() : nullptr;
    const Ref<Models::Team> away = model ? model->OpponentTeam() : nullptr;
    SetText(homeName, home ? home->TeamName().value_or("") : "");
    SetText(awayName, away ? away->TeamName().value_or("") : "");
    if (homeLogo && home)
        homeLogo->sprite(home->GetTeamLogo());
    if (awayLogo && away)
        awayLogo->sprite(away->GetTeamLogo());
    // The loop below indexes up to 10, so a null or shorter array is replaced as a whole, and its
    // entries are not carried over.
    if (!rounds || rounds.Count() < 11)
        rounds = Array<Ref<PenaltyRoundBarView>>(11);
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    // A missing id list, a list that is too short or an unknown athlete gives an empty name, so
    // the row still appears with its number.
    const auto taker = [&](const Array<int>& ids, int i) -> std::string {
        const Ref<Models::Athlete> athlete = ui && ids && i < ids.Count() ? ui->GetAthlete(ids[i]) : nullptr;
        return athlete ? athlete->DisplayName().value_or("") : "";
    };
    for (int i = 0; i < 11; ++i) {
        // Bars are created only for empty entries, so a second call rewrites the existing rows and
        // adds none. A bar that cannot be made leaves its entry empty, to be tried again on the
        // next call.
        if (!rounds[i]) {
            const Ref<SceneObject> bar = GetPenaltyRoundBar();
            const Ref<PenaltyRoundBarView> view = bar ? bar->GetComponent<PenaltyRoundBarView>() : nullptr;
            if (!view)
                continue;
            // The parent is set first because the scale and anchored position that follow are
            // relative to it.
            bar->transform()->SetParent(nameList, false);
            bar->transform()->localScale(Vector3::one());
            if (const auto rect = TryCast<RectTransform>(bar->transform()))
                rect->anchoredPosition(Vector2());
            rounds[i] = view;
        }
        // Indices 0 to 4 are the five regular rounds and get the current-round colour; rounds 6 to
        // 11 get the other one.
        rounds[i]->InitView(true, i + 1, taker(DataProvider::playerPenaltyShootOutIds, i), i < 5);
        rounds[i]->InitView(false, i + 1, taker(DataProvider::opponentPenaltyShootOutIds, i), i < 5);
    }
}

// A plain function that hands out the coroutine, so its PATCHABLE line runs at the call and not
// inside the timed steps.
Routine PenaltyShootOutNotify::PlayCountdown() {
    PATCHABLE();
    return CountdownSteps();
}

Routine PenaltyShootOutNotify::CountdownSteps() {
    for (int i = 0; i < 5; ++i)
        co_yield New<WaitForSeconds>(1);
    PlayOn();
}

// Clearing the handle makes a second call do nothing, which matters because OnContinueClick stops
// the countdown and PlayOn then does so again.
void PenaltyShootOutNotify::StopCountdown() {
    if (countdown)
        StopRoutine(countdown);
    countdown = nullptr;
}

// Reached from the end of the countdown or from the button. On the first path it stops the very
// routine that called it, which has no steps left by then.
void PenaltyShootOutNotify::PlayOn() {
    PATCHABLE();
    StopCountdown();
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->TryToSkipDeadBallTimeScene(0.5f);
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (ui)
        ui->OnPenaltyShootOutStart();
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetSkipSignal(0);
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    // Restarts fast-forward at MatchUI's stored multiple, but only if the clock is still in
    // fast-forward and MatchUI has it flagged as begun before half time.
    if (clock && clock->IsInFastForward() && ui && ui->isFastForwardBeforeHalfTime)
        clock->StartFastForward(ui->timeScaleMultipleBeforeHalfTime);
    // Hiding comes last, as it triggers OnDisable, which removes the blur and the click listener.
    Show(sceneObject(), false);
}

void PenaltyShootOutNotify::OnContinueClick() {
    PATCHABLE();
    StopCountdown();
    PlayOn();
}

void PenaltyShootOutNotify::Start() {
    PATCHABLE();
    if (const Ref<FightMenuManager> root = FightMenuManager::GetInstance())
        root->CloseViewsOnCertainTime();
    SetPenaltyShootOutData();
    // Any earlier countdown is stopped before the handle is overwritten, since a routine without
    // its handle could no longer be stopped by StopCountdown.
    StopCountdown();
    countdown = StartRoutine(PlayCountdown());
}

void PenaltyShootOutNotify::OnEnable() {
    PATCHABLE();
    if (const Ref<Camera> camera = Camera::main())
        if (const auto blur = camera->GetComponent<RapidBlurEffect>())
            blur->enabled(true);
    if (continueBtn) {
        // The listener holds only a weak reference, so the button does not keep the notice alive,
        // and a click after the notice is gone does nothing.
        const Weak<PenaltyShootOutNotify> self = Ref<PenaltyShootOutNotify>(this);
        continueHandler = Action<>([self] {
            if (const Ref<PenaltyShootOutNotify> notice = self.Lock())
                notice->OnContinueClick();
        });
        continueBtn->onClick->AddListener(continueHandler);
    }
}

void PenaltyShootOutNotify::OnDisable() {
    PATCHABLE();
    if (const Ref<Camera> camera = Camera::main())
        if (const auto blur = camera->GetComponent<RapidBlurEffect>())
            blur->enabled(false);
    // Removal needs the same Action that was added, which is why OnEnable keeps it in a member.
    if (continueBtn && continueHandler)
        continueBtn->onClick->RemoveListener(continueHandler);
    continueHandler = nullptr;
}

}
