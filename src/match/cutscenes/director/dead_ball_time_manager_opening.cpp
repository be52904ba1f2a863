/*
 * Requests the cutscenes for the opening ceremony, for goals and for missed or saved shots, in
 * normal matches and in the training camp. A handler first settles whether the moment deserves a
 * scene, from the side of the shooter, the goal probability and a coin toss, then takes a
 * configuration and queues it at a spot on the pitch. The bool results tell whether a scene was
 * added. Goal handlers also store the chosen corner in celebrateCorner, which outlives the call.
 */
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "platform/engine/maths/mathf.h"

#include <algorithm>
#include <cmath>

namespace qx {

using CoreGame::UI::Models::Athlete;
using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;
using SceneType = DeadBallTimeSceneType;
using MathUtils::Random;

namespace {

/// On the long axis, level with the keeper but at most 51 m from the centre line.
Vector2 KeeperSpot(Vector3 keeper) {
    // A keeper at x = 3, z = -53 gives (0, -51): x is dropped, and the pitch's z goes into the
    // vector's y.
    return {0, Mathf::Sign(keeper.z) * std::min(std::abs(keeper.z), 51.0f)};
}

// Returns -1 without a hub, the same value the opening steps use for a captain they cannot look
// up.
int OnfieldIdOf(int athleteId) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->GetOnfieldId(athleteId) : -1;
}

}

Vector2 DeadBallTimeManager::ChooseCelebrateCorner(Vector3 scorerPosition) {
    return scorerPosition.z > 0 ? Constants::NorthCelebrateCorner : Constants::SouthCelebrateCorner;
}

// The steps' results are ignored, so a step that adds nothing does not hold back the ones after
// it.
void DeadBallTimeManager::OnMatchStart() {
    OnMatchStartStep1();
    OnMatchStartStep2();
    OnMatchStartStep3();
    OnMatchStartStep4();
    OnMatchStartStep5();
}

bool DeadBallTimeManager::OnMatchStartStep1() {
    // The crowd reacts whether or not a scene is found afterwards.
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        crowd->OnPlayerIntro();
    const int hero = matchInfoModel ? OnfieldIdOf(matchInfoModel->GetAwayTeamCaptain()) : -1;
    if (Random::TossCoin(67))
        return TakeAroundAndQueue(SceneType::GroupEnter, hero, FindCharacterParam::Random(), {-30, -3});
    return TakeAroundAndQueue(SceneType::GroupEnterSide, hero, FindCharacterParam::Random(), {-28, -48});
}

bool DeadBallTimeManager::OnMatchStartStep2() {
    // The same captain as in the first step, so the two scenes centre on one athlete; the
    // handshake switches to the player's captain.
    const int hero = matchInfoModel ? OnfieldIdOf(matchInfoModel->GetAwayTeamCaptain()) : -1;
    return TakeAroundAndQueue(SceneType::OpeningLine, hero, FindCharacterParam::Random(), {-16, 0});
}

bool DeadBallTimeManager::OnMatchStartStep3() {
    const int hero = matchInfoModel ? OnfieldIdOf(matchInfoModel->GetPlayerCaptainId()) : -1;
    return TakeAroundAndQueue(SceneType::HandShake, hero, FindCharacterParam::Random(), {-10, 0});
}

bool DeadBallTimeManager::OnMatchStartStep4() {
    // Two scenes with heroes from separate id ranges, placed 15 to either side of the centre line.
    // Both are requested before the results are combined, so the first cannot suppress the second.
    const bool first = TakeAroundAndQueue(SceneType::PrematchWarmUp, Random::RandomInt(1, 10),
                                          FindCharacterParam::CloseToHero(), {0, 15});
    const bool second = TakeAroundAndQueue(SceneType::PrematchWarmUp, Random::RandomInt(12, 22),
                                           FindCharacterParam::CloseToHero(), {0, -15});
    return first || second;
}

bool DeadBallTimeManager::OnMatchStartStep5() {
    return TakeAroundAndQueue(SceneType::WaitKickOff, Kicker(), FindCharacterParam::CloseToHero(), {0, 0});
}

