/*
 * Sets up the skill pass, plays it from a button, and picks the team mates who call for the ball.
 * InitSkillPassUI builds the skill area and its buttons from the action's leading skill passes. A
 * click on the athlete's button aims at that area, shows the trail and, after a short wait, goes
 * through the ordinary release, so both ways of passing end alike. ShowCallForTheBall gathers
 * callers, filters their passes by threat level and nearest receiver, and shows a limited number
 * of them. Threat levels and estimates come from ManualOperationProcessor.
 */
#include "app/binding/lua_table.h"
#include "foundation/logging/log.h"
#include "match/host/hub/game_hub.h"
#include "match/host/lua_bridge.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/manual/choice/manual_operate_config.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/choice/pass_rules.h"
#include "match/manual/choice/transparent_player.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "platform/engine/canvas/events/event_data.h"
#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/maths/random.h"
#include "platform/engine/scene/waits.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <algorithm>
#include <set>
#include <vector>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::MatchInfoModel;

namespace {

// A missing point becomes (0, 0), so a pass without a stored centre or target is treated as lying
// at the origin.
Vector2 Point(const std::optional<Entity::Vector2>& point) {
    return point ? Vector2(point->X(), point->Y()) : Vector2::zero();
}

}

// The threat levels and the skill label, as the estimates and the button give them.

int ManualOperatePassView::PassLevel(Vector2 target, float catchDistance, Entity::PassType type, bool isSkill) {
    // The level travels as a plain int; PassColor casts it back to the enum, so no other numbering
    // may be mixed in.
    return static_cast<int>(
        ManualOperationProcessor::GetInstance()->GetPassFacedThreatLevel(target, catchDistance, type, isSkill));
}

float ManualOperatePassView::PassEstimate(Vector2 target, float catchDistance, Entity::PassType type, bool isSkill) {
    return ManualOperationProcessor::GetInstance()->GetPassEvaluation(target, catchDistance, type, isSkill);
}

Color ManualOperatePassView::PassColor(int level) const {
    return ManualOperateConfig::GetPassColor(static_cast<ManualOperateConfig::FacedThreatLevel>(level));
}

// Does nothing until InitManualOperateSkillPassButton has stored a button.
void ManualOperatePassView::SetSkillLabelActive(bool isActive) {
    if (ManualSkillButton)
        ManualSkillButton->sceneObject()->SetActive(isActive);
}

void ManualOperatePassView::HideSkillLabelEffect() {
    if (ManualSkillButton && ManualSkillButton->manualOperateEffect)
        ManualSkillButton->manualOperateEffect->SetActive(false);
}

// No button counts as no skill pass.
bool ManualOperatePassView::IsSkillLabelForPass() const {
    return ManualSkillButton && ManualSkillButton->IsSkillPass;
}

// The skill pass.

void ManualOperatePassView::InitSkillPassUI() {
    PATCHABLE();
    if (!IsPassSkillEnabled() || !manualOperateView)
        return;
    const Ref<GameHub> hub = GameHub::GetInstance();
    std::set<int> seen;
    // Both PassCount and PassLength bound the index, so the smaller of the two ends the loop.
    for (int j = 0; j < Action().PassCount() && j < Action().PassLength(); ++j) {
        const std::optional<Entity::ManualPass> pass = Action().Pass(j);
        // This ends the loop instead of skipping one pass, so skill passes are read only from the
        // front of the list. With skills on passes 0, 1 and 3, pass 3 is not reached.
        if (!pass || pass->SkillId().value_or("").empty())
            break;
        const int athleteId = hub ? hub->GetAthleteId(pass->OnfieldId()) : -1;
        // The first pass alone creates the area and its button; later passes reach only the button
        // entry below.
        if (j == 0)
            InitSkillOperateAreaUI(*pass, CoreGame::UI::Views::MatchUI::GetInstance()
                                              ? CoreGame::UI::Views::MatchUI::GetInstance()->GetAthlete(athleteId)
                                              : nullptr);
        // Every new receiver overwrites the same entry, which ends with the last of them.
        if (seen.insert(athleteId).second && !manualOperateView->ManualOperateButtonObjectList.IsEmpty()) {
            const List<Ref<ManualOperateObjInfo>> buttons = manualOperateView->ManualOperateButtonObjectList;
            // A pass type other than "High", a missing one included, is registered as Ground.
            buttons[buttons.Count() - 1]->SetPassType(pass->OnfieldId(), pass->Type().value_or("") == "High"
                                                                             ? Entity::PassType::High
                                                                             : Entity::PassType::Ground);
        }
    }
}

