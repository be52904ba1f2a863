/*
 * Dresses both teams and the referees, then keeps the user's side up to date through
 * substitutions. Dress reads the teams anew, replaces the meshes and asks for the kits, whose
 * textures arrive by callback: first the name and number atlas, then a cloth for the outfield and
 * one for the goalkeeper. The user's textures are cached, because a substitution rebuilds one
 * slot's mesh and has KitLater dress it from the cache. On-field ids index the model arrays, while
 * athlete ids run on from the team's StartId and pick the atlas cell. Reset parks the models
 * before dressing them again.
 */
#include "match/scene/players/player_manager.h"

#include "match/animation/maths/random.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_transform_handler.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/cutscenes/director/dead_ball_time_character_ctrl.h"
#include "match/host/singletons.h"
#include "match/models/constants/match_constants.h"
#include "match/models/kits/shirt_info.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "match/scene/players/cloth_generators.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_constants.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/transform.h"

namespace qx {

using namespace Engine;
using namespace CoreGame::UI::Models;

namespace {

constexpr int GoalkeeperRole = MatchConstants::SpecificPosNum::GOALKEEPER_POS;
constexpr const char* LongSleeve = "_LongSleeve";

// Gives null for an unset array and for an id outside it, so callers need a single test, which
// also covers an empty entry.
template <class Builder>
Ref<Builder> At(const Array<Ref<Builder>>& models, int onfieldId) {
    if (!models || onfieldId < 0 || onfieldId >= models.Count())
        return nullptr;
    return models[onfieldId];
}

// An on-field id of -1 marks an athlete who has no slot on the pitch.
bool IsOnField(const Ref<Athlete>& athlete) {
    return athlete && athlete->OnfieldId() != -1;
}

/// Whether the athlete id is one of the team's.
bool Holds(const Ref<Team>& team, int athleteId) {
    // Athlete ids are consecutive within a team: with StartId 100 and 18 athletes, 100 to 117 are
    // accepted and 118 is not.
    return team && team->Athletes() && athleteId >= team->StartId() &&
           athleteId < team->StartId() + team->Athletes().Count();
}

// Kits a substituted model a little after its mesh was replaced. The weak references are taken by
// value, so they live in the routine's own frame across the yields and keep neither object alive.
Routine KitLater(Weak<PlayerManager> weakManager, Weak<PlayerBuilder> weakModel, int onfieldId, int athleteId) {
    for (int frame = 0; frame < 3; ++frame)
        co_yield nullptr;
    const Ref<PlayerManager> manager = weakManager.Lock();
    const Ref<PlayerBuilder> model = weakModel.Lock();
    // Manager, model or team may have gone during the wait; the routine then ends without touching
    // anything.
    if (!manager || !model || !manager->playerTeamData)
        co_return;
    const Ref<Team> team = manager->playerTeamData;
    // Slot 0 is taken as the goalkeeper's, which selects the cloth, the shirt and the sleeves
    // together.
    const bool isKeeper = onfieldId == 0;
    const bool longSleeves = isKeeper && team->GKAthlete() && team->GKAthlete()->UseLongSleeve();
    // Atlas cells count from 1 in team order: with StartId 100, athlete 104 uses cell 5.
    // DressSideKit computes the same cell, so both must change together.
    model->ReplaceKit(longSleeves, isKeeper ? manager->cacheGKClothTexture : manager->cacheClothTexure,
                      manager->cacheNameNumTexture, NameNumGenerator::GetUVWH(athleteId - team->StartId() + 1),
                      isKeeper ? team->CurrentUseGkShirt() : team->CurrentUseShirt());
}

}

Ref<PlayerManager> PlayerManager::GetInstance() {
    return SceneRegistration<PlayerManager>::Get();
}

void PlayerManager::Awake() {
    SceneRegistration<PlayerManager>::Set(this);
}

void PlayerManager::OnDestroy() {
    SceneRegistration<PlayerManager>::Clear(this);
}

void PlayerManager::Start() {
    Dress();
}

// Both Start and Reset come through here. Without a match model both teams are null and only the
// referees are dressed. Meshes are requested before kits.
void PlayerManager::Dress() {
    const Ref<MatchInfoModel> match = MatchInfoModel::GetInstance();
    playerTeamData = match ? match->PlayerTeam() : nullptr;
    opponentTeamData = match ? match->OpponentTeam() : nullptr;
    // Forgets scales saved before this dressing, so a later RestorePlayersOriginalHeight does not
    // put them on the newly built models.
    originalHeightScale = Dictionary<int, float>();
    DressMeshes(playerTeamData);
    DressMeshes(opponentTeamData);
    DressReferees();
    DressKits(playerTeamData, true);
    DressKits(opponentTeamData, false);
}

void PlayerManager::DressMeshes(const Ref<Team>& team) {
    if (!team || !team->Athletes())
        return;
    // Both teams write into the same arrays, so their on-field ids must not overlap. Each athlete
    // on the field may have two models, one for normal play and one for dead balls, and a missing
    // one is skipped.
    for (const Ref<Athlete>& athlete : team->Athletes()) {
        if (!IsOnField(athlete))
            continue;
        if (const Ref<NormalTimePlayerBuilder> model = At(normalTimeAthletes, athlete->OnfieldId()))
            model->ReplaceMesh(athlete);
        if (const Ref<DeadBallTimePlayerBuilder> model = At(deadBallTimeAthletes, athlete->OnfieldId()))
            model->ReplaceMesh(athlete);
    }
}

void PlayerManager::DressReferees() {
    if (!referees)
        return;
    for (const Ref<DeadBallTimePlayerBuilder>& referee : referees) {
        if (!referee)
            continue;
        // The 4 is the number of entries in RefereeModels and has to follow that list. Each
        // referee draws independently, so two may get the same look.
        const std::string& look = MeshConstants::RefereeModels[MathUtils::Random::RandomInt(0, 4)];
        referee->ReplaceMesh(New<Athlete>(look, true));
    }
}

void PlayerManager::DressKits(const Ref<Team>& team, bool isPlayer) {
    // The atlas style comes from the outfield shirt, so without that shirt the goalkeeper gets no
    // kit from here either.
    if (!team || !team->CurrentUseShirt())
        return;
    // The atlas may arrive after this manager is destroyed, so the callback holds it weakly; the
    // team is held strongly and stays valid.
    const Weak<PlayerManager> weak(this);
    NameNumGenerator::GetNameNumTexture(team->CurrentUseShirt()->NamePositionType(), team->Athletes(),
                                        [weak, team, isPlayer](const Ref<Texture2D>& atlas) {
                                            const Ref<PlayerManager> self = weak.Lock();
                                            if (!self)
                                                return;
                                            // Just the user's side is cached, as substitutions are
                                            // handled for that team alone.
                                            if (isPlayer)
                                                self->cacheNameNumTexture = atlas;
                                            // The cloths are requested from inside the atlas
                                            // callback because ReplaceKit needs atlas and cloth in
                                            // the same call.
                                            self->DressSideKit(team, isPlayer, false, atlas);
                                            self->DressSideKit(team, isPlayer, true, atlas);
                                        });
}

// One pass for the outfield or for the goalkeeper. A missing shirt ends this pass only; the other
// one still runs.
void PlayerManager::DressSideKit(const Ref<Team>& team, bool isPlayer, bool isGoalkeeper, const Ref<Texture2D>& atlas) {
    const Ref<ShirtInfo> shirt = isGoalkeeper ? team->CurrentUseGkShirt() : team->CurrentUseShirt();
    if (!shirt)
        return;
    // A mask kit has no painted cloth to take a long-sleeved form of: its mask and colours serve both.
    if (isGoalkeeper && team->GKAthlete() && team->GKAthlete()->UseLongSleeve() && !IsEmpty(shirt->PaintClothId()))
        shirt->PaintClothId(shirt->PaintClothId().value_or("") + LongSleeve);
    const Weak<PlayerManager> weak(this);
    BaseClothGenerator::GetBaseClothTexture(
        shirt,
        [weak, team, isPlayer, isGoalkeeper, shirt, atlas](const Ref<Texture2D>& cloth) {
            const Ref<PlayerManager> self = weak.Lock();
            if (!self)
                return;
            // The conditional selects the member itself, so the assignment stores the cloth in the
            // goalkeeper's or the outfield's cache.
            if (isPlayer)
                (isGoalkeeper ? self->cacheGKClothTexture : self->cacheClothTexure) = cloth;
            const int count = team->Athletes() ? team->Athletes().Count() : 0;
            for (int id = team->StartId(); id < team->StartId() + count; ++id) {
                const Ref<Athlete> athlete = team->GetAthleteById(id);
                // The role test splits the athletes on the field between the two passes, so each
                // is dressed in exactly one of them.
                if (!IsOnField(athlete) || (athlete->Role() == GoalkeeperRole) != isGoalkeeper)
                    continue;
                const Vector4 cell = NameNumGenerator::GetUVWH(id - team->StartId() + 1);
                if (const Ref<NormalTimePlayerBuilder> model = At(self->normalTimeAthletes, athlete->OnfieldId()))
                    model->ReplaceKit(athlete->UseLongSleeve(), cloth, atlas, cell, shirt);
                if (const Ref<DeadBallTimePlayerBuilder> model = At(self->deadBallTimeAthletes, athlete->OnfieldId()))
                    model->ReplaceKit(athlete->UseLongSleeve(), cloth, atlas, cell, shirt);
            }
        },
        nullptr);
}

void PlayerManager::UpdateMeshAndKit(const Dictionary<int, int>& athletes) {
    if (!athletes)
        return;
    for (const auto& [onfieldId, athleteId] : athletes)
        UpdateSingleMeshAndKit(onfieldId, athleteId, true);
}

void PlayerManager::UpdateSingleMeshAndKit(int onfieldId, int athleteId, bool updateDeadBallTimeAthletes) {
    // Athletes of the opponent, and those not in the user's team, are ignored, so callers may pass
    // either side's ids.
    if (!Holds(playerTeamData, athleteId))
        return;
    if (updateDeadBallTimeAthletes)
        UpdateSingleMeshAndKitInDeadBallTime(onfieldId, athleteId);
    UpdateModel(At(normalTimeAthletes, onfieldId), onfieldId, athleteId);
}

void PlayerManager::UpdateSingleMeshAndKitInDeadBallTime(int onfieldId, int athleteId) {
    UpdateModel(At(deadBallTimeAthletes, onfieldId), onfieldId, athleteId);
}

void PlayerManager::UpdateModel(const Ref<PlayerBuilder>& model, int onfieldId, int athleteId) {
    // A slot already showing this athlete is left alone, which makes a repeated request cheap and
    // starts no second routine.
    if (!model || !Holds(playerTeamData, athleteId) || model->AthleteId == athleteId)
        return;
    // Recorded before the rebuild, so the next request for this slot compares with the new
    // athlete.
    model->AthleteId = athleteId;
    model->ReplaceMesh(playerTeamData->GetAthleteById(athleteId));
    StartRoutine(KitLater(Weak<PlayerManager>(this), Weak<PlayerBuilder>(model), onfieldId, athleteId));
}

void PlayerManager::EqualizePlayersHeight(const List<int>& onfieldIds) {
    if (!onfieldIds)
        return;
    if (!originalHeightScale)
        originalHeightScale = Dictionary<int, float>();
    for (const int id : onfieldIds) {
        const Ref<DeadBallTimePlayerBuilder> model = At(deadBallTimeAthletes, id);
        // On-field ids end at 21, for two teams of eleven; others are skipped even if the array is
        // longer.
        if (id < 0 || id > 21 || !model)
            continue;
        // Keeps the first scale seen. With 1.05, the first call saves 1.05 and sets 1; a second
        // call finds the key and does not overwrite it with 1. Only x is stored, so the scale is
        // taken to be equal on all axes.
        if (!originalHeightScale.ContainsKey(id))
            originalHeightScale.Add(id, model->transform()->localScale().x);
        model->transform()->localScale(Vector3::one());
    }
}

void PlayerManager::RestorePlayersOriginalHeight() {
    if (!originalHeightScale)
        return;
    for (const auto& [id, scale] : originalHeightScale)
        if (const Ref<DeadBallTimePlayerBuilder> model = At(deadBallTimeAthletes, id))
            model->transform()->localScale({scale, scale, scale});
    // Emptied so that the next equalising saves the current scales instead of finding old keys.
    originalHeightScale.Clear();
}

Ref<SceneObject> PlayerManager::GetAthleteObject(int onfieldId) {
    if (onfieldId < 0 || onfieldId > 21)
        return nullptr;
    const Ref<NormalTimePlayerBuilder> model = At(normalTimeAthletes, onfieldId);
    return model ? model->sceneObject() : nullptr;
}

// Moves a model away from the pitch, to z 1000, and stops its running motion before it is dressed
// again. A null entry is skipped, so arrays with gaps may be passed.
void PlayerManager::Park(const Ref<PlayerBuilder>& model) {
    if (!model)
        return;
    model->transform()->position({0, 0, 1000});
    model->sceneObject()->SetActive(true);
    // The models show their athletes afresh: a substitution after the retry rebuilds its slot again.
    model->AthleteId = 0;
    // The dead-ball controller is looked for only on a model without an action executor.
    if (const Ref<PlayerActionExecutor> executor = model->GetComponent<PlayerActionExecutor>()) {
        if (const Ref<PlayerTransformHandler> handler = executor->transformHandler) {
            handler->doFrameLerp = false;
            handler->doFrameRotationLerp = false;
        }
        // The executor's own reference may not be set yet; the component is then looked up on the
        // model.
        const Ref<PlayerUpperBodyExecutor> upperBody =
            executor->ubExecutor ? executor->ubExecutor : model->GetComponent<PlayerUpperBodyExecutor>();
        if (upperBody)
            upperBody->Init();
    } else if (const Ref<DeadBallTimeCharacterCtrl> character = model->GetComponent<DeadBallTimeCharacterCtrl>()) {
        character->isExecuting = false;
    }
}

// Parking comes first, since it clears the athlete ids and motion of the old state. Dress then
// reads the teams from the match model, which must already be rebuilt by that time.
void PlayerManager::Reset() {
    if (normalTimeAthletes)
        for (const Ref<NormalTimePlayerBuilder>& model : normalTimeAthletes)
            Park(model);
    if (deadBallTimeAthletes)
        for (const Ref<DeadBallTimePlayerBuilder>& model : deadBallTimeAthletes)
            Park(model);
    if (referees)
        for (const Ref<DeadBallTimePlayerBuilder>& model : referees)
            Park(model);
    Dress();
}

}