bool DeadBallTimeManager::OnGoal(int scorer) {
    if (!GameHub::IsValidId(scorer))
        return false;
    return GameHub::IsPlayer(scorer) ? OnPlayerGoal(scorer) : OnOpponentGoal(scorer);
}

// Picks one scene from up to three sources, in order: fetching the ball while still behind, the
// scorer's own celebration, then the shared goal scene.
bool DeadBallTimeManager::OnPlayerGoal(int scorer) {
    const Vector3 p = PositionOf(scorer);
    SceneConfig sc;
    // Take is reached only when the side still trails after scoring, as at 1-2. The scene then
    // goes to the goal line, so z = 40 gives (0, 52), and celebrateCorner keeps its old value. If
    // Take fails, the normal celebration follows.
    if (playerScore < opponentScore && Take(SceneType::GoalPickUpBall, sc))
        return Queue(sc, {0, Mathf::Sign(p.z) * 52},
                     GetCharacterIdsByConfig(sc, scorer, FindCharacterParam::CloseToHero()));
    celebrateCorner = ChooseCelebrateCorner(p);
    bool star = false;
    // The scorer's own scenes are looked up by base id. A missing hub, athlete, id or config
    // leaves star false, which leads to the shared scene.
    if (Random::TossCoin(50) && matchInfoModel) {
        const Ref<GameHub> hub = GameHub::GetInstance();
        const Ref<Athlete> athlete = hub ? KnownAthlete(hub->GetAthleteId(scorer)) : nullptr;
        const std::optional<std::string> baseId = athlete ? athlete->BaseId() : std::nullopt;
        star = baseId && config && config->GetNextSceneConfig(*baseId, sc);
    }
    // Take runs only without a personal scene, so it cannot replace the configuration already
    // found in sc.
    if (!star && !Take(SceneType::Goal, sc))
        return false;
    return Queue(sc, celebrateCorner, GetCharacterIdsByConfig(sc, scorer, FindCharacterParam::CloseToHero()));
}

// Can add two scenes, the celebration and then the beaten keeper, and succeeds if either was
// queued.
bool DeadBallTimeManager::OnOpponentGoal(int scorer) {
    bool added = false;
    SceneConfig sc;
    if (Take(SceneType::Goal, sc)) {
        celebrateCorner = ChooseCelebrateCorner(PositionOf(scorer));
        added = Queue(sc, celebrateCorner, GetCharacterIdsByConfig(sc, scorer, FindCharacterParam::CloseToHero()));
    }
    const float probability = TeamStateManager::GetInstance()->PostShoot().GoalProbability();
    // A shot rated 0.2 went in against the odds and also shows the keeper; one rated 0.3 or more
    // does not. Since sc is reused, the celebration has to be queued before this Take.
    if (probability < 0.3f && Take(SceneType::SaveFail, sc)) {
        const int keeper = GameHub::GetOpponentGoalKeeper(scorer);
        added = Queue(sc, KeeperSpot(PositionOf(keeper)),
                      GetCharacterIdsByConfig(sc, keeper, FindCharacterParam::CloseToHero())) ||
                added;
    }
    return added;
}

namespace {

// A shot without details counts as 0, which stays below both limits in OnShootMiss and so brings
// no scene.
float ShootActionProbability() {
    const Entity::Action shoot = TeamStateManager::GetInstance()->ShootAction();
    const std::optional<Entity::AthleteAction> athlete = shoot.AthleteAction();
    const std::optional<Entity::ShootAction> details = athlete ? athlete->ShootAction() : std::nullopt;
    return details ? details->GoalProbability() : 0.0f;
}

}

bool DeadBallTimeManager::OnShootMiss(int shooter) {
    if (!GameHub::IsValidId(shooter))
        return false;
    // Rates the chance from the shot itself, while OnShootSaved uses the post-shot value. A miss
    // rated 0.6 gets a scene for the player's side but none for the opponent, whose limit is 0.7.
    const float g = ShootActionProbability();
    if (GameHub::IsPlayer(shooter))
        return g > 0.5f && OnShootMiss_Shooter(shooter);
    if (g <= 0.7f)
        return false;
    return Random::TossCoin(75) ? OnShootMiss_Shooter(shooter) : OnShootSavedOrMiss_Goalkeeper(shooter);
}