void ManualOperatePassView::InitSkillOperateAreaUI(const Entity::ManualPass& manualPass,
                                                   const Ref<Athlete>& athleteFriend) {
    PATCHABLE(manualPass, athleteFriend);
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const std::string skillId = manualPass.SkillId().value_or("");
    // Under this setting there are two buttons, one on the athlete and one on the area. The
    // athlete's is added first, which leaves the area's entry last in the list, where
    // InitSkillPassUI looks for it.
    if (model && model->UseWWMatchSetting())
        InitManualOperateSkillPassButtonOnAthlete(skillId);
    // The area must exist before its button is made, because the button's label follows it.
    const Ref<SceneObject> area = GetSkillTargetAreaObj(manualPass);
    InitManualOperateSkillPassButton(area, athleteFriend ? athleteFriend->Name().value_or("") : "", skillId);
    // The id moves on once, after both buttons: if it was 3, both entries carry 3 and the next
    // button gets 4.
    if (manualOperateView)
        manualOperateView->CurrentButtonId += 1;
    // The area is made active and then hidden, two separate states.
    SetSkillAreaActive(true);
    SetSkillAreaVisible(false);
}

void ManualOperatePassView::InitManualOperateSkillPassButton(const Ref<SceneObject>& followedObj,
                                                             const std::string& playerName,
                                                             const std::string& skillId) {
    PATCHABLE(followedObj, playerName, skillId);
    const Ref<SceneObject> object = PrefabCache::ManualOperateAttackSkillButtonPool
                                        ? PrefabCache::ManualOperateAttackSkillButtonPool->GetObject()
                                        : nullptr;
    const Ref<ManualOperateButton> button = object ? object->GetComponent<ManualOperateButton>() : nullptr;
    // Without a pooled object that carries the button component nothing is registered, and
    // ManualSkillButton keeps its earlier value.
    if (!button || !manualOperateView)
        return;
    // Switched off while it is being filled, so a half-prepared button is not seen.
    object->SetActive(false);
    const Ref<SceneObject> container = fightMenuManager ? fightMenuManager->manualOperateContainerObject : nullptr;
    object->transform()->SetParent(container ? container->transform() : nullptr, false);
    button->SkillId = skillId;
    if (button->playerName)
        button->playerName->text(playerName);
    // A skill that the table lacks keeps an empty name and the fallback icon; the choice goes on.
    const Ref<Vesper::LuaTable> skills = fightMenuManager ? fightMenuManager->SkillsTable : nullptr;
    const Ref<Vesper::LuaTable> row = skills ? skills->Get<Vesper::LuaTable>(skillId) : nullptr;
    std::string name;
    std::string icon;
    if (row) {
        const Ref<Vesper::LuaTable> texts = fightMenuManager->translation;
        // The name takes two lookups: the skill row gives a text key, and the translation table
        // gives the text for that key.
        name = texts ? texts->Get<std::string>(row->Get<std::string>("t_skillName")) : std::string();
        icon = row->Get<std::string>("picIndex");
    } else {
        Log::Warning("Skill {} not found in Skills", skillId);
    }
    if (button->skillName)
        button->skillName->text(name);
    if (button->skillImage)
        button->skillImage->overrideSprite(AssetFinderCs::GetMatchSkillIcon(icon));
    // From here on the skill label methods above act on this button.
    ManualSkillButton = button;
    manualOperateView->ManualOperateButtonObjectList.Add(
        New<ManualOperateObjInfo>(manualOperateView->CurrentButtonId, object, false));
    if (fightMenuManager && fightMenuManager->athleteLabelsComponent)
        fightMenuManager->athleteLabelsComponent->AddLabel(object, followedObj, Vector3(0, 2, 0), Vector2::zero(),
                                                           false, true, 0, nullptr, 0);
    // The button ends hidden, after the label has been added; SetSkillLabelActive is the method
    // that switches it on.
    object->SetActive(false);
}

