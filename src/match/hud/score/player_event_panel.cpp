/*
 * Fills the event panel with an athlete's data and drives it through slide-in, slide-out and
 * hiding. A display call writes the texts and signs, then starts the slide-in and a hide timer.
 * The animator's end events come back through OnAnimationEnd, which starts the slide-out and
 * afterwards runs the next queued step or hides the panel. A substitution is a queue of such
 * steps, and its first one may be placed in the queue of a goal or foul panel that is still
 * showing.
 */
#include "match/hud/score/player_event_panel.h"

#include "foundation/language/language_converter.h"
#include "match/hud/animation_event_listener.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/scene/waits.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Models::Athlete;
using Models::MatchInfoModel;

namespace {

// Empty when there is no interface root, which leaves the minute blank.
std::string CurrentMinute() {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    return root ? root->CurrentMatchTime() : std::string();
}

// Looks at the whole hierarchy, so a panel that is switched on under a hidden parent does not
// count as showing.
bool IsShowing(const Ref<PlayerEventPanel>& panel) {
    return panel && panel->sceneObject()->activeInHierarchy();
}

}

void PlayerEventPanel::OnEnable() {
    PATCHABLE();
    // Shown in the middle of a frame, the panel starts only in the next one, while its animator plays in this one: a
    // frame longer than the slide-in ends it there, and a listener without its sender would lose that end, and with
    // it the slide-out and the steps still to come.
    AnimationEventListener::OfferSender(animator, this);
}

void PlayerEventPanel::Start() {
    PATCHABLE();
    AnimationEventListener::OfferSender(animator, this);
}

// Needs the match model to exist. A side whose team or image is missing keeps the logo it had.
void PlayerEventPanel::InitTeamLogo() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    if (homeTeamLogo && model->PlayerTeam())
        homeTeamLogo->sprite(model->PlayerTeam()->GetTeamLogo());
    if (awayTeamLogo && model->OpponentTeam())
        awayTeamLogo->sprite(model->OpponentTeam()->GetTeamLogo());
}

void PlayerEventPanel::ShowAthlete(const Ref<Athlete>& athlete, bool isPlayer, const std::string& time) {
    PATCHABLE(athlete, isPlayer, time);
    // An id that names no athlete leaves the texts empty.
    SetText(playerName, athlete ? athlete->DisplayName().value_or("") : "");
    SetText(playerNumber, athlete ? std::to_string(athlete->Number()) : "");
    SetText(eventTime, time);
    // Exactly one side's box is meant to show; both are set each time because the panel is reused
    // for either team.
    Show(homeTeamLogoBox, isPlayer);
    Show(awayTeamLogoBox, !isPlayer);
}

void PlayerEventPanel::DisplayGoalInfo(const Ref<Athlete>& athlete, bool isPlayer, const std::string& time) {
    PATCHABLE(athlete, isPlayer, time);
    ShowAthlete(athlete, isPlayer, time);
    SetText(infoCount, "");
    PlayMoveInAnimation();
}

void PlayerEventPanel::DisplayFoulInfo(const Ref<Athlete>& athlete, bool isPlayer, const std::string& time,
                                       Entity::FoulType foulType) {
    PATCHABLE(athlete, isPlayer, time, foulType);
    // Set on each call, so the sign of an earlier foul disappears when the next one is of another
    // type.
    Show(yellowSign, foulType == Entity::FoulType::YellowCard);
    ShowAthlete(athlete, isPlayer, time);
    SetText(infoCount, "");
    Show(offSideSign, foulType == Entity::FoulType::Offside);
    // Must follow ShowAthlete, which writes the plain name into the same text. The word for
    // offside is added after four spaces.
    if (foulType == Entity::FoulType::Offside)
        SetText(playerName, (athlete ? athlete->DisplayName().value_or("") : "") + "    " +
                                LanguageConverter::GetLangValue("match_offside"));
    PlayMoveInAnimation();
}

void PlayerEventPanel::DisplaySubstituteInfo(const List<int>& upAthleteIdList, const List<int>& downAthleteIdList) {
    PATCHABLE(upAthleteIdList, downAthleteIdList);
    // A new list drops the steps that an earlier substitution had not shown yet.
    callBackList = List<Action<>>();
    // The shorter list decides: entering {7, 9, 11} and leaving {3, 5} make two pairs and four
    // steps, namely 3 down, 7 up, 5 down, 9 up.
    const int pairs =
        upAthleteIdList && downAthleteIdList ? std::min(upAthleteIdList.Count(), downAthleteIdList.Count()) : 0;
    // Only whole pairs are shown; a substitution with none has nothing to show.
    if (pairs == 0) {
        sceneObject()->SetActive(false);
        return;
    }
    // The steps are stored in the panel's own list, so they hold it weakly and do nothing once it
    // is gone.
    const Weak<PlayerEventPanel> weak(this);
    for (int k = 0; k < pairs; ++k) {
        const int down = downAthleteIdList[k];
        const int up = upAthleteIdList[k];
        callBackList.Add(Action<>([weak, down] {
            if (const Ref<PlayerEventPanel> self = weak.Lock())
                self->DisplayDownAthleteInfo(down);
        }));
        callBackList.Add(Action<>([weak, up] {
            if (const Ref<PlayerEventPanel> self = weak.Lock())
                self->DisplayUpAthleteInfo(up);
        }));
    }
    HandOverOrRun();
}

