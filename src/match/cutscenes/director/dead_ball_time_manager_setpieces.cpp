/*
 * Picks and places the cut-scene for each kind of stoppage: penalty, free kick, corner, foul,
 * offside, diving, throw-in and substitution. The handlers follow one pattern: find the athlete
 * concerned, choose a scene type, pass it to Take, then hand the config to Queue with a pitch
 * position and the ids of the characters. False means that no scene was queued. Positions are
 * pairs of x and z, and the sign of z tells which half the scene belongs to. The substitution
 * scene depends on ids that ChooseSubstitutionPlayers stored earlier.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/maths/pitch_plane.h"
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/match_ui.h"
#include "match/models/constants/constants.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/maths/quaternion.h"

#include "platform/runtime/console.h"

#include <fmt/format.h>

namespace qx {

using CoreGame::UI::Views::MatchUI;
using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;
using Entity::FoulType;
using Entity::MatchEventType;
using SceneType = DeadBallTimeSceneType;

namespace {

// Zero stays zero here, so a foul exactly on the halfway line keeps z at 0 and isn't pushed to one
// half. NaN fails both comparisons and gives 0 too.
float ThreeWaySign(float v) {
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

/// The athlete who fouled, by the frame's match information; -1 without one, and for a slot that is not on the pitch,
/// which is said once: the foul then shows no scene of him.
int FoulerOf(const Entity::MatchKeyFrame& frame) {
    const std::optional<Entity::MatchInfo> info = frame.MatchInfo();
    const int slot = info ? info->FoulAthlete() : -1;
    // The -1 of a frame without a foul passes through here, so the warning is kept for slots that
    // are set but not on the pitch.
    if (slot == -1 || GameHub::IsValidId(slot))
        return slot;
    Console::WriteOnce(
        LogType::Warning, "foul names nobody",
        fmt::format("The foul at {} s names the athlete {}, who is not on the pitch: its scene is left out.",
                    frame.Time(), slot));
    // Callers test the result with IsValidId only, so a bad slot has to look the same as no
    // fouler.
    return -1;
}

}

bool DeadBallTimeManager::OnPlayerPenaltyShoot() {
    const int kicker = Kicker();
    if (!GameHub::IsValidId(kicker))
        return false;
    // The scene stands on the penalty spot of the kicker's half, whatever his exact position: only
    // the sign of his z is used.
    return TakeAroundAndQueue(SceneType::SetBallPenalty, kicker, FindCharacterParam::Random(),
                              {0, Mathf::Sign(PositionOf(kicker).z) * Constants::PenaltySpotZ});
}

bool DeadBallTimeManager::OnPlayerDirectFreeKick() {
    const int kicker = Kicker();
    if (!GameHub::IsValidId(kicker))
        return false;
    const Vector3 spot = BallSpot(kicker);
    SceneConfig sc;
    // Once the toss picks the kicker's scene, its result is final: if Take or Queue fails, the
    // goalkeeper scene below is not tried instead.
    if (MathUtils::Random::TossCoin(80))
        return Take(SceneType::SetBallDirectFreeKick, sc) && Queue(sc, Ground(spot), Array<int>{kicker});
    return TakeAroundAndQueue(SceneType::GKFreeKickCommand, GameHub::GetOpponentGoalKeeper(kicker),
                              FindCharacterParam::CloseToHero(), {0, Mathf::Sign(spot.z) * Constants::GoalPositionZ});
}

// Turns a scene towards the centre of the goal in its own half. Both points are put at height 0,
// so the result is a pure turn about the vertical axis. A scene at x 0 in front of the goal on the
// positive side gets a yaw of 0, and its mirror image gets 180.
Vector3 DeadBallTimeManager::CalculateDirectFreeKickSceneRotation(Vector3 scenePosition) {
    const Vector3 target{0, 0, Mathf::Sign(scenePosition.z) * Constants::GoalPositionZ};
    const Vector3 from{scenePosition.x, 0, scenePosition.z};
    return Engine::Quaternion::LookRotation(target - from, Vector3::up()).eulerAngles();
}

bool DeadBallTimeManager::OnPlayerCornerKick() {
    const int kicker = Kicker();
    if (!GameHub::IsValidId(kicker))
        return false;
    SceneConfig sc;
    if (MathUtils::Random::TossCoin(80)) {
        const Vector3 at = PositionOf(kicker);
        // The signs of the kicker's x and z choose one of the four corners: at x -30 and z 40 the
        // scene goes to -CornerKickBallPosX, +CornerKickBallPosZ. His distance from the flag
        // doesn't matter.
        return Take(SceneType::SetBallCornerKick, sc) && Queue(sc,
                                                               {Mathf::Sign(at.x) * Constants::CornerKickBallPosX,
                                                                Mathf::Sign(at.z) * Constants::CornerKickBallPosZ},
                                                               Array<int>{kicker});
    }
    // The goalkeeper's scene takes its half from the ball's spot, where the kicker's scene above
    // goes by his own position.
    return TakeAroundAndQueue(SceneType::GKCornerKickCommand, GameHub::GetOpponentGoalKeeper(kicker),
                              FindCharacterParam::CloseToHero(),
                              {0, Mathf::Sign(BallSpot(kicker).z) * Constants::GoalPositionZ});
}

bool DeadBallTimeManager::OnFoul(FoulType foulType, MatchEventType foulResult) {
    const bool penalty = foulResult == MatchEventType::PenaltyKick;
    const bool booked = foulType == FoulType::YellowCard;
    // Only YellowCard leads to a booking scene; every other foul type gets the warning scene. Each
    // has a penalty variant, chosen by what the foul led to.
    const SceneType type = booked ? (penalty ? SceneType::RefBookYellowPenalty : SceneType::RefBookYellow)
                                  : (penalty ? SceneType::RefWarnPenalty : SceneType::RefWarn);
    SceneConfig sc;
    if (!Take(type, sc))
        return false;
    const int fouler = FoulerOf(currentMatchFrame);
    if (!GameHub::IsValidId(fouler))
        return false;
    const Vector3 at = PositionOf(fouler);
    // A penalty scene is centred on x 0 at the spot, while other fouls are shown where the fouler
    // stands.
    const Vector2 position = penalty ? Vector2{0, ThreeWaySign(at.z) * Constants::PenaltySpotZ} : Ground(at);
    return Queue(sc, position, GetCharacterIdsByConfig(sc, fouler, FindCharacterParam::CloseToHero()));
}

// Offside has its own scenes; all other types go to OnDiving, which accepts only YellowCard and
// Foul and returns false for the rest.
bool DeadBallTimeManager::OnIndirectFreeKick(FoulType foulType) {
    return foulType == FoulType::Offside ? OnOffside() : OnDiving(foulType);
}

bool DeadBallTimeManager::OnOffside() {
    const int fouler = FoulerOf(currentMatchFrame);
    if (!GameHub::IsValidId(fouler))
        return false;
    const Vector3 at = PositionOf(fouler);
    // Both limits belong to the middle column: x 20 and x -20 give 1, x 25 gives 0 and x -25 gives
    // 2.
    const int column = at.x > 20 ? 0 : at.x >= -20 ? 1 : 2;
    static constexpr SceneType North[] = {SceneType::RefOffsideNearNorth, SceneType::RefOffsideMidNorth,
                                          SceneType::RefOffsideFarNorth};
    // This order is the reverse of North because the assistant stands on the other touchline in
    // this half. At x 25 the offside is near the flag when z is 30, but far from it when z is -30.
    // A change to one table needs the mirrored change in the other.
    static constexpr SceneType South[] = {SceneType::RefOffsideFarSouth, SceneType::RefOffsideMidSouth,
                                          SceneType::RefOffsideNearSouth};
    SceneConfig sc;
    if (!Take(at.z > 0 ? North[column] : South[column], sc))
        return false;
    // The touchline is chosen by the sign of z, not of x, since each half has its own side for the
    // flag: z 30 gives +SideLinePosX and z -30 gives -SideLinePosX.
    return Queue(sc, {Mathf::Sign(at.z) * Constants::SideLinePosX, at.z}, Array<int>{Constants::AssistantRefereeId});
}

bool DeadBallTimeManager::OnDiving(FoulType foulType) {
    SceneType type;
    if (foulType == FoulType::YellowCard)
        type = SceneType::RefBookYellowDiving;
    else if (foulType == FoulType::Foul)
        type = SceneType::RefWarnDiving;
    else
        return false;
    SceneConfig sc;
    if (!Take(type, sc))
        return false;
    const int fouler = FoulerOf(currentMatchFrame);
    const Array<int> ids = GetCharacterIdsByConfig(sc, fouler, FindCharacterParam::CloseToHero());
    if (!GameHub::IsValidId(fouler))
        return false;
    return Queue(sc, Ground(PositionOf(fouler)), ids);
}

bool DeadBallTimeManager::OnThrowIn() {
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    const Vector3 b = ball ? ball->GetBallPosition() : Vector3();
    // The ball's owner decides which slots are searched for a thrower: 12 to 21 if he is one of
    // the player's, otherwise 1 to 10. Slots 0 and 11 lie in neither range.
    const bool userOwned = GameHub::IsPlayer(TeamStateManager::GetInstance()->BallOwner());
    const int start = userOwned ? 12 : 1;
    const int end = userOwned ? 21 : 10;
    const Array<bool> occupied(Constants::MatchAthleteCount);
    const List<int> found = FindCloseToPosition(b, 1, start, end, occupied, -1, 0);
    if (found.IsEmpty())
        return false;
    const int thrower = found[0];
    // Compares the scores from the thrower's side. At 1 to 2 the player's thrower hurries and the
    // opponent's doesn't; a draw counts as not behind for both.
    const bool behind = GameHub::IsPlayer(thrower) ? playerScore < opponentScore : opponentScore < playerScore;
    SceneConfig sc;
    if (!Take(behind ? SceneType::PickBallThrowIn_Hurry : SceneType::PickBallThrowIn, sc))
        return false;
    return Queue(sc, {Mathf::Sign(b.x) * Constants::ThrowInResetPosX, b.z}, Array<int>{thrower});
}

// Reads the incoming athletes from list 0, the outgoing ones from list 1 and the arrivals' slots
// on the pitch from list 2, and keeps the first of each. {{501}, {402}, {7}} gives athlete 501 in
// slot 7 coming on and athlete 402 going off. All four ids become -1 when there is nobody to show.
void DeadBallTimeManager::ChooseSubstitutionPlayers(const Array<List<int>>& lists) {
    // Gives -1 for a null array, a missing list or an empty one, so the lists may be of different
    // lengths.
    const auto first = [&](int list) {
        return lists && list < lists.Length() && lists[list] && !lists[list].IsEmpty() ? lists[list][0] : -1;
    };
    const List<int> arrivals = lists && lists.Length() > 2 ? lists[2] : List<int>(nullptr);
    bool keeperArrives = false;
    // All arrivals are checked, not just the first: one goalkeeper among them drops the whole
    // scene.
    for (int i = 0; arrivals && i < arrivals.Count(); ++i)
        keeperArrives = keeperArrives || GameHub::IsGoalKeeper(arrivals[i]);
    if (keeperArrives || first(2) < 0) {
        upAthleteId = upOnfieldId = downAthleteId = downOnfieldId = -1;
        return;
    }
    upAthleteId = first(0);
    upOnfieldId = first(2);
    downAthleteId = first(1);
    // The outgoing athlete borrows a fixed slot. If the incoming one already has that slot, 9 is
    // used, so that one character isn't asked to play both.
    downOnfieldId = upOnfieldId == Constants::SubstitutionDownPlayerId ? 9 : Constants::SubstitutionDownPlayerId;
}

// Uses the four ids as ChooseSubstitutionPlayers left them, so that has to run first. The toss
// decides between the outgoing athlete alone, at his slot's position, and both athletes at the
// touchline.
bool DeadBallTimeManager::OnSubstitution() {
    SceneConfig sc;
    if (MathUtils::Random::TossCoin(67))
        return Take(SceneType::SubstitutionDown, sc) &&
               Queue(sc, Ground(PositionOf(downOnfieldId)), Array<int>{downOnfieldId});
    if (!Take(SceneType::SubstitutionUp, sc))
        return false;
    // The two slots are dressed as the real athletes before the scene is queued. Without the UI
    // the scene still plays, with the characters as they are.
    if (const Ref<MatchUI> ui = MatchUI::GetInstance()) {
        ui->UpdateSingleMeshAndKitInDeadBallTime(upOnfieldId, upAthleteId);
        ui->UpdateSingleMeshAndKitInDeadBallTime(downOnfieldId, downAthleteId);
    }
    return Queue(sc, {-Constants::SideLinePosX, 0}, Array<int>{upOnfieldId, downOnfieldId});
}

}