void ManualOperatePassView::InitManualOperateSkillPassButtonOnAthlete(const std::string& skillId) {
    PATCHABLE(skillId);
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // False in a new-pass training match and true otherwise, also when no model is built. It is
    // set before the pool is asked, so it does not tell whether a button was obtained.
    hasPassButton = !(model && model->IsNewPassTrainingMatch());
    const Ref<SceneObject> object =
        PrefabCache::ManualOperateButtonPool ? PrefabCache::ManualOperateButtonPool->GetObject() : nullptr;
    const Ref<ManualOperateButton> button = object ? object->GetComponent<ManualOperateButton>() : nullptr;
    if (!button || !manualOperateView)
        return;
    object->SetActive(false);
    const Ref<SceneObject> container = fightMenuManager ? fightMenuManager->manualOperateContainerObject : nullptr;
    object->transform()->SetParent(container ? container->transform() : nullptr, false);
    button->Init(skillId, true);
    buttonScript = button;
    const int id = manualOperateView->CurrentButtonId;
    manualOperateView->SetManualOperateButtonEvent(button, ManualOperateType::SkillPass, id, 0);
    // Assigned after SetManualOperateButtonEvent, so this handler is the one in place. It holds
    // the view weakly: the button comes from a pool and may outlive the view, and a click after
    // that does nothing.
    button->ManualOperateButtonClickEvent =
        ManualOperatePointerEventDelegate([self = Weak<ManualOperatePassView>(this)](const Ref<UI::PointerEventData>&) {
            if (const Ref<ManualOperatePassView> view = self.Lock())
                view->OnSkillPassButtonClick();
        });
    manualOperateView->ManualOperateButtonObjectList.Add(New<ManualOperateObjInfo>(id, object, false));
    // This label follows the athlete on the ball, while the other button's label follows the skill
    // area.
    if (fightMenuManager && fightMenuManager->athleteLabelsComponent)
        fightMenuManager->athleteLabelsComponent->AddLabel(object, manualOperateView->ManualOperateAthleteObject,
                                                           Vector3(0, 2, 0), Vector2::zero(), false, true, 0, nullptr,
                                                           0);
}

// Does in one click what a drag to the skill area would do: it finds a target, picks the receiver,
// draws the trail and footprints, and leaves the release to ShowTailAndCastSkill.
void ManualOperatePassView::OnSkillPassButtonClick() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (!passSelector2DObj || !passSelector2DObj->activeSelf() || (model && model->IsNewPassTrainingMatch()) ||
        !skillTargetArea || !manualOperateView)
        return;
    const Vector3 d = SetDefaultManualPassTarget();
    Vector2 t = GetForceInsideTargetPosition2D(d);
    const int r = GetNearestFriendIndexByTargetPosition(t);
    // Stored before the range test, so with no friend found the old selection does not survive the
    // click.
    currentPassTargetIndex = r;
    if (r < 0 || r >= passIndicatorInfos.Count())
        return;
    // The run starts from the current indicator info if there is one, otherwise from the
    // receiver's own stored start.
    const Vector3 s0 = passIndicatorInfo.IsNone() ? passIndicatorInfos[r].initPosition : passIndicatorInfo.initPosition;
    // The target is replaced by the result of the route calculation, and the selector, trail and
    // dribble view below all use that adjusted point.
    t = CalcCatchRouteLength(t, s0);
    SetPassSelectorStatesOnTarget(r, t, s0);
    ShowPassTrail(t, s0);
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Vector3 pause = hub ? hub->GetManualOperatePauseFromPosition(ReceiverId(r)) : Vector3::zero();
    UpdatePassFacedThreatLevel(t, Vector3::Distance(pause, d), IsSatisfyPassSkill());
    SetFootprintsShown(true);
    isBallFly = true;
    if (manualOperateView->dribbleView)
        manualOperateView->dribbleView->OnShowingPassTargetPosition(t);
    // Needed for the delayed release: OnPassSelectorButtonUp returns before finishing the pass if
    // this is not set.
    manualOperateView->IsInOperating = true;
    if (skillTargetArea->activeSelf())
        IndicateSatisfySkillReceive();
    // Stays set through the wait and is cleared by the routine after the release.
    isClickPassSkillButton = true;
    StartRoutine(ShowTailAndCastSkill());
}

Routine ManualOperatePassView::ShowTailAndCastSkill() {
    PATCHABLE();
    // The steps get a weak handle, so a waiting routine does not keep the view alive.
    return ShowTailAndCastSkillSteps(Weak<ManualOperatePassView>(this));
}

