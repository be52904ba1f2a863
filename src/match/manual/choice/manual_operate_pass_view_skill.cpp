#include "app/binding/lua_table.h"
#include "match/host/hub/game_hub.h"
#include "match/host/lua_bridge.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/manual/choice/manual_operate_config.h"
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
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/maths/random.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <algorithm>
#include <set>
#include <vector>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::MatchInfoModel;
using Engine::UI::QuarrixImage;

namespace {

Vector2 Point(const std::optional<Entity::Vector2>& point) {
    return point ? Vector2(point->X(), point->Y()) : Vector2::zero();
}

}

// The threat levels and the skill label, as the estimates and the button give them.

int ManualOperatePassView::PassLevel(Vector2 target, float catchDistance, Entity::PassType type, bool isSkill) {
    return static_cast<int>(
        ManualOperationProcessor::GetInstance()->GetPassFacedThreatLevel(target, catchDistance, type, isSkill));
}

float ManualOperatePassView::PassEstimate(Vector2 target, float catchDistance, Entity::PassType type, bool isSkill) {
    return ManualOperationProcessor::GetInstance()->GetPassEvaluation(target, catchDistance, type, isSkill);
}

Color ManualOperatePassView::PassColor(int level) const {
    return ManualOperateConfig::GetPassColor(static_cast<ManualOperateConfig::FacedThreatLevel>(level));
}

void ManualOperatePassView::SetSkillLabelActive(bool isActive) {
    if (ManualSkillButton)
        ManualSkillButton->sceneObject()->SetActive(isActive);
}

void ManualOperatePassView::HideSkillLabelEffect() {
    if (ManualSkillButton && ManualSkillButton->manualOperateEffect)
        ManualSkillButton->manualOperateEffect->SetActive(false);
}

bool ManualOperatePassView::IsSkillLabelForPass() const {
    return ManualSkillButton && ManualSkillButton->IsSkillPass;
}

// The skill pass.

void ManualOperatePassView::InitSkillPassUI() {
    PATCHABLE();
    if (!IsPassSkillEnabled())
        return;
    if (const std::optional<Entity::ManualPass> first = FirstPass(); first && !first->SkillId().value_or("").empty())
        InitSkillOperateAreaUI(*first);
}

void ManualOperatePassView::InitSkillOperateAreaUI(const Entity::ManualPass& manualPass) {
    PATCHABLE(manualPass);
    GetSkillTargetAreaObj(manualPass);
    if (manualOperateView)
        manualOperateView->CurrentButtonId += 1;
    SetSkillAreaActive(true);
    SetSkillAreaVisible(false);
}

Ref<SceneObject> ManualOperatePassView::GetSkillTargetAreaObj(const Entity::ManualPass& manualPass) {
    PATCHABLE(manualPass);
    if (!skillTargetArea && PrefabCache::SkillAreaCrossLow) {
        const Ref<SceneObject> canvas = fightMenuManager ? fightMenuManager->manualOperateWorldCanvasObject : nullptr;
        skillTargetArea = Cast<SceneObject>(
            EngineObject::Instantiate(PrefabCache::SkillAreaCrossLow, canvas ? canvas->transform() : nullptr, false));
    }
    if (!skillTargetArea)
        return nullptr;
    const Ref<Transform> area = skillTargetArea->transform();
    area->localScale(Vector3::one());
    if (const Ref<RectTransform> rect = Cast<RectTransform>(area))
        rect->sizeDelta(Point(manualPass.SkillTargetAreaSize()));
    ResetSkillTargetAreaState();
    const Vector2 c = Point(manualPass.SkillTargetAreaCenter());
    area->position(Vector3(c.x, 0, c.y));
    const Ref<GameHub> hub = GameHub::GetInstance();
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
    const Vector3 beyond(c.x + n.x * s.x * 0.25f, 0.1f, c.y + n.y * s.y * 0.25f);
    return GetRefinedTargetPositionOnClickPass(beyond);
}