// The goal panel is looked at first, so when both are showing this one queues behind the goal
// panel. The list must hold at least one step, which the caller ensures.
void PlayerEventPanel::HandOverOrRun() {
    PATCHABLE();
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    Ref<PlayerEventPanel> busy;
    if (root && IsShowing(root->athleteGoalInfo))
        busy = root->athleteGoalInfo;
    else if (root && IsShowing(root->athleteFoulInfo))
        busy = root->athleteFoulInfo;
    // Taken out here, so that OnAnimationEnd finds only the steps after it.
    const Action<> first = callBackList[0];
    callBackList.RemoveAt(0);
    if (!busy) {
        first();
        return;
    }
    sceneObject()->SetActive(false);
    const Weak<PlayerEventPanel> weak(this);
    const Weak<PlayerEventPanel> weakBusy(busy);
    // Runs when the other panel's slide-out ends. OnAnimationEnd there runs a queued step instead
    // of hiding its panel, so the step has to hide that panel itself. This panel is shown again
    // before its first step starts the animation and timer.
    busy->callBackList.Add(Action<>([weak, weakBusy, first] {
        if (const Ref<PlayerEventPanel> self = weak.Lock())
            self->sceneObject()->SetActive(true);
        if (const Ref<PlayerEventPanel> other = weakBusy.Lock())
            other->sceneObject()->SetActive(false);
        first();
    }));
}

void PlayerEventPanel::DisplayDownAthleteInfo(int downAthleteId) {
    PATCHABLE(downAthleteId);
    Show(arrowDown, true);
    Show(arrowUp, false);
    const Ref<MatchUI> facade = MatchUI::GetInstance();
    // Without the MatchUI instance the athlete counts as the opponent's and gets the away logo.
    // The minute is read when the step runs, not when it was queued.
    ShowAthlete(MatchInfoModel::GetInstance()->GetAthleteById(downAthleteId), facade && facade->IsPlayer(downAthleteId),
                CurrentMinute());
    PlayMoveInAnimation();
}

void PlayerEventPanel::DisplayUpAthleteInfo(int upAthleteId) {
    PATCHABLE(upAthleteId);
    Show(arrowUp, true);
    Show(arrowDown, false);
    const Ref<MatchUI> facade = MatchUI::GetInstance();
    ShowAthlete(MatchInfoModel::GetInstance()->GetAthleteById(upAthleteId), facade && facade->IsPlayer(upAthleteId),
                CurrentMinute());
    PlayMoveInAnimation();
}

void PlayerEventPanel::PlayMoveInAnimation() {
    PATCHABLE();
    if (animator)
        animator->Play(moveInAnimName);
    // Started even without an animator, so that the panel still hides after `waitTime` when no end
    // event comes.
    StartRoutine(StartTimer());
}

Engine::Routine PlayerEventPanel::StartTimer() {
    PATCHABLE();
    return HideAfter(Weak<PlayerEventPanel>(this), waitTime);
}

// Static, with the weak reference passed by value, so the waiting routine has its own copy and
// does not keep the panel alive.
Engine::Routine PlayerEventPanel::HideAfter(Weak<PlayerEventPanel> panel, float seconds) {
    co_yield New<Engine::WaitForSeconds>(seconds);
    if (const Ref<PlayerEventPanel> self = panel.Lock())
        self->sceneObject()->SetActive(false);
}

void PlayerEventPanel::PlayMoveOutAnimation() {
    PATCHABLE();
    if (animator)
        animator->Play(moveOutAnimName);
}

void PlayerEventPanel::OnAnimationEnd(int animType) {
    PATCHABLE(animType);
    // The slide-out follows the slide-in directly, with no pause in between.
    if (animType == static_cast<int>(UIAnimMoveType::MOVE_IN)) {
        PlayMoveOutAnimation();
        return;
    }
    if (animType != static_cast<int>(UIAnimMoveType::MOVE_OUT))
        return;
    if (!callBackList || callBackList.Count() == 0) {
        sceneObject()->SetActive(false);
        return;
    }
    // Copied and removed before it runs, so each step runs once. Of four substitution steps the
    // first is started by HandOverOrRun, three slide-out ends run the others, and the fourth end
    // hides the panel.
    const Action<> next = callBackList[0];
    callBackList.RemoveAt(0);
    next();
}

}