Routine ManualOperatePassView::ShowTailAndCastSkillSteps(Weak<ManualOperatePassView> view) {
    // Leaves the trail on screen for a tenth of a second. The wait runs on real time, so slowed or
    // paused game time does not stretch it.
    co_yield New<WaitForSecondsRealtime>(0.1f);
    // The handle is locked only after the wait, since the view may be gone by then; in that case
    // the pass is dropped.
    const Ref<ManualOperatePassView> self = view.Lock();
    if (!self)
        co_return;
    // The release gets a blank event, which is enough because it takes the target from the marker
    // and not from the pointer.
    self->OnPassSelectorButtonUp(New<UI::PointerEventData>(UI::EventSystem::current()));
    if (self->manualOperateView)
        self->manualOperateView->IsInOperating = false;
    // Comes after the release, which still asks IsSatisfyPassSkill to choose between a skill pass
    // and a custom one.
    self->ClearManualSkillPassView();
    self->isClickPassSkillButton = false;
}

Ref<SceneObject> ManualOperatePassView::GetSkillTargetAreaObj(const Entity::ManualPass& manualPass) {
    PATCHABLE(manualPass);
    // The area is instantiated once and reused; later calls only give it a new size, place and
    // rotation.
    if (!skillTargetArea && PrefabCache::SkillAreaCrossLow) {
        const Ref<SceneObject> canvas = fightMenuManager ? fightMenuManager->manualOperateWorldCanvasObject : nullptr;
        skillTargetArea = Cast<SceneObject>(
            EngineObject::Instantiate(PrefabCache::SkillAreaCrossLow, canvas ? canvas->transform() : nullptr, false));
    }
    if (!skillTargetArea)
        return nullptr;
    const Ref<Transform> area = skillTargetArea->transform();
    area->localScale(Vector3::one());
    if (const Ref<RectTransform> rect = TryCast<RectTransform>(area))
        rect->sizeDelta(Point(manualPass.SkillTargetAreaSize()));
    ResetSkillTargetAreaState();
    const Vector2 c = Point(manualPass.SkillTargetAreaCenter());
    // The centre's y is the world z, so a centre of (20, 5) puts the area at (20, 0, 5).
    area->position(Vector3(c.x, 0, c.y));
    const Ref<GameHub> hub = GameHub::GetInstance();
    // The 90 degrees about x lay the upright rectangle flat on the ground. The half turn applies
    // when play does not run left to right, and also when there is no hub.
    area->rotation(Quaternion::Euler(90, hub && hub->IsFromLeftToRight() ? 0.0f : 180.0f, 0));
    return skillTargetArea;
}

Vector3 ManualOperatePassView::SetDefaultManualPassTarget() {
    PATCHABLE();
    const std::optional<Entity::ManualPass> first = FirstPass();
    if (!first)
        return Vector3::zero();
    const Vector2 c = Point(first->SkillTargetAreaCenter());
    const Vector2 s = Point(first->SkillTargetAreaSize());
    const Vector2 n = c.normalized();
    // Aims past the centre, away from the origin, by a quarter of the area's size on each axis.
    // With centre (30, 40) and size (8, 4) the direction is (0.6, 0.8), which gives x = 30 + 1.2 =
    // 31.2 and z = 40 + 0.8 = 40.8. The result still goes through the same refinement as a tap.
    const Vector3 beyond(c.x + n.x * s.x * 0.25f, 0.1f, c.y + n.y * s.y * 0.25f);
    return GetRefinedTargetPositionOnClickPass(beyond);
}

// Rates a pass that the action offers, not one the player aims. The receiver's index and the
// target forced inside the field go back through the reference parameters.
int ManualOperatePassView::GetFacedThreatLevel(const Entity::ManualPass& manualPassTarget, Vector2& targetPosition2D,
                                               int& athleteIndex) {
    PATCHABLE(manualPassTarget, targetPosition2D, athleteIndex);
    athleteIndex = GetPassTargetIndexByOnFieldId(manualPassTarget.OnfieldId());
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Vector3 pause = hub ? hub->GetManualOperatePauseFromPosition(ReceiverId(athleteIndex)) : Vector3::zero();
    const Vector2 target = Point(manualPassTarget.TargetPosition());
    // The target takes the pause position's height, so the catch distance is purely horizontal.
    const Vector3 q(target.x, pause.y, target.y);
    targetPosition2D = GetForceInsideTargetPosition2D(q);
    const float catchDistance = Vector3::Distance(pause, q);
    const Vector3 from = manualOperateView ? manualOperateView->ManualOperateAthletePosition : Vector3::zero();
    // The pass type follows from the length of the pass and its skill id; the view's own passType
    // is neither read nor changed here.
    const Entity::PassType type = GetPassType(Vector3::Distance(from, q), manualPassTarget.SkillId().value_or(""));
    return PassLevel(targetPosition2D, catchDistance, type, manualPassTarget.SkillAreaType() != 0);
}