int ManualOperatePassView::GetFacedThreatLevel(const Entity::ManualPass& manualPassTarget, Vector2& targetPosition2D,
                                               int& athleteIndex) {
    PATCHABLE(manualPassTarget, targetPosition2D, athleteIndex);
    athleteIndex = GetPassTargetIndexByOnFieldId(manualPassTarget.OnfieldId());
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Vector3 pause = hub ? hub->GetManualOperatePauseFromPosition(ReceiverId(athleteIndex)) : Vector3::zero();
    const Vector2 target = Point(manualPassTarget.TargetPosition());
    const Vector3 q(target.x, pause.y, target.y);
    targetPosition2D = GetForceInsideTargetPosition2D(q);
    const float catchDistance = Vector3::Distance(pause, q);
    const Vector3 from = manualOperateView ? manualOperateView->ManualOperateAthletePosition : Vector3::zero();
    const Entity::PassType type = GetPassType(Vector3::Distance(from, q), manualPassTarget.SkillId().value_or(""));
    return PassLevel(targetPosition2D, catchDistance, type, manualPassTarget.SkillAreaType() != 0);
}

// The call for the ball.

void ManualOperatePassView::ShowCallForTheBall() {
    PATCHABLE();
    filteredPassTargets = List<Ref<PassTarget>>();
    const Entity::ManualOperateAction& action = Action();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const auto done = [this] {
        if (fightMenuManager && fightMenuManager->labelManager)
            fightMenuManager->labelManager->ShowSuggestPassTargets();
    };
    if (action.PassCount() < 1 || action.InstructionNextBallCatcher() != -1 || !model || !hub || !manualOperateView) {
        done();
        return;
    }
    const int allowed = model->CallForTheBallCount();
    const bool trainingDribble = model->IsTrainingDribbleStage() && !model->IsDribbleTrainingDone();
    int maxShown = 0;
    std::set<int> chosen;
    if (allowed < 1 || !(action.IsShootEnabled() || action.DribbleCount() >= 1 || trainingDribble)) {
        maxShown = allowed;
        const std::vector<int> callers = CallersForTheBall();
        std::vector<Ref<PassTarget>> candidates;
        if (!callers.empty())
            candidates = CallForTheBallCandidates(callers);
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Ref<PassTarget>& a, const Ref<PassTarget>& b) { return a->CompareTo(b) < 0; });
        for (const Ref<PassTarget>& candidate : candidates) {
            const Entity::ManualPass pass = candidate->Pass();
            if (chosen.contains(pass.OnfieldId()))
                continue;
            Vector2 target;
            int index = -1;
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
        if (slot < maxShown && slot < ghosts && entry->IsCallForTheBall()) {
            entry->isSelectedCallForTheBall = true;
            const List<std::string> skills = entry->SkillIdsInsideCastArea();
            const int m = skills ? skills.Count() : 0;
            const int r = Random::Range(0, m + 1);
            const std::string condition =
                r == m ? (entry->IsInManualShootArea() ? "shootArea" : "unShootArea") : skills[r].substr(0, 3);
            passIndicatorInfo = PassIndicatorInfo();
            const Vector2 target = Point(pass.TargetPosition());
            ShowPassTargetOnTargetPosition(Vector3(target.x, 0, target.y), slot, pass.OnfieldId(), false, condition,
                                           pass.SkillAreaType() != 0);
            if (const Ref<Athlete> athlete = model->GetAthleteById(hub->GetAthleteId(pass.OnfieldId())))
                athlete->IsSuggestedPassTarget(true);
            ++slot;
        } else if (pass.SkillAreaType() != 0) {
            manualOperateView->DisplayAthleteName(pass.OnfieldId(), false, false, false, "", false);
        }
    }
    done();
}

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
        if (info && info->HasAthleteQuestConditions() &&
            !(athlete->HasUncompletedQuestCondition() && info->IsTargetedByQuestConditions(athlete)))
            continue;
        if (manualOperateView->IsWithinScreen(hub->GetManualOperatePauseFromPosition(athlete->OnfieldId())))
            callers.push_back(athlete->OnfieldId());
    }
    return callers;
}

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
        if (!manualOperateView->IsWithinScreen(t) || !receiver || (receiver->position() - t).sqrMagnitude() > 16)
            continue;
        const Ref<Athlete> athlete = model->GetAthleteById(hub->GetAthleteId(pass->OnfieldId()));
        if (!athlete)
            continue;
        List<std::string> skills;
        for (const std::string& skill : athlete->AllCatcherSkills())
            if (bridge->IsInSkillArea && bridge->IsInSkillArea(skill, target, side))
                skills.Add(skill);
        if (skills.IsEmpty())
            continue;
        const auto entry = New<PassTarget>();
        entry->Pass(*pass);
        entry->SkillIdsInsideCastArea(skills);
        if (pass->SkillAreaType() == 0 && bridge->IsInManualShootArea)
            entry->IsInManualShootArea(bridge->IsInManualShootArea(target, side));
        candidates.push_back(entry);
    }
    return candidates;
}

}
