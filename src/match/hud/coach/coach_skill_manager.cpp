/*
 * Sets up the coach skill interface of both teams and routes skill frames to it. Init looks up the
 * coaches, loads an item for each valid skill, and hands both items the same detail popup. Each
 * cast frame goes to its team's item first and then to Shout, which opens a bubble if the frame is
 * a trigger. The item references double as the record of what was loaded, so most methods do
 * nothing for a side without one.
 */
#include "match/hud/coach/coach_skill_manager.h"

#include "foundation/logging/glog.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/coach/coach_shout_view.h"
#include "match/hud/coach/coach_skill_detail_view.h"
#include "match/hud/coach/coach_skill_view.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/prefab_cache.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/rect_transform.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Models::CoachModel;
using Models::MatchInfoModel;

namespace {

// A missing coach, a missing skill and an invalid skill all count as no skill.
bool HasValidSkill(const Ref<CoachModel>& coach) {
    return coach && coach->SkillModel() && coach->SkillModel()->IsValid();
}

// The result is null when the template, its copy or the wanted component is missing, so callers
// test it before use.
template <class T>
Ref<T> Load(CoachSkillManager& manager, const Ref<Engine::EngineObject>& prefab) {
    return Cast<T>(manager.LoadPrefab(prefab, TypeOf<T>()));
}

}

void CoachSkillManager::Init() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    playerCoach = model->PlayerTeam() ? model->PlayerTeam()->Coach() : nullptr;
    opponentCoach = model->OpponentTeam() ? model->OpponentTeam()->Coach() : nullptr;
    isPlayerCoachSkillExist = HasValidSkill(playerCoach);
    isOpponentCoachSkillExist = HasValidSkill(opponentCoach);
    // With no skill on either side the whole object is switched off and no template is loaded.
    if (!isPlayerCoachSkillExist && !isOpponentCoachSkillExist) {
        sceneObject()->SetActive(false);
        return;
    }
    // An earlier Init may have switched the object off.
    sceneObject()->SetActive(true);
    // Both bubbles are loaded even if only one team has a skill, because Shout picks the bubble by
    // pitch end and either team may need either one.
    coachSkillDetailView = Load<CoachSkillDetailView>(*this, PrefabCache::CoachSkillDetail);
    leftCoachShoutView = Load<CoachShoutView>(*this, PrefabCache::LeftCoachShout);
    rightCoachShoutView = Load<CoachShoutView>(*this, PrefabCache::RightCoachShout);
    Show(coachSkillDetailView, false);
    Show(leftCoachShoutView, false);
    Show(rightCoachShoutView, false);

    if (isPlayerCoachSkillExist)
        playerCoachSkillView = Load<CoachSkillView>(*this, PrefabCache::CoachSkill);
    if (isPlayerCoachSkillExist && playerCoachSkillView) {
        playerCoachSkillView->InitView(playerCoach, true);
        playerCoachSkillView->SetDetailView(coachSkillDetailView);
    }
    if (isOpponentCoachSkillExist)
        opponentCoachSkillView = Load<CoachSkillView>(*this, PrefabCache::CoachSkill);
    if (isOpponentCoachSkillExist && opponentCoachSkillView) {
        opponentCoachSkillView->InitView(opponentCoach, false);
        opponentCoachSkillView->SetDetailView(coachSkillDetailView);
        // Both items are copies of one template and would start in the same place, so the
        // opponent's is moved to its own.
        if (const auto rect = Cast<Engine::RectTransform>(opponentCoachSkillView->transform()))
            rect->anchoredPosition(Engine::Vector2(447, -150));
    }
    // The items start hidden and appear when SetCoachSkillViewActive(true) is called.
    SetCoachSkillViewActive(false);
}

void CoachSkillManager::SetCoachSkillViewActive(bool isActive) {
    PATCHABLE(isActive);
    if (playerCoachSkillView)
        playerCoachSkillView->SetActive(isActive);
    if (opponentCoachSkillView)
        opponentCoachSkillView->SetActive(isActive);
}

bool CoachSkillManager::IsCoachSkillExist() {
    PATCHABLE();
    // This asks for loaded items, not for the skill flags: a valid skill whose template is missing
    // gives false.
    return playerCoachSkillView || opponentCoachSkillView;
}

void CoachSkillManager::OnPlayerCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
    if (!playerCoachSkillView)
        return;
    // The item gets every frame passed in, including those that do not trigger; only the bubble is
    // filtered, inside Shout.
    playerCoachSkillView->OnCoachSkillCast(frame);
    Shout(playerCoach, true, frame);
}

void CoachSkillManager::OnOpponentCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
    if (!opponentCoachSkillView)
        return;
    opponentCoachSkillView->OnCoachSkillCast(frame);
    Shout(opponentCoach, false, frame);
}

void CoachSkillManager::Shout(const Ref<CoachModel>& coach, bool isPlayer, const Entity::CoachSkillFrame& frame) {
    PATCHABLE(coach, isPlayer, frame);
    if (!frame.IsTrigger())
        return;
    const Ref<GameHub> hub = GameHub::GetInstance();
    // Without a hub the user counts as not being on the north end.
    const bool playerOnNorth = hub && hub->matchInfo.IsPlayerOnNorth();
    // The user's coach shouts from the user's end of the pitch, the opponent's from the other.
    const bool left = isPlayer == playerOnNorth;
    const Ref<CoachShoutView> bubble = left ? leftCoachShoutView : rightCoachShoutView;
    if (!bubble)
        return;
    // Filled anew at each shout, since the same bubble may last have served the other coach.
    bubble->InitView(coach, isPlayer);
    bubble->OnCoachSkillCast();
}

void CoachSkillManager::UpdateSkill() {
    PATCHABLE();
    // The detail popup is not updated from here directly; the manager only passes the call to its
    // items.
    if (playerCoachSkillView)
        playerCoachSkillView->UpdateSkill();
    if (opponentCoachSkillView)
        opponentCoachSkillView->UpdateSkill();
}

void CoachSkillManager::ResetOnGameRetry() {
    PATCHABLE();
    // A retried match replays the same records: nothing of the last attempt's layers or countdown may stay.
    for (const Ref<CoachSkillView>& item : {playerCoachSkillView, opponentCoachSkillView})
        if (item) {
            // The counters and the timer are cleared before BuildView, so the rebuild cannot pick
            // up old values.
            item->layerNum = 0;
            item->lastLayerNum = 0;
            item->countdownTimer = nullptr;
            item->BuildView();
        }
}

Ref<Engine::Component> CoachSkillManager::LoadPrefab(const Ref<Engine::EngineObject>& prefab, const Type* type) {
    PATCHABLE(prefab, type);
    // A missing template is only warned about, and the match goes on without that view.
    if (!prefab) {
        WarnOnce("A coach skill template is missing");
        return nullptr;
    }
    const Ref<Engine::EngineObject> copy = Engine::EngineObject::Instantiate(prefab, transform(), false);
    const auto object = Cast<Engine::SceneObject>(copy);
    // A copy that is not a scene object gives null, just like one without the component.
    return object ? object->GetComponent(type) : nullptr;
}

}