// The call for the ball.

void ManualOperatePassView::ShowCallForTheBall() {
    // Fills filteredPassTargets in two rounds, first the calls for the ball and then the skill
    // passes, and shows them in that order. The chosen set spans both rounds, so a receiver gets
    // at most one entry.
    PATCHABLE();
    filteredPassTargets = List<Ref<PassTarget>>();
    const Entity::ManualOperateAction& action = Action();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<GameHub> hub = GameHub::GetInstance();
    // Runs on the early exit as well as at the end, so suggested targets are shown even when
    // nobody may call.
    const auto done = [this] {
        if (fightMenuManager && fightMenuManager->labelManager)
            fightMenuManager->labelManager->ShowSuggestPassTargets();
    };
    // An instructed next catcher, any value but -1, rules out calls for the ball.
    if (action.PassCount() < 1 || action.InstructionNextBallCatcher() != -1 || !model || !hub || !manualOperateView) {
        done();
        return;
    }
    const int allowed = model->CallForTheBallCount();
    const bool trainingDribble = model->IsTrainingDribbleStage() && !model->IsDribbleTrainingDone();
    int maxShown = 0;
    std::set<int> chosen;
    // If calls are allowed but a shot, a dribble or unfinished dribble training is open, this
    // block is skipped and maxShown stays 0. If none are allowed, the block runs with a maxShown
    // below 1, which lets no call through either.
    if (allowed < 1 || !(action.IsShootEnabled() || action.DribbleCount() >= 1 || trainingDribble)) {
        maxShown = allowed;
        const std::vector<int> callers = CallersForTheBall();
        std::vector<Ref<PassTarget>> candidates;
        if (!callers.empty())
            candidates = CallForTheBallCandidates(callers);
        // The sort is stable, so candidates that compare equal keep the order of the action's
        // passes.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Ref<PassTarget>& a, const Ref<PassTarget>& b) { return a->CompareTo(b) < 0; });
        for (const Ref<PassTarget>& candidate : candidates) {
            const Entity::ManualPass pass = candidate->Pass();
            // Only an accepted pass marks its receiver as chosen, so after a rejected one a later
            // pass to the same athlete still gets its chance.
            if (chosen.contains(pass.OnfieldId()))
                continue;
            Vector2 target;
            int index = -1;
            // The level must be exactly 1, and the friend nearest to the target must be the
            // intended receiver; otherwise another athlete would be the one to collect the ball.
            if (GetFacedThreatLevel(pass, target, index) == 1 && GetNearestFriendIndex(-1, target) == index) {
                candidate->IsCallForTheBall(true);
                chosen.insert(pass.OnfieldId());
                filteredPassTargets.Add(candidate);
            }
        }
    }
    if (IsPassSkillEnabled())
        for (int j = 0; j < action.PassLength(); ++j) {
            const std::optional<Entity::ManualPass> pass = action.Pass(j);
            // The insert is both test and record: it fails for a receiver who already has an
            // entry. Entries added here are not marked as calls, so they can get a name at most.
            if (!pass || !chosen.insert(pass->OnfieldId()).second)
                continue;
            const auto entry = New<PassTarget>();
            entry->Pass(*pass);
            filteredPassTargets.Add(entry);
        }
    int slot = 0;
    const int ghosts =
        fightMenuManager && fightMenuManager->passPlayerScripts ? fightMenuManager->passPlayerScripts.Length() : 0;
    for (const Ref<PassTarget>& entry : filteredPassTargets) {
        const Entity::ManualPass pass = entry->Pass();
        // Slots are used up by shown calls only, and they are limited both by the allowed number
        // and by the available passPlayerScripts.
        if (slot < maxShown && slot < ghosts && entry->IsCallForTheBall()) {
            entry->isSelectedCallForTheBall = true;
            const List<std::string> skills = entry->SkillIdsInsideCastArea();
            const int m = skills ? skills.Count() : 0;
            // The upper bound is exclusive, so r runs from 0 to m. With two skills, 0 and 1 pick a
            // skill and 2 picks the shoot-area condition; with no skills r is 0, equal to m, and
            // the list is not indexed.
            const int r = Random::Range(0, m + 1);
            const std::string condition =
                r == m ? (entry->IsInManualShootArea() ? "shootArea" : "unShootArea") : skills[r].substr(0, 3);
            // Reset for each call, so that the indicator of the previous receiver does not carry
            // over.
            passIndicatorInfo = PassIndicatorInfo();
            const Vector2 target = Point(pass.TargetPosition());
            ShowPassTargetOnTargetPosition(Vector3(target.x, 0, target.y), slot, pass.OnfieldId(), false, condition,
                                           pass.SkillAreaType() != 0);
            if (const Ref<Athlete> athlete = model->GetAthleteById(hub->GetAthleteId(pass.OnfieldId())))
                athlete->IsSuggestedPassTarget(true);
            ++slot;
        } else if (pass.SkillAreaType() != 0) {
            // Entries that get no slot, or are not calls, still show the athlete's name if their
            // pass has a skill area.
            manualOperateView->DisplayAthleteName(pass.OnfieldId(), false, false, false, "", false);
        }
    }
    done();
}