bool DeadBallTimeManager::OnShootSaved(int shooter) {
    if (!GameHub::IsValidId(shooter))
        return false;
    // The limits are lower than for a miss: at 0.4 the player's side gets a scene, and the
    // opponent needs more than 0.5.
    const float g = TeamStateManager::GetInstance()->PostShoot().GoalProbability();
    if (GameHub::IsPlayer(shooter))
        return g > 0.3f && OnShootSaved_Shooter(shooter);
    if (g <= 0.5f)
        return false;
    return Random::TossCoin(75) ? OnShootSaved_Shooter(shooter) : OnShootSavedOrMiss_Goalkeeper(shooter);
}

bool DeadBallTimeManager::OnShootMiss_Shooter(int shooter) {
    if (!GameHub::IsValidId(shooter))
        return false;
    SceneConfig sc;
    const Vector3 p = PositionOf(shooter);
    // Names the shooter alone instead of filling the cast through GetCharacterIdsByConfig.
    return Take(SceneType::ShootMiss, sc) && Queue(sc, {p.x, p.z}, Array<int>{shooter});
}

bool DeadBallTimeManager::OnShootSaved_Shooter(int shooter) {
    if (!GameHub::IsValidId(shooter))
        return false;
    SceneConfig sc;
    const Vector3 p = PositionOf(shooter);
    // Moves the scene 5 towards the centre line: z = 48 becomes 43 and z = -48 becomes -43.
    return Take(SceneType::ShootSaved, sc) && Queue(sc, {p.x, p.z - 5 * Mathf::Sign(p.z)}, Array<int>{shooter});
}

// The argument is the shooter, but the hero is the keeper facing him. After a penalty or a central
// direct free kick the keeper cheers; otherwise the other scene type is used.
bool DeadBallTimeManager::OnShootSavedOrMiss_Goalkeeper(int shooter) {
    const bool setPiece = shootCauseEvent == Entity::MatchEventType::PenaltyKick ||
                          shootCauseEvent == Entity::MatchEventType::CenterDirectFreeKick;
    const int keeper = GameHub::GetOpponentGoalKeeper(shooter);
    return TakeAroundAndQueue(setPiece ? SceneType::SaveSuccessCheer : SceneType::SaveSuccessComplain, keeper,
                              FindCharacterParam::CloseToHero(), KeeperSpot(PositionOf(keeper)));
}

bool DeadBallTimeManager::OnPlayGoalInTrainingCamp(int shooter) {
    if (!GameHub::IsValidId(shooter))
        return false;
    // Stored before queueing because the scene is placed at this same corner.
    celebrateCorner = ChooseCelebrateCorner(PositionOf(shooter));
    return TakeAroundAndQueue(SceneType::Goal, shooter, FindCharacterParam::CloseToHero(), celebrateCorner);
}

// Differs from OnOpponentGoalInTrainingCamp only in the scene type; both show the keeper facing
// the shooter.
bool DeadBallTimeManager::OnOpponentShootBounced(int shooter) {
    if (!GameHub::IsValidId(shooter))
        return false;
    const int keeper = GameHub::GetOpponentGoalKeeper(shooter);
    return TakeAroundAndQueue(SceneType::SaveSuccessCheer, keeper, FindCharacterParam::CloseToHero(),
                              KeeperSpot(PositionOf(keeper)));
}

bool DeadBallTimeManager::OnOpponentGoalInTrainingCamp(int shooter) {
    if (!GameHub::IsValidId(shooter))
        return false;
    const int keeper = GameHub::GetOpponentGoalKeeper(shooter);
    return TakeAroundAndQueue(SceneType::SaveSuccessComplain, keeper, FindCharacterParam::CloseToHero(),
                              KeeperSpot(PositionOf(keeper)));
}

}