// Returns the on-field ids of the player's team without the athlete on the ball. The list is empty
// if the team, the hub or the panel is missing.
std::vector<int> ManualOperatePassView::CallersForTheBall() {
    std::vector<int> callers;
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<CoreGame::UI::Models::Team> team = model ? model->PlayerTeam() : nullptr;
    if (!team || !hub || !manualOperateView)
        return callers;
    const Ref<CoreGame::UI::Models::MatchBaseInfo> info = model->MatchBaseInfo();
    const int passer = ManualOperationProcessor::GetInstance()->ManualOperateAthleteId;
    for (const Ref<Athlete>& athlete : team->Athletes()) {
        if (!athlete->IsOnFieldAthlete() || athlete->OnfieldId() == passer)
            continue;
        // When the match has quest conditions for athletes, a caller must both have an uncompleted
        // condition and be targeted by one; without them everyone passes this test.
        if (info && info->HasAthleteQuestConditions() &&
            !(athlete->HasUncompletedQuestCondition() && info->IsTargetedByQuestConditions(athlete)))
            continue;
        // The screen test uses the position the athlete holds in the pause, not his current
        // transform.
        if (manualOperateView->IsWithinScreen(hub->GetManualOperatePauseFromPosition(athlete->OnfieldId())))
            callers.push_back(athlete->OnfieldId());
    }
    return callers;
}

// Uses the model, the hub and the panel untested. The caller comes here only with a non-empty
// list, which CallersForTheBall returns only if all three exist.
std::vector<Ref<ManualOperatePassView::PassTarget>>
ManualOperatePassView::CallForTheBallCandidates(const std::vector<int>& callers) {
    std::vector<Ref<PassTarget>> candidates;
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
    const int side = hub->matchInfo.IsPlayerOnNorth() ? 1 : -1;
    for (int j = 0; j < Action().PassLength(); ++j) {
        const std::optional<Entity::ManualPass> pass = Action().Pass(j);
        if (!pass || std::find(callers.begin(), callers.end(), pass->OnfieldId()) == callers.end())
            continue;
        const Vector2 target = Point(pass->TargetPosition());
        const Vector3 t(target.x, 0, target.y);
        const Ref<Transform> receiver = hub->GetPlayerTransformByOnFieldId(pass->OnfieldId());
        // 16 is a squared limit, so a target up to 4 units from the receiver is kept. From (10, 0,
        // 5), a target at (13, 0, 7) gives 13 and stays, while (13, 0, 8) gives 18 and is dropped.
        if (!manualOperateView->IsWithinScreen(t) || !receiver || (receiver->position() - t).sqrMagnitude() > 16)
            continue;
        const Ref<Athlete> athlete = model->GetAthleteById(hub->GetAthleteId(pass->OnfieldId()));
        if (!athlete)
            continue;
        List<std::string> skills;
        // Keeps the skills whose area contains the target. If the Lua check is not bound none
        // qualify, and the pass is dropped below.
        for (const std::string& skill : athlete->AllCatcherSkills())
            if (bridge->IsInSkillArea && bridge->IsInSkillArea(skill, target, side))
                skills.Add(skill);
        if (skills.IsEmpty())
            continue;
        const auto entry = New<PassTarget>();
        entry->Pass(*pass);
        entry->SkillIdsInsideCastArea(skills);
        // The shoot area is asked about only for passes without a skill area; the others keep the
        // entry's initial value.
        if (pass->SkillAreaType() == 0 && bridge->IsInManualShootArea)
            entry->IsInManualShootArea(bridge->IsInManualShootArea(target, side));
        candidates.push_back(entry);
    }
    return candidates;
}

}
